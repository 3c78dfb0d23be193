#pragma once
// The home menu: the level panel with its ten-stage strip and start button
// (the survival panel and the entrances come with their own features).
#include "engine/core/Component.h"
#include "game/ui/MenuBase.h"
#include "game/economy/IUnopenedBoxHost.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace eng {
class Button;
class Canvas;
class CanvasGroup;
class RectTransform;
class SceneObject;
} // namespace eng
class HomeMgr;
class StageProgress;
class LevelGroup;

class MenuHome : public MenuBase, public IUnopenedBoxHost {
public:
    eng::Ref<HomeMgr> homeMgr;
    eng::Ref<eng::Canvas> canvas;
    eng::Ref<eng::SceneObject> giftBoxIcon;
    eng::Ref<eng::SceneObject> panelLevel;
    eng::Ref<StageProgress> levelProgress;
    eng::Ref<LevelGroup> levelGroup;
    eng::Ref<eng::Button> btnStart_Level;
    eng::Ref<eng::SceneObject> panelSurvival;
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

    // Fields: homeMgr, canvas, giftBoxIcon, panelLevel, levelProgress,
    // levelGroup, btnStart_Level, panelSurvival, btnStart_Survival,
    // rectTrans, canvasGroupGift.
    void read(eng::FieldReader& fields) override;
    void onCreate() override;
    void onEnable() override;

private:
    void PlayDropIn();
    // The advert-button attention animation on the start button.
    void StartAttention(eng::SceneObject& button);
};
