#pragma once
// The home menu: the start button of the current mode with its panel (the
// level mode's ten-stage strip, the survival mode's progress), and the
// entrance buttons with their badges.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/economy/IUnopenedBoxHost.h"
#include "game/ui/MenuBase.h"

namespace eng {
class Button;
class Canvas;
class CanvasGroup;
class RectTransform;
class SceneObject;
}  // namespace eng
class HomeMgr;
class StageProgress;
class LevelGroup;
class BtnEntrance;
class BtnDateSignIn;
class BtnSkin;
class BtnShop;
class BtnActivity;
class BtnEntranceGift;
class HomeEntranceSize;
class SkinProgress_Survival;

class MenuHome : public MenuBase, public IUnopenedBoxHost {
public:
    eng::Ref<HomeMgr> homeMgr;
    eng::Ref<eng::Canvas> canvas;
    eng::Ref<eng::SceneObject> giftBoxIcon;
    eng::Ref<BtnDateSignIn> entranceDateSignIn;
    eng::Ref<BtnSkin> entranceSkin;
    eng::Ref<BtnShop> entranceShop;
    eng::Ref<BtnActivity> entranceActivity;
    eng::Ref<BtnEntranceGift> entranceGift;
    eng::Ref<HomeEntranceSize> entranceBg;
    eng::Ref<eng::SceneObject> panelLevel;
    eng::Ref<StageProgress> levelProgress;
    eng::Ref<LevelGroup> levelGroup;
    eng::Ref<eng::Button> btnStart_Level;
    eng::Ref<eng::SceneObject> panelSurvival;
    eng::Ref<SkinProgress_Survival> skinProgress;
    eng::Ref<eng::Button> btnStart_Survival;
    eng::Ref<eng::RectTransform> rectTrans;
    eng::Ref<eng::CanvasGroup> canvasGroupGift;
    eng::Vec2 oriAnchoredPosition{};

    // The next enabling plays the drop-in.
    static inline bool isFromLevel = false;

    void ShowDialog() override;
    void HideDialog() override;
    void SetStartButtonsInteractable(bool on) override;
    void WearBoxSkin(const SkinData& skin) override;
    void UpdateBadge();
    void Initialize();
    void UpdateState();
    void BtnStart_Level();
    void BtnStart_Survival();

    // Fields: homeMgr, canvas, giftBoxIcon, the entrances entranceDateSignIn,
    // entranceSkin, entranceShop, entranceActivity, entranceGift, entranceBg,
    // panelLevel, levelProgress, levelGroup, btnStart_Level, panelSurvival,
    // skinProgress, btnStart_Survival, rectTrans, canvasGroupGift.
    void read(eng::FieldReader& fields) override;
    void onCreate() override;
    void onEnable() override;

private:
    void PlayDropIn();
    // The advert-button attention animation on the start button.
    void StartAttention(eng::SceneObject& button);
};
