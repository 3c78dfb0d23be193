/*
 * Runs the home menu: it shows the panel and start button of the current mode and loads that
 * mode's gaming scene when the button is tapped. Each enabling goes through onEnable, which plays
 * the drop-in if isFromLevel was set and then calls UpdateState; that picks the mode from PrefsMgr
 * and ends by refreshing the badges. Initialize is separate: it passes the stored stage to the
 * level widgets and does not choose a panel. Scene references are tested before use, so a layout
 * that leaves some of them unset still works.
 */
#include "game/home/MenuHome.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldReader.h"
#include "engine/tween/PropertyTweens.h"
#include "engine/tween/Sequence.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "game/ads/MixpanelMgr.h"
#include "game/ads/PointConst.h"
#include "game/ads/PointMgr.h"
#include "game/base/SceneMgr.h"
#include "game/data/DataMgr.h"
#include "game/data/PrefsMgr.h"
#include "game/home/BtnActivity.h"
#include "game/home/BtnDateSignIn.h"
#include "game/home/BtnEntranceGift.h"
#include "game/home/BtnShop.h"
#include "game/home/BtnSkin.h"
#include "game/home/HomeEntranceSize.h"
#include "game/home/HomeMgr.h"
#include "game/home/LevelGroup.h"
#include "game/run/ClockMgr.h"
#include "game/run/StageProgress.h"
#include "game/survival/SkinProgress_Survival.h"
#include "game/ui/AniTool.h"

ENGINE_REGISTER_COMPONENT(MenuHome);

namespace {
// Does nothing when the reference is unset, so callers need no test of their own.
void setActive(const eng::Ref<eng::SceneObject>& o, bool on) {
    if (eng::SceneObject* obj = o.get()) obj->setActive(on);
}
}  // namespace

void MenuHome::read(eng::FieldReader& f) {
    MenuBase::read(f);
    f.readRef("homeMgr", homeMgr);
    f.readRef("canvas", canvas);
    f.readRef("giftBoxIcon", giftBoxIcon);
    f.readRef("entranceDateSignIn", entranceDateSignIn);
    f.readRef("entranceSkin", entranceSkin);
    f.readRef("entranceShop", entranceShop);
    f.readRef("entranceActivity", entranceActivity);
    f.readRef("entranceGift", entranceGift);
    f.readRef("entranceBg", entranceBg);
    f.readRef("panelLevel", panelLevel);
    f.readRef("levelProgress", levelProgress);
    f.readRef("levelGroup", levelGroup);
    f.readRef("btnStart_Level", btnStart_Level);
    f.readRef("panelSurvival", panelSurvival);
    f.readRef("skinProgress", skinProgress);
    f.readRef("btnStart_Survival", btnStart_Survival);
    f.readRef("rectTrans", rectTrans);
    f.readRef("canvasGroupGift", canvasGroupGift);
}

void MenuHome::onCreate() {
    MenuBase::onCreate();
    if (eng::RectTransform* r = rectTrans.get()) oriAnchoredPosition = r->anchoredPosition();
    if (eng::Button* b = btnStart_Level.get()) b->onClick.addListener(this, [this] { BtnStart_Level(); });
    if (eng::Button* b = btnStart_Survival.get()) b->onClick.addListener(this, [this] { BtnStart_Survival(); });
}

void MenuHome::onEnable() {
    MenuBase::onEnable();
    // The flag is static, so it can be set while no home menu exists. It is cleared on every
    // enabling, which gives one drop-in for each time it is set.
    if (isFromLevel) PlayDropIn();
    isFromLevel = false;
    UpdateState();
}

void MenuHome::ShowDialog() {
    if (eng::Canvas* c = canvas.get()) c->object().setActive(true);
}

void MenuHome::HideDialog() {
    if (eng::Canvas* c = canvas.get()) c->object().setActive(false);
}

void MenuHome::Initialize() {
    const int stage = DataMgr::Data().stage;
    if (StageProgress* p = levelProgress.get()) p->Initialize(stage);
    if (LevelGroup* g = levelGroup.get()) g->Initialize(stage);
}

// Both branches set both panels and both start buttons, so a change of mode since the last call
// leaves nothing of the other mode on screen. A new mode-dependent object has to be switched in
// both branches as well.
void MenuHome::UpdateState() {
    setActive(giftBoxIcon, false);
    if (PrefsMgr::IsInSurvival()) {
        setActive(panelLevel, false);
        setActive(panelSurvival, true);
        if (eng::Button* b = btnStart_Level.get()) b->object().setActive(false);
        if (eng::Button* b = btnStart_Survival.get()) b->object().setActive(true);
        if (SkinProgress_Survival* p = skinProgress.get()) p->ShowGiftProcessOrScore();
    } else {
        setActive(panelLevel, true);
        setActive(panelSurvival, false);
        if (eng::Button* b = btnStart_Level.get()) b->object().setActive(true);
        if (eng::Button* b = btnStart_Survival.get()) b->object().setActive(false);
        // The level panel shows the strip of levelGroup in place of levelProgress, although
        // Initialize gives both the same stage.
        if (StageProgress* p = levelProgress.get()) p->object().setActive(false);
        if (LevelGroup* g = levelGroup.get()) g->object().setActive(true);
        if (eng::Button* b = btnStart_Level.get()) StartAttention(b->object());
    }
    UpdateBadge();
}

void MenuHome::UpdateBadge() {
    if (BtnDateSignIn* b = entranceDateSignIn.get()) b->UpdateBadge();
    if (BtnSkin* b = entranceSkin.get()) b->UpdateBadge();
    if (BtnShop* b = entranceShop.get()) b->UpdateBadge();
    if (BtnActivity* b = entranceActivity.get()) b->UpdateBadge();
}

void MenuHome::BtnStart_Level() {
    MixpanelMgr::Point_homeClick("start_level");
    if (ClockMgr* clock = ClockMgr::Ins()) clock->ClickGo();
    PointMgr::PostOnlyFirst(PointConst::clickGo_first);
    if (SceneMgr* scenes = SceneMgr::Ins()) scenes->LoadScene(GameScenes::Gaming_Level);
    // A disabled button keeps a second tap from requesting the scene and counting the start again.
    // SetStartButtonsInteractable(true) makes it usable again.
    if (eng::Button* b = btnStart_Level.get()) b->setInteractable(false);
    PrefsMgr::SetCountClickGo(PrefsMgr::CountClickGo() + 1);
}

void MenuHome::BtnStart_Survival() {
    MixpanelMgr::Point_homeClick("start_survival");
    if (ClockMgr* clock = ClockMgr::Ins()) clock->ClickGo();
    PointMgr::PostOnlyFirst(PointConst::clickGo_first);
    if (SceneMgr* scenes = SceneMgr::Ins()) scenes->LoadScene(GameScenes::Gaming_Survival);
    if (eng::Button* b = btnStart_Survival.get()) b->setInteractable(false);
    PrefsMgr::SetCountClickGo(PrefsMgr::CountClickGo() + 1);
}

// Moves only y and keeps x. From 135 the menu drops to -420 in 0.5 s, past its resting height,
// then settles through -398 and -410 back to -398. With a gift group this takes 0.5 + 0.3 + 0.2 +
// 0.2 = 1.2 s, without one 1.1 s.
void MenuHome::PlayDropIn() {
    eng::RectTransform* r = rectTrans.get();
    if (!r) return;
    const float x = r->anchoredPosition().x;
    r->setAnchoredPosition({x, 135});
    eng::CanvasGroup* gift = canvasGroupGift.get();
    if (gift) gift->setAlpha(0);
    eng::Sequence seq = eng::Sequence::create();
    seq.append(eng::anchorPosTo(*r, {x, -420}, 0.5f));
    if (gift) seq.append(eng::fadeTo(*gift, 1, 0.3f));
    if (gift) {
        // The first rebound runs alongside the gift's fade. Without a gift there is no fade to
        // join, and joining would set it against the drop itself, two tweens moving the same
        // position; hence the append in the other branch.
        seq.join(eng::anchorPosTo(*r, {x, -398}, 0.2f));
    } else {
        seq.append(eng::anchorPosTo(*r, {x, -398}, 0.2f));
    }
    seq.append(eng::anchorPosTo(*r, {x, -410}, 0.2f));
    seq.append(eng::anchorPosTo(*r, {x, -398}, 0.2f));
}

void MenuHome::StartAttention(eng::SceneObject& button) { AniTool::SetAdBtnAni(button, 1, 2.5f); }

void MenuHome::SetStartButtonsInteractable(bool on) {
    // Covers the hidden button too, so the setting still holds if the mode changes before the next
    // call.
    for (eng::Button* b : {btnStart_Level.get(), btnStart_Survival.get()}) {
        if (b) b->setInteractable(on);
    }
}

void MenuHome::WearBoxSkin(const SkinData& skin) {
    if (HomeMgr* mgr = homeMgr.get()) mgr->ChangeAvatar(skin, false);
    // Runs even without a HomeMgr, so the entrance badges are brought up to date in either case.
    UpdateBadge();
}
