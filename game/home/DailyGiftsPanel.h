#pragma once
// The daily gift inside the login calendar: once a day a mystery skin for a
// video. Before the claim it shows the mystery picture with a jumping video
// icon; after it, the skin received today with a check mark.
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"
#include "game/home/MenuDateLogin.h"

namespace eng {
class Button;
class Image;
class Text;
class SceneObject;
}  // namespace eng

class DailyGiftsPanel : public eng::Component {
public:
    eng::Ref<eng::Image> skinIcon;
    eng::Ref<eng::SceneObject> imgRandom;
    eng::Ref<eng::SceneObject> adIcon;
    eng::Ref<eng::SceneObject> goPanelAd;
    eng::Ref<eng::Text> textAd;
    eng::Ref<eng::SceneObject> goPanelObtained;
    eng::Ref<eng::SceneObject> rectDuihao;
    eng::Ref<eng::Text> textObtained;
    eng::Ref<eng::Button> btnAd;

    MenuDateLogin::SkinPtr skinData;
    MenuDateLogin::ClaimAction actionChangeSkin;

    void UpdateSate();
    void BtnAd();
    void SetAniImage();
    void SetJump(eng::SceneObject& img, bool isActive);

    void read(eng::FieldReader& fields) override;
    void onCreate() override;
    void onStart() override;

private:
    eng::Tween seq_;
};
