/*
 * Alternates the gift button between a video offer and a countdown. onStart picks the state from
 * the saved cool-down, a watched video leads to StartCountDown, and onFixedUpdate counts down
 * until the offer returns. The panel flies coins from rectFrom to rectTarget, both resolved in
 * onStart.
 */
#include "game/home/BtnEntranceGift.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldReader.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/time/FrameTime.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ads/AdMgr.h"
#include "game/ads/MixpanelMgr.h"
#include "game/data/DataMgr.h"
#include "game/economy/CoinBar.h"
#include "game/economy/CoinManager.h"
#include "game/economy/TextWithCountUpInt.h"
#include "game/home/PanelEntranceGift.h"
#include "game/ui/AniTool.h"

ENGINE_REGISTER_COMPONENT(BtnEntranceGift);

void BtnEntranceGift::read(eng::FieldReader& f) {
    BtnEntrance::read(f);
    f.readRef("rectTarget", rectTarget);
    f.readRef("rectVideo", rectVideo);
    f.readRef("goAd", goAd);
    f.readRef("goCountDown", goCountDown);
    f.readRef("textCountDown", textCountDown);
}

bool BtnEntranceGift::IsRvReady() { return DataMgr::Data().CheckAdReward(AdRewardType::EntranceGift); }
float BtnEntranceGift::NeedCountDown() { return DataMgr::Data().GetAdRewardRemainingTime(AdRewardType::EntranceGift); }

void BtnEntranceGift::onStart() {
    if (eng::SceneObject* v = rectVideo.get()) AniTool::SetAdBtnAni(*v, 1, 5);
    rectFrom = eng::refTo(eng::RectTransform::of(object()));
    // Falls back to the coin bar's text; each link may be absent, and then the target stays unset.
    if (!rectTarget) {
        CoinManager* coins = CoinManager::Ins();
        CoinBar* bar = coins ? coins->coinBar.get() : nullptr;
        TextWithCountUpInt* text = bar ? bar->textCoin.get() : nullptr;
        if (text) rectTarget = eng::refTo(eng::RectTransform::of(text->object()));
    }
    if (IsRvReady()) {
        SetAdOrCountDown(true);
    } else {
        SetAdOrCountDown(false);
        // A cool-down still running from an earlier visit is resumed with the time that remains.
        StartCountDown();
    }
}

void BtnEntranceGift::SetAdOrCountDown(bool isShowAd) {
    if (goAd) goAd->setActive(isShowAd);
    if (goCountDown) goCountDown->setActive(!isShowAd);
    // The button is locked during the countdown, so no video can be requested from it then.
    if (btn) btn->setInteractable(isShowAd);
}

void BtnEntranceGift::StartCountDown() {
    isStart = true;
    timer = 0;
    // The fraction is cut off: 29.8 starts at 29. The count ends below zero, so it still lasts
    // about 30 seconds and does not finish early.
    sec = static_cast<int>(NeedCountDown());
    SetAdOrCountDown(false);
    if (textCountDown) textCountDown->setText(std::to_string(sec) + "s");
}

// Halts the counting only; the text and the button state are left to the caller.
void BtnEntranceGift::StopCountDown() { isStart = false; }

void BtnEntranceGift::onFixedUpdate() {
    if (!isStart) return;
    timer += world().time().fixedDeltaTime;
    // Fifty steps of 0.02 s add up to a little under 1 in floats: allow for it, or
    // every second would last one step longer.
    if (timer < 1 - 1e-4f) return;
    sec -= 1;
    timer = 0;
    // Zero is shown for a full second: from 2 the text reads 2s, 1s, 0s, and the offer returns on
    // the third second.
    if (sec < 0) {
        StopCountDown();
        SetAdOrCountDown(true);
        return;
    }
    if (textCountDown) textCountDown->setText(std::to_string(sec) + "s");
}

void BtnEntranceGift::OnClick() {
    MixpanelMgr::Point_homeClick("addCoin");
    eng::Ref<BtnEntranceGift> self = ref<BtnEntranceGift>();
    auto reward = [self] {
        // The reward is recorded through DataMgr, so it counts even if the button is gone when the
        // video ends.
        DataMgr::AddAdCount();
        BtnEntranceGift* b = self.get();
        PanelEntranceGift::Show(b ? b->rectFrom.get() : nullptr, b ? b->rectTarget.get() : nullptr, nullptr);
        // Must come before StartCountDown, which reads the remaining time for this same reward
        // type.
        DataMgr::Data().ShowedAdReward(AdRewardType::EntranceGift);
        DataMgr::SaveAll();
        if (b) b->StartCountDown();
    };
    if (AdMgr* ad = AdMgr::Ins()) ad->Show_RV(EuRvType::rvEntranceGift, nullptr, reward, nullptr, true);
}
