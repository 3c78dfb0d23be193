/*
 * Drives a survival run from its first frame to the return home. AddCatCounter raises the score
 * and with it the time scale; CheckRevival, reached through AfterFound, either offers another try
 * or hands over to Failed. Failed stores the best score and collects the skins it unlocked,
 * ShowResult shows the reward, and GetAvatar offers those skins before Home is loaded. Delayed
 * steps and callbacks hold a reference to the run and test it, since the scene may be gone when
 * they fire.
 */
#include "game/survival/Gaming_Survival.h"

#include <algorithm>
#include <cmath>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldReader.h"
#include "engine/core/SceneObject.h"
#include "game/ads/EuRvType.h"
#include "game/ads/MixpanelMgr.h"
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
#include "game/run/GameStateTips.h"
#include "game/survival/CatCountTips.h"
#include "game/survival/MenuGaming_Survival.h"
#include "game/survival/ScoreBox.h"
#include "game/survival/StageMgr_Survival.h"
#include "game/timing/TimedCallbacks.h"
#include "game/ui/GameMgr.h"
#include "game/ui/SoundMgr.h"

ENGINE_REGISTER_COMPONENT(Gaming_Survival);

void Gaming_Survival::read(eng::FieldReader& f) {
    readRunFields(f);
    f.readRef("stageMgr", stageMgr);
    f.readRef("mainUI", mainUI);
}

StageManagerBase* Gaming_Survival::RunStage() const { return stageMgr.get(); }

GameStateTips* Gaming_Survival::Tips() const { return mainUI ? mainUI->gameStateTips.get() : nullptr; }

bool Gaming_Survival::IsFreeRevive() {
    if (configFreeRevivalCount <= 0) return false;
    // The stored count is compared with a strict less-than: with a setting of 2, counts 0 and 1
    // pass and 2 does not.
    return static_cast<float>(PrefsMgr::DataFreeReviveCount()) < configFreeRevivalCount;
}

float Gaming_Survival::EndlessTimeScaleFor(int count) {
    // The division is on whole numbers, so speed rises in steps: counts 0 to 2 give 1, 3 to 5 give
    // 1.04, and 7 gives 1.08. The added part is capped at 2, which is reached at 150 cats.
    // Negative counts are treated as 0.
    return 1 + std::min(2.0f, static_cast<float>(std::max(0, count) / 3) * 0.04f);
}

Gaming_Survival::SkinList Gaming_Survival::UnlockedSkins(int oldBest, int score, bool* anyAhead) {
    SkinList out;
    bool ahead = false;
    for (const auto& row : SkinSheetMgr::GetDatas_ByCondition_SortByValue(ObtainType::HighScore_n)) {
        // A gift exactly at the old best counts as already earned. With gifts at 10, 20 and 30, an
        // old best of 10 and a score of 25, the result holds only the gift at 20, and anyAhead is
        // true. With a score of 15 the list is empty but anyAhead is still true.
        if (row->value <= oldBest) continue;
        ahead = true;
        if (row->value <= score) out.push_back(row);
    }
    if (anyAhead) *anyAhead = ahead;
    return out;
}

// ---- life cycle

void Gaming_Survival::onCreate() {
    // The flag is static and outlives the run, so it is cleared both here and in onDestroy;
    // otherwise a revival in one run would be reported for the next.
    flagRevivedByRv = false;
    StageMgr_Survival::chainSeed = Replay().Chain(StageMgr_Survival::chainSeed);
    if (StageMgr_Survival* s = stageMgr.get()) s->Initialize(this);
    RunSession::Register(eng::refAs<IRunSession>(this));
}

void Gaming_Survival::onDestroy() {
    flagRevivedByRv = false;
    // A run left sped up or frozen must not leave the next screen so.
    SceneMgr::SetTimeScale(1);
}

void Gaming_Survival::onStart() {
    GameMgr::ResetState();
    DressFromRecord(DataMgr::Data().stage, nullptr);
    gameState = GameState::Title;
    if (MenuGaming_Survival* ui = mainUI.get()) {
        ui->UpdateState();
        if (CatCountTips* tips = ui->catCount.get()) tips->ShowCount(catCounter);
    }
    // Counted at the start, so a run that is abandoned counts as well.
    PrefsMgr::SetEndlessTime(PrefsMgr::EndlessTime() + 1);
    MixpanelMgr::Point_SurvivalPlay();
    if (mainUI && mainUI->goCatCount) mainUI->goCatCount->setActive(true);
    ChangeState(GameState::Running);
    if (mainUI && mainUI->scoreBox) mainUI->scoreBox->SetValue(catCounter);
}

void Gaming_Survival::SetScene_Home() {
    if (SceneMgr* scenes = SceneMgr::Ins()) scenes->LoadScene(GameScenes::Home);
}

void Gaming_Survival::PlayStartCue() {
    if (GameStateTips* tips = Tips()) tips->Play_Start();
    if (SoundMgr* sound = SoundMgr::Ins()) sound->PlaySE("begin");
}

void Gaming_Survival::EndCatAction() {
    if (StageMgr_Survival* s = stageMgr.get()) s->EndCatAction(catCounter);
}

// ---- score

void Gaming_Survival::AddCatCounter() {
    ++catCounter;
    MenuGaming_Survival* ui = mainUI.get();
    if (ui && ui->scoreBox) ui->scoreBox->SetValue(catCounter);
    CatCountTips* tips = ui ? ui->catCount.get() : nullptr;
    // Equality makes the effect play once: the counter rises by one at a time and the stored best
    // stays as it was until Failed. With a best of 12 it plays on cat 13. The effect comes before
    // AddCount, which then writes the new number into both looks.
    if (DataMgr::Data().highScore + 1 == catCounter) {
        if (tips) tips->ShowNewRecoredEffect();
        isNewScore = true;
    }
    if (tips) tips->AddCount(catCounter);
    GameSpeedUp();
}

void Gaming_Survival::GameSpeedUp() {
    // The value is kept in the field as well as applied, because the revival popup freezes time
    // and the run needs its own speed back afterwards.
    endlessTimeScale = EndlessTimeScaleFor(catCounter);
    SceneMgr::SetTimeScale(endlessTimeScale);
}

// ---- revival and failure

void Gaming_Survival::CheckRevival(bool isRevival) {
    // With a limit of 5, popups appear while ContinueTime is 0 to 4, and the next revival request
    // ends the run. The limit is tested only when isRevival is true.
    if (isRevival && ContinueTime >= GameConfig::Ins().reviveCount_Survival) {
        SceneMgr::SetTimeScale(1);
        Failed(0);
        return;
    }
    auto self = ref<Gaming_Survival>();
    TimedCallbacks::CallWaitForSeconds(*this, 1, [self] {
        auto* s = self.get();
        if (!s) return;
        // Time stands still while the popup is open. Each way out of it must set the time scale
        // again, or the game would stay frozen.
        SceneMgr::SetTimeScale(0);
        ++s->ContinueTime;
        PopupRevival::ShowDialog(
            [self] {
                PointMgr::PostClickRv();
                ShowRv(
                    static_cast<int>(EuRvType::rvRevive),
                    [self] {
                        DataMgr::AddAdCount();
                        auto* g = self.get();
                        if (g) g->ChangeState(GameState::Revival);
                        // The run resumes at the speed it had reached; if it no longer exists,
                        // normal speed is restored for whatever screen is showing.
                        SceneMgr::SetTimeScale(g ? g->endlessTimeScale : 1);
                        flagRevivedByRv = true;
                    },
                    [self] {
                        SceneMgr::SetTimeScale(1);
                        // One second has already passed before the popup, so Failed takes it off
                        // its own three-second wait.
                        if (auto* g = self.get()) g->Failed(1);
                    },
                    false);
            },
            [self] {
                SceneMgr::SetTimeScale(1);
                if (auto* g = self.get()) g->Failed(1);
            });
    });
}

void Gaming_Survival::Failed(int subDelay) {
    GameData& record = DataMgr::Data();
    // The old best is kept before the record is overwritten, because UnlockedSkins needs it:
    // compared with the new value, no gift reached in this run would be found.
    const int oldBest = record.highScore;
    if (catCounter > oldBest) record.highScore = catCounter;
    SaveCoin();
    bool anyAhead = false;
    auto unlocks = std::make_shared<SkinList>(UnlockedSkins(oldBest, catCounter, &anyAhead));
    // A null list means that no gift lies above the old best; an empty one means there are some,
    // but this score reached none. ShowResult goes home after one frame for the first and through
    // GetAvatar for the second.
    if (!anyAhead) unlocks.reset();
    auto self = ref<Gaming_Survival>();
    TimedCallbacks::CallWaitForSeconds(*this, 3.0f - static_cast<float>(subDelay), [self, unlocks] {
        if (auto* s = self.get()) s->ShowResult(unlocks);
    });
}

void Gaming_Survival::ShowResult(std::shared_ptr<SkinList> unlocks) {
    if (GameStateTips* tips = Tips()) tips->CloseAll();
    auto self = ref<Gaming_Survival>();
    // Coins are saved whether or not the video pays out; resultAction tells the panel which it
    // was.
    auto showAd = [](PanelReward::ResultAction resultAction) {
        MixpanelMgr::Point_popupReward_survival("rvCoin");
        ShowRv(
            static_cast<int>(EuRvType::rvRewardCoin),
            [resultAction] {
                DataMgr::Data().AddAdCount();
                SaveCoin();
                resultAction(true);
            },
            [resultAction] {
                SaveCoin();
                resultAction(false);
            },
            false);
    };
    // Runs when the reward panel closes, or at once if there is no panel, so both cases leave the
    // run by the same path.
    auto close = [self, unlocks] {
        auto* s = self.get();
        if (!s) return;
        GameMgr::ChangeRandomAvatar();
        if (unlocks) {
            s->GetAvatar(unlocks, 0, [self] {
                if (auto* h = self.get()) h->SetScene_Home();
            });
        } else {
            TimedCallbacks::CallWaitForOneFrame(*s, [self] {
                if (auto* h = self.get()) h->SetScene_Home();
            });
        }
    };
    PanelReward* panel = mainUI ? mainUI->panelResult.get() : nullptr;
    if (!panel) {
        // A scene without its reward panel still leaves the run.
        close();
        return;
    }
    panel->Show(
        false, CoinManager::GetAddCoin_Survival(catCounter), CoinManager::GetMulti_Survival(), showAd, [] {}, close);
}

void Gaming_Survival::GetAvatar(std::shared_ptr<SkinList> list, size_t next, std::function<void()> callback) {
    // Ends the chain for a null, empty or used-up list, so callers need not test for these first.
    if (!list || next >= list->size()) {
        if (callback) callback();
        return;
    }
    auto skin = (*list)[next];
    auto self = ref<Gaming_Survival>();
    PanelBox::Show(
        EuOpenBoxType::survival, skin,
        [self, skin](PanelBox::ResultCallback resultCallback) {
            ShowRv(
                static_cast<int>(EuRvType::rvRewardBox),
                [self, skin, resultCallback] {
                    GameData& record = DataMgr::Data();
                    // The skin is added, worn and saved before the run is looked up, so the player
                    // receives it even if the scene has gone.
                    record.AddAvatar(*skin);
                    record.ChangeAvatar(*skin);
                    DataMgr::SaveAll();
                    if (auto* s = self.get()) s->ChangeAvatar(*skin, false);
                    // Stored with the next save.
                    record.AddAdCount();
                    if (resultCallback) resultCallback(true);
                },
                [resultCallback] {
                    if (resultCallback) resultCallback(false);
                },
                true);
        },
        [self, list, next, callback] {
            // Each closed box opens the next one through a further call with the index raised by
            // one. The returned value tells the box whether it was the last: for three skins it is
            // false, false, true.
            const bool restEmpty = next + 1 >= list->size();
            if (auto* s = self.get()) {
                s->GetAvatar(list, next + 1, callback);
            } else if (callback) {
                callback();
            }
            return restEmpty;
        },
        true);
}
