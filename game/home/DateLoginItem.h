#pragma once
// One row of the login calendar: a calendar skin with the day count toward
// it, and its state: secret, on its way, claimable (free on day 1, else by
// video) or owned.
#include <functional>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/data/SkinData.h"

namespace eng {
class Button;
class Image;
class Text;
class SceneObject;
}  // namespace eng
struct GameData;

class DateLoginItem : public eng::Component {
public:
    using SkinPtr = std::shared_ptr<const SkinData>;

    eng::Ref<eng::Text> nameText;
    eng::Ref<eng::Text> progressText;
    eng::Ref<eng::Image> slider;  // a filled image
    eng::Ref<eng::Image> icon;
    eng::Ref<eng::Button> btnAd;
    eng::Ref<eng::Button> btnGet;
    eng::Ref<eng::SceneObject> checkMark;
    eng::Ref<eng::SceneObject> imgQuestion;
    eng::Ref<eng::SceneObject> transAd;  // the animated part of the video button

    SkinPtr skin;

    void Initialize(const GameData& record, SkinPtr skin, std::function<void()> actionAdGet,
                    std::function<void()> actionFreeGet);

    void read(eng::FieldReader& fields) override;
    void onEnable() override;

private:
    std::function<void()> adGet_, freeGet_;
    bool bound_ = false;
};
