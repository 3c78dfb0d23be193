#include "game/economy/PanelReward.h"

#include <cmath>
#include <string>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldReader.h"
#include "game/ads/AdMgr.h"
#include "game/ads/MixpanelMgr.h"
#include "game/ads/PointConst.h"
#include "game/ads/PointMgr.h"
#include "game/data/DataMgr.h"
#include "game/data/PrefsMgr.h"
#include "game/economy/CoinManager.h"
#include "game/economy/FlyCoinMgr.h"
#include "game/economy/IRunSession.h"
#include "game/timing/TimedCallbacks.h"
#include "game/ui/AniTool.h"

ENGINE_REGISTER_COMPONENT(PanelReward);

void PanelReward::read(eng::FieldReader& f) {
    f.readRef("mainUI_Level", mainUI_Level);
    f.readRef("mainUI_Survival", mainUI_Survival);
    f.read("isLevelMode", isLevelMode);
    f.readRef("detial", detial);
    f.readRefs("closeOnCollect", closeOnCollect);
    f.readRef("btnAdCollect", btnAdCollect);
    f.readRef("transAd", transAd);
    f.readRef("btnCollect", btnCollect);
    f.readRef("textCollect", textCollect);
    f.readRef("titleMultiplier", titleMultiplier);
    f.readRef("textMultipiler", textMultipiler);
    f.readRef("valueMultiplier", valueMultiplier);
    f.readRef("flyCoinMgr", flyCoinMgr);
    f.read("showDelay", showDelay);
    f.read("countUpTime", countUpTime);
}

// Made from its template inside a run screen, the panel asks the live run for its mode.
bool PanelReward::IsInLevelMode() const {
    if (mainUI_Level || isLevelMode) return true;
    const IRunSession* run = RunSession::Current();
    return run && run->Mode() == EuGameMode::level;
}

void PanelReward::onCreate() {
    auto hideOnCollect = [this] {
        for (auto& o : closeOnCollect) {
            if (o) o->setActive(false);
        }
    };
    if (btnAdCollect) btnAdCollect->onClick.addListener(this, hideOnCollect);
    if (btnCollect) {
        btnCollect->onClick.addListener(this, [this, hideOnCollect] {
            hideOnCollect();
            if (IsInLevelMode())
                MixpanelMgr::Point_popupReward_level("continue");
            else
                MixpanelMgr::Point_popupReward_survival("continue");
        });
    }
}

void PanelReward::onEnable() {
    if (transAd) AniTool::SetAdBtnAni(*transAd, 1.0f, 2.5f);
}

void PanelReward::onStart() { PrefsMgr::SetIsTodayPlayedOneGame(true); }

void PanelReward::UpdateValue() {
    if (detial) detial->UpdateValue();
}

void PanelReward::Show(bool isLevelSuccess, int freeCount, int multiplier, ShowAdCallback showAdCallback,
                       Action noCallback, Action actionClosePanel) {
    if (isLevelSuccess) {
        MixpanelMgr::Point_LevelSuccess();
    } else {
        PointMgr::Post(PointConst::survivalFailed);
        MixpanelMgr::Point_SurvivalFail();
    }
    object().setActive(true);
    if (detial) detial->Show();

    multi = multiplier;
    freeCoinCount = freeCount;
    adCoinCount = freeCount * multiplier;
    showAd_ = std::move(showAdCallback);
    no_ = std::move(noCallback);
    close_ = std::move(actionClosePanel);
    pressed_ = paid_ = false;
    if (textCollect) textCollect->setText(" " + std::to_string(freeCoinCount));
    if (titleMultiplier) titleMultiplier->object().setActive(true);
    if (valueMultiplier) valueMultiplier->object().setActive(false);
    if (btnCollect) btnCollect->object().setActive(false);
    CountMultiplier();

    if (btnAdCollect) {
        btnAdCollect->onClick.removeListener(adListener_);
        adListener_ = btnAdCollect->onClick.addListener(this, [this] {
            if (pressed_) return;
            pressed_ = true;
            eng::Ref<PanelReward> self = ref<PanelReward>();
            auto answer = [self](bool paid) {
                if (PanelReward* p = self.get()) p->ResultReward(paid, p->close_);
            };
            if (showAd_)
                showAd_(answer);
            else
                answer(false);
        });
    }
    if (btnCollect) {
        btnCollect->onClick.removeListener(collectListener_);
        collectListener_ = btnCollect->onClick.addListener(this, [this] {
            if (pressed_) return;
            pressed_ = true;
            auto origin = [] {
                PointMgr::AdEvent("", "", std::string(PointConst::LevelSuccessNext) + PointConst::Interstitial,
                                  PointConst::Interstitial);
            };
            if (AdMgr* ad = AdMgr::Ins())
                ad->ShowIv_NoThanks(EuIvType::ivCoin, origin);
            else
                PrefsMgr::SetCountNoThanks(PrefsMgr::CountNoThanks() + 1);
            if (no_) no_();
            ResultReward(false, close_);
        });
    }
}

void PanelReward::CountMultiplier() {
    TimedCallbacks::SafeStopSequence(*this, countUp_);
    value_Multipier = 1;
    if (!object().activeInHierarchy()) {
        if (textMultipiler) textMultipiler->setText("x" + std::to_string(multi));
        return;
    }
    countUp_ = TimedCallbacks::CallLerpSmooth(
        *this, countUpTime,
        [this](float t) {
            value_Multipier = static_cast<int32_t>(std::trunc(1 + (multi - 1) * t));
            if (textMultipiler) textMultipiler->setText("x" + std::to_string(value_Multipier));
        },
        [this] {
            if (titleMultiplier) titleMultiplier->object().setActive(false);
            if (valueMultiplier) valueMultiplier->object().setActive(true);
            CountAmount();
        });
}

void PanelReward::CountAmount() {
    TimedCallbacks::SafeStopSequence(*this, countUp_);
    value_AdValue = freeCoinCount;
    if (!object().activeInHierarchy()) {
        if (valueMultiplier) valueMultiplier->setText("+" + std::to_string(adCoinCount));
        return;
    }
    countUp_ = TimedCallbacks::CallLerpSmooth(
        *this, countUpTime,
        [this](float t) {
            value_AdValue = static_cast<int32_t>(std::trunc(freeCoinCount + (adCoinCount - freeCoinCount) * t));
            if (valueMultiplier) valueMultiplier->setText("+" + std::to_string(value_AdValue));
        },
        [this] {
            if (btnCollect) btnCollect->object().setActive(true);
        });
}

void PanelReward::ResultReward(bool isShowAd, Action closePanel) {
    if (paid_) return;
    paid_ = true;
    TimedCallbacks::SafeStopSequence(*this, countUp_);
    Pay(isShowAd, isShowAd ? adCoinCount : freeCoinCount, std::move(closePanel));
}

void PanelReward::Pay(bool isShowAd, int amount, Action closePanel) {
    auto addCoins = [amount] {
        if (CoinManager* coins = CoinManager::Ins()) {
            coins->AddCoin_Reawrd(amount);
        } else {
            DataMgr::Data().AddCoin(amount);
            DataMgr::SaveAll();
        }
    };
    FlyCoinMgr* fly = flyCoinMgr ? flyCoinMgr.get() : FlyCoinMgr::Ins();
    if (!fly) {
        addCoins();
        TimedCallbacks::CallWaitForSeconds(*this, 1.0f, closePanel);
        return;
    }
    if (IsInLevelMode()) {
        // The burst is a flourish: the video's is bigger, whatever the amount.
        if (isShowAd)
            fly->FlyMany(nullptr, addCoins, closePanel);
        else
            fly->FlyFew(nullptr, addCoins, closePanel);
    } else {
        fly->FlyByCount(amount, nullptr, addCoins, closePanel);
    }
}
