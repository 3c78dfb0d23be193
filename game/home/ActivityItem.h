#pragma once
// One skin row of the activity screen: bought with coins, earned by videos or
// by cleared levels during the activity, with its progress and state.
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

class ActivityItem : public eng::Component {
public:
    using SkinPtr = std::shared_ptr<const SkinData>;
    using Action = std::function<void(ActivityItem&)>;

    SkinPtr skinData;
    eng::Ref<eng::Image> imgIcon;
    eng::Ref<eng::Text> textName;
    eng::Ref<eng::SceneObject> goDuigou;
    eng::Ref<eng::SceneObject> goReceived;
    eng::Ref<eng::Button> btnBuy;
    eng::Ref<eng::Text> textCondition_Coin;
    eng::Ref<eng::Text> priceText;
    eng::Ref<eng::Button> btnRv;
    eng::Ref<eng::Button> btnGet;
    eng::Ref<eng::Text> textCondition;
    eng::Ref<eng::SceneObject> process;  // the progress bar; its filled image shows the share
    eng::Ref<eng::Text> progressText;
    eng::Ref<eng::SceneObject> transAd;

    void Initialize(const GameData& record, SkinPtr skin, Action onClickBuy, Action onClickRv, Action onClickGet);
    void UpdateNode(const GameData& record);

    void read(eng::FieldReader& fields) override;

private:
    eng::Image* Fill() const;
    Action buy_, rv_, get_;
    bool bound_ = false;
};
