#include "game/run/LevelRunOutcome.h"

#include <vector>

#include "game/ads/AdMgr.h"
#include "game/ads/EuRvType.h"
#include "game/ads/MixpanelMgr.h"
#include "game/ads/PlatformMgr.h"
#include "game/ads/PointConst.h"
#include "game/ads/PointMgr.h"
#include "game/base/GameConfig.h"
#include "game/base/SceneMgr.h"
#include "game/data/CryptoPrefs.h"
#include "game/data/DataMgr.h"
#include "game/data/PrefsMgr.h"
#include "game/data/SkinSheetMgr.h"
#include "game/economy/CoinManager.h"
#include "game/economy/PanelBox.h"
#include "game/economy/PanelReward.h"
#include "game/economy/PopupRevival.h"
#include "game/run/Cat.h"
#include "game/run/Gaming_Level.h"
#include "game/run/Girl.h"
#include "game/run/LevelBgColorMgr.h"
#include "game/run/MenuGaming_Level.h"
#include "game/timing/TimedCallbacks.h"
#include "game/ui/EffectMgr.h"
#include "game/ui/GameMgr.h"
#include "game/util/Random.h"

LevelRunOutcome* LevelRunOutcome::Of(Gaming_Level* run) { return run ? &run->outcome_ : nullptr; }

// ---- found, revival, failure

void LevelRunOutcome::RevivalCheck(bool isRevival) {
    if (isRevival) {
        Failed(0);
        return;
    }
    auto self = run_.ref<Gaming_Level>();
    TimedCallbacks::CallWaitForSeconds(run_, 1, [self] {
        if (!self.get()) return;
        SceneMgr::SetTimeScale(0);
        PopupRevival::ShowDialog(
            [self] {
                PointMgr::PostClickRv();
                MixpanelMgr::Point_popupRevival("rvRevival");
                GamingRun::ShowRv(
                    static_cast<int>(EuRvType::rvRevive),
                    [self] {
                        DataMgr::AddAdCount();
                        auto* g = self.get();
                        if (g) g->ChangeState(GameState::Revival);
                        SceneMgr::SetTimeScale(1);
                        if (LevelRunOutcome* o = Of(g)) TimedCallbacks::SafeStopSequence(*g, o->die_);
                        Gaming_Level::flagRevivedByRv = true;
                    },
                    [self] {
                        if (LevelRunOutcome* o = Of(self.get())) o->Failed(1);
                        SceneMgr::SetTimeScale(1);
                    },
                    true);
            },
            [self] {
                SceneMgr::SetTimeScale(1);
                if (LevelRunOutcome* o = Of(self.get())) o->Failed(1);
            });
    });
}

void LevelRunOutcome::Failed(int subDelay) {
    GamingRun::SaveCoin();
    auto self = run_.ref<Gaming_Level>();
    die_ = TimedCallbacks::CallWaitForSeconds(run_, 3.0f - static_cast<float>(subDelay), [self] {
        LevelRunOutcome* o = Of(self.get());
        if (!o) return;
        CryptoPrefs::SetInt(PrefsMgr::Keys::OnEndFailed, CryptoPrefs::GetInt(PrefsMgr::Keys::OnEndFailed, 0) + 1);
        PointMgr::Post(PointConst::levelFailed);
        PointMgr::AdEvent("FailInterstitialButton", "", "FailInterstitial", "Interstitial");
        o->CheckPresentBox(true, [](bool obtained) { GameMgr::GoToHome(obtained); });
    });
}

void LevelRunOutcome::FirstLevelNotice(bool isSuccess) {
    if (PrefsMgr::Had_PassedLevel()) return;
    PrefsMgr::SetHad_PassedLevel(true);
    CryptoPrefs::Save();  // reported once per install
    AdMgr* ads = AdMgr::Ins();
    if (PlatformMgr* platform = PlatformMgr::Resolve(ads ? ads->platform : eng::Ref<PlatformMgr>())) {
        platform->PassFirstLevel(isSuccess);
    }
}

// ---- goal and result

void LevelRunOutcome::Goal() {
    if (Girl* g = run_.girl.get()) g->Goal();
    if (Cat* c = run_.cat.get()) c->Goal();
    run_.StopFrameStep();
    FirstLevelNotice(true);
    GameData& record = DataMgr::Data();
    record.AdvanceStage();
    LevelBgColorMgr::SetNextLevelBgColor();
    const int levelCount = GameConfig::Ins().levelCount;
    if (record.stage > levelCount) {
        Random rng;
        PrefsMgr::SetLevelId_WhienOverMax(rng.Next(1, levelCount + 1));
    }
    record.activitLevelCount = GameData::SaturatingAdd(record.activitLevelCount, 1);
    GamingRun::SaveCoin();
    if (EffectMgr* fx = run_.effectMgr.get()) fx->Play_Success();
    PointMgr::Post(PointConst::levelSuccess);
    if (record.stage > 10) PointMgr::PostOnlyFirst(PointConst::level10_first);
    Result();
}

std::shared_ptr<const SkinData> LevelRunOutcome::NextLevelSkin(int nextStage) {
    auto rows = SkinSheetMgr::GetDatas_ByCondition_SortByValue(ObtainType::Level);
    for (const auto& row : rows) {
        if (row->value >= nextStage - 1) return row;
    }
    return nullptr;
}

void LevelRunOutcome::Result() {
    const int n = DataMgr::Data().stage;
    std::shared_ptr<const SkinData> earned;
    if (auto row = NextLevelSkin(n)) {
        run_.skin_Next = row;
        prev_ = row->value;
        if (row->value == n - 1) earned = row;
    }
    auto self = run_.ref<Gaming_Level>();
    TimedCallbacks::CallWaitForSeconds(run_, 3, [self, earned] {
        LevelRunOutcome* o = Of(self.get());
        if (!o) return;
        o->ShowRewardPanel(
            [](ActionBool resultAction) {
                PointMgr::PostClickRv();
                MixpanelMgr::Point_popupReward_level("rvCoin");
                GamingRun::ShowRv(
                    static_cast<int>(EuRvType::rvRewardCoin),
                    [resultAction] {
                        DataMgr::Data().AddAdCount();
                        GamingRun::SaveCoin();
                        resultAction(true);
                    },
                    [resultAction] {
                        GamingRun::SaveCoin();
                        resultAction(false);
                    },
                    false);
            },
            [] { GamingRun::SaveCoin(); },
            [self, earned] {
                LevelRunOutcome* h = Of(self.get());
                if (!h) return;
                auto goHome = [self](bool) {
                    if (LevelRunOutcome* p = Of(self.get())) {
                        p->CheckPresentBox(true, [](bool got) { GameMgr::GoToHome(got); });
                    }
                };
                if (SkinData::CheckInstance(earned.get())) {
                    h->GetAvatar(earned, !h->run_.isOwnPresentBox, goHome, true);
                } else {
                    h->CheckPresentBox(true, [](bool got) { GameMgr::GoToHome(got); });
                }
            });
    });
}

void LevelRunOutcome::ShowRewardPanel(std::function<void(ActionBool)> showAdCallback, Action noCallback,
                                      Action actionClosePanel) {
    PanelReward* panel = run_.mainUI ? run_.mainUI->panelResult.get() : nullptr;
    if (!panel) {
        // A scene without its reward panel still leaves the run.
        if (noCallback) noCallback();
        if (actionClosePanel) actionClosePanel();
        return;
    }
    panel->Show(true, CoinManager::GetAddCount_Level(), CoinManager::GetMulti_Level(), std::move(showAdCallback),
                std::move(noCallback), std::move(actionClosePanel));
}

// ---- the present and the skin box

void LevelRunOutcome::CheckPresentBox(bool isNextTransition, ActionBool callback) {
    if (!run_.isOwnPresentBox) {
        if (callback) callback(false);
        return;
    }
    const GameData& record = DataMgr::Data();
    std::vector<std::shared_ptr<const SkinData>> candidates;
    for (const auto& row : SkinSheetMgr::GetDatasByCondition(ObtainType::GiftBox)) {
        if (!record.HasAvatar(*row)) candidates.push_back(row);
    }
    if (candidates.empty()) {
        if (callback) callback(false);
        return;
    }
    Random rng;
    GetAvatar(candidates[static_cast<size_t>(rng.Next(static_cast<int>(candidates.size())))], isNextTransition,
              std::move(callback), true);
}

void LevelRunOutcome::GetAvatar(std::shared_ptr<const SkinData> avatarData, bool isNextTransition, ActionBool callback,
                                bool isOverwrap) {
    auto obtained = std::make_shared<bool>(false);
    auto self = run_.ref<Gaming_Level>();
    PanelBox::Show(
        EuOpenBoxType::level, avatarData,
        [self, avatarData, obtained](ActionBool resultCallback) {
            GamingRun::ShowRv(
                static_cast<int>(EuRvType::rvRewardBox),
                [self, avatarData, obtained, resultCallback] {
                    *obtained = true;
                    GameData& record = DataMgr::Data();
                    record.AddAvatar(*avatarData);
                    record.ChangeAvatar(*avatarData);
                    record.AddAdCount();
                    DataMgr::SaveAll();
                    if (auto* s = self.get()) s->ChangeAvatar(*avatarData, false);
                    if (resultCallback) resultCallback(true);
                },
                [resultCallback] {
                    if (resultCallback) resultCallback(false);
                },
                true);
        },
        [callback, obtained, isNextTransition] {
            if (callback) callback(*obtained);
            return isNextTransition;
        },
        isOverwrap);
}
