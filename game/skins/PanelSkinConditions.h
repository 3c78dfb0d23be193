#pragma once
// The skin menu's detail panel for a skin not yet owned: how to get it, the
// progress so far, and the way there — a claim by video once the condition
// is met, the shop for shop skins, the activity for activity skins. Buttons
// to screens that are not part of the game yet stay hidden.
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace eng {
class Button;
class Image;
class RectTransform;
class SceneObject;
class Text;
}  // namespace eng
class MenuSkin;
class SkinIcon;
struct SkinData;

class PanelSkinConditions : public eng::Component {
public:
    using SkinPtr = std::shared_ptr<const SkinData>;

    eng::Ref<MenuSkin> mgr;
    SkinPtr data;
    static inline SkinPtr skinData;  // the last skin shown
    // The skin the shop button hands to the shop, for its next purchase.
    static inline SkinPtr shopHandOver;
    eng::Ref<eng::Button> btnClose;
    eng::Ref<SkinIcon> icon;
    eng::Ref<eng::Text> nameText;
    eng::Ref<eng::Text> info;
    eng::Ref<eng::RectTransform> rectInfo;
    float oriInfoPosY = 0;
    eng::Ref<eng::Text> progressText;
    eng::Ref<eng::SceneObject> slider;  // the bar; its fill is sliderFill
    eng::Ref<eng::Image> sliderFill;
    eng::Ref<eng::Button> btnAd, btnToActivaty, btnToShop;

    static constexpr const char* kSecretName = "？？？";
    static constexpr const char* kSecretInfo = "？？？？？";

    void SetOpen(SkinPtr skin);
    void Hide();
    bool IsOpen() const;
    // The bar's value now (0..1), for a caller that checks it.
    float SliderValue() const;

    void read(eng::FieldReader& fields) override;
    void onCreate() override;

private:
    void Initialize();
    void ShowProgress(bool conditionMet);
    void Layout();
    void BtnClaim();
    void BtnActivity();
    void BtnShop();

    int activityId_ = -1;
};
