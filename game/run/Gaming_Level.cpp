#include "game/run/Gaming_Level.h"

#include "game/run/RunAvatar.h"

#include <algorithm>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldReader.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiRaycaster.h"
#include "game/ads/AdMgr.h"
#include "game/ads/MixpanelMgr.h"
#include "game/ads/PlatformMgr.h"
#include "game/ads/PointConst.h"
#include "game/ads/PointMgr.h"
#include "game/base/Const.h"
#include "game/base/DevConfig.h"
#include "game/base/GameConfig.h"
#include "game/ui/GameMgr.h"
#include "game/base/SceneMgr.h"
#include "game/data/CryptoPrefs.h"
#include "game/data/DataMgr.h"
#include "game/data/PrefsMgr.h"
#include "game/data/SkinSheetMgr.h"
#include "game/economy/CoinManager.h"
#include "game/economy/PanelBox.h"
#include "game/economy/PanelReward.h"
#include "game/economy/PanelRewardDetial_Level.h"
#include "game/economy/PopupRevival.h"
#include "game/run/CameraPivot.h"
#include "game/run/Cat.h"
#include "game/run/CatActionTrigger.h"
#include "game/run/CatCancelTrigger.h"
#include "game/run/Dog.h"
#include "game/run/DogActionTrigger.h"
#include "game/run/GameStateTips.h"
#include "game/run/Girl.h"
#include "game/run/LevelBgColorMgr.h"
#include "game/run/MenuGaming_Level.h"
#include "game/run/StageMgr_Level.h"
#include "game/run/StageProgress.h"
#include "game/timing/TimedCallbacks.h"
#include "game/ui/CptToast.h"
#include "game/ui/EffectMgr.h"
#include "game/ui/LanguageMgr.h"
#include "game/ui/SoundMgr.h"
#include "game/util/Random.h"

ENGINE_REGISTER_COMPONENT(Gaming_Level);

void Gaming_Level::read(eng::FieldReader& f) {
    f.readRef("stageMgr", stageMgr);
    f.readRef("mainUI", mainUI);
    f.readRef("effectMgr", effectMgr);
    f.readRef("tutorialEffect", tutorialEffect);
    f.readRef("cameraPivot", cameraPivot);
    f.readRef("uiCamera", uiCamera);
    f.readRef("girl", girl);
    f.read("presentMoveBeginTime", presentMoveBeginTime);
    f.read("presentMoveTime", presentMoveTime);
}

// ---- input

bool Gaming_Level::CheckTap(eng::Vec2 position) {
    raycastResults = eng::UiRaycaster::raycastAll(position);
    return raycastResults.empty();
}

// The finger is down (held) this frame and not on the UI.
bool Gaming_Level::IsPressed() { return eng::Input::pointerHeld() && CheckTap(eng::Input::pointerPosition()); }

bool Gaming_Level::IsReleased() { return eng::Input::pointerUp(); }

// ---- life cycle

void Gaming_Level::onCreate() {
    flagRevivedByRv = false;
    const GameData& record = DataMgr::Data();
    if (stageMgr) stageMgr->Initialize(record.stage);
    if (mainUI) mainUI->Initialize();
    if (record.stage == 1) tutorialState = TutorialState::WaitHide;
    SetTutorialHint(false);
    RunSession::Register(eng::refAs<IRunSession>(this));
}

void Gaming_Level::LevelRewardSkin(std::shared_ptr<const SkinData>& skin, int& previous) const {
    skin = skin_Next;
    previous = prev;
}

bool Gaming_Level::PropFastBlocked() const {
    const Girl* g = girl.get();
    return g && (g->IsDash() || g->IsSlipping() || g->IsPropFast());
}

bool Gaming_Level::StartPropFast(float speedMulti, float seconds) {
    Girl* g = girl.get();
    if (!g) return false;
    g->ShowPropFast(speedMulti, seconds);
    return true;
}

void Gaming_Level::onDestroy() {
    flagRevivedByRv = false;
    // A run left while frozen must not leave the next screen frozen.
    SceneMgr::SetTimeScale(1);
}

void Gaming_Level::onStart() {
    GameMgr::ResetState();
    GameData& record = DataMgr::Data();
    auto self = ref<Gaming_Level>();
    if (Girl* g = girl.get()) {
        g->Initialize(this, record.stage, [self](eng::Vec3 p) {
            if (auto* s = self.get()) s->GetPresentBox(p);
        });
        g->ChangeAvatar();
    }
    if (record.catId < Const::DefaultCatId) record.catId = Const::DefaultCatId;
    if (auto row = SkinSheetMgr::GetData(record.catId)) ChangeAvatar(*row, false);
    if (CoinManager* coins = CoinManager::Ins()) coins->ChangeCoin(record.coin);
    gameState = GameState::Title;
    if (stageMgr && stageMgr->LoadFailed()) {
        LeaveUnplayableLevel();
        return;
    }
    if (record.stage == 4 && CryptoPrefs::GetInt(PrefsMgr::Keys::FirstPopReview, 1) == 1) {
        CryptoPrefs::SetInt(PrefsMgr::Keys::FirstPopReview, 0);
        CryptoPrefs::Save();
    }
    MixpanelMgr::Point_LevelPlay();
    ChangeState(GameState::Running);
}

void Gaming_Level::onUpdate() {
    // A copy: the action may replace itself while it runs.
    if (Action act = updateAction) act();
}

// ---- triggers

void Gaming_Level::BeginCatAction(CatActionTrigger& trigger) {
    if (gameState != GameState::Revival && gameState != GameState::Running) return;
    if (Cat* c = cat.get()) c->BeginAction(trigger);
}

void Gaming_Level::CancelCatAction(CatCancelTrigger& trigger) {
    if (gameState != GameState::Revival && gameState != GameState::Running) return;
    if (Cat* c = cat.get()) c->CancelAction(trigger);
}

void Gaming_Level::ShowDog(DogActionTrigger& trigger) {
    if (trigger.IdUsed()) return;
    trigger.Use();
    const GameConfig& config = GameConfig::Ins();
    const std::string& path = trigger.IsReverse() ? config.robotTemplate_Reverse : config.robotTemplate;
    eng::SceneObject* obj = world().instantiate(path, &object());
    if (Dog* dog = obj ? obj->getComponent<Dog>() : nullptr) dog->Show(trigger);
}

void Gaming_Level::CatNotFound() {
    if (tutorialState != TutorialState::WaitHide && tutorialState != TutorialState::Hide) return;
    tutorialState = TutorialState::None;
    SceneMgr::SetTimeScale(1);
    SetTutorialHint(false);
    PointMgr::PostOnlyFirst(PointConst::hideSuccess_first);
}

void Gaming_Level::SetTutorialHint(bool on) {
    // The start tip's timer stops with the game, and the hint carries the same card.
    if (on && mainUI && mainUI->gameStateTips) mainUI->gameStateTips->CloseAll();
    if (eng::SceneObject* hint = tutorialEffect.get(); hint && hint->activeSelf() != on) hint->setActive(on);
}

// ---- skins

void Gaming_Level::ChangeAvatar(const SkinData& avatarData, bool isGacha) {
    RunAvatar::Apply(*this, cat, girl.get(), avatarData, isGacha);
    if (mainUI && mainUI->levelProgress) mainUI->levelProgress->ShowAvatar(avatarData);
}

// ---- the state machine

void Gaming_Level::ChangeState(GameState next) {
    if (next == gameState) return;
    const GameState previous = gameState;
    gameState = next;
    auto self = ref<Gaming_Level>();
    switch (next) {
    case GameState::Revival:
        CloseAllEffects();
        if (mainUI && mainUI->gameStateTips) mainUI->gameStateTips->CloseAll();
        if (Girl* g = girl.get()) g->Continue();
        if (Cat* c = cat.get()) c->Continue();
        if (stageMgr) stageMgr->Continue();
        updateAction = [this] { RevivalWaitStep(); };
        break;
    case GameState::Running:
        updateAction = nullptr;
        if (Cat* c = cat.get()) {
            c->FirstHide(
                [self] {
                    if (auto* s = self.get()) s->CatNotFound();
                },
                [self] {
                    if (auto* s = self.get()) s->BeginStage(false);
                });
        } else {
            BeginStage(false);
        }
        break;
    case GameState::Found:
        Found(previous == GameState::Revival);
        break;
    case GameState::Goal:
        Goal();
        break;
    default:
        break;
    }
}

void Gaming_Level::LeaveUnplayableLevel() {
    CptToast::ShowMessage(LanguageMgr::GetWordUI("levelLoadFailed"), UnplayableMessageSeconds, &object());
    TimedCallbacks::CallWaitForSeconds(*this, UnplayableMessageSeconds, [] { GameMgr::GoToHome(false); });
}

void Gaming_Level::BeginStage(bool isContinue) {
    if (SoundMgr* sound = SoundMgr::Ins()) sound->PlaySE("begin");
    if (mainUI && mainUI->gameStateTips) mainUI->gameStateTips->Play_Start();
    Girl* g = girl.get();
    if (g && !isContinue) {
        g->BeginRun();
    } else if (g && IsPressed()) {
        isTapping = true;
        g->Hide();
        if (g->IsSlipping()) StartSlideLerp();
        isTapping = false;
        g->BeginRun();
        StopSlideLerp();
        slipSpeed = 0;
    }
    auto self = ref<Gaming_Level>();
    if (Cat* c = cat.get()) {
        c->endCatActionCallback = [self] {
            if (auto* s = self.get()) s->EndCatAction();
        };
    }
    updateAction = [this, isContinue] { RunningStep(isContinue); };
}

void Gaming_Level::StartSlideLerp() {
    StopSlideLerp();
    auto self = ref<Gaming_Level>();
    slipLerp = TimedCallbacks::CallLerp(*this, GameConfig::Ins().slipTime, [self](float t) {
        if (auto* s = self.get()) s->slipSpeed = (1 - t * t) * GameConfig::Ins().girlMoveSpeed();
    });
}

void Gaming_Level::StopSlideLerp() {
    TimedCallbacks::SafeStopSequence(*this, slipLerp);
    slipLerp = {};
}

void Gaming_Level::MoveStage(float distance) {
    if (StageMgr_Level* m = stageMgr.get()) m->Move(distance);
}

void Gaming_Level::RunningStep(bool isContinue) {
    Girl* g = girl.get();
    if (!g) return;
    const float s = eng::frameTime().scaledDeltaTime;
    // 1. sit
    if (!isTapping && !g->IsDash() && IsPressed()) {
        isTapping = true;
        g->Hide();
        if (g->IsSlipping()) StartSlideLerp();
    }
    // 2. move
    if (isTapping || tutorialState == TutorialState::Hide) {
        MoveStage((g->FloorMoveSpeed() + slipSpeed) * s);
        if (!g->IsSlipping()) {
            StopSlideLerp();
            slipSpeed = 0;
        }
    } else {
        MoveStage((GameConfig::Ins().girlMoveSpeed() * g->MoveSpeedMagnification() + g->FloorMoveSpeed()) * s);
        if (stageMgr && stageMgr->CheckGoal()) {
            ChangeState(GameState::Goal);
            return;
        }
    }
    // 3. stand up
    if (IsReleased() && isTapping) {
        isTapping = false;
        g->BeginRun();
        StopSlideLerp();
        slipSpeed = 0;
    }
    // 4. found
    Cat* c = cat.get();
    if (c && c->IsSearching() && g->IsBeFounding() && !g->isInvincible && !DevConfig::Ins().isInvincible) {
        ChangeState(GameState::Found);
        return;
    }
    // 5.
    RunningAction(isContinue);
}

void Gaming_Level::RevivalWaitStep() {
    if (IsPressed()) BeginStage(true);
    const float s = eng::frameTime().scaledDeltaTime;
    if (Girl* g = girl.get()) MoveStage((g->FloorMoveSpeed() + slipSpeed) * s);
}

void Gaming_Level::RunningAction(bool isContinue) {
    if (tutorialState == TutorialState::Hide) {
        const bool running = girl && girl->IsRunning();
        SceneMgr::SetTimeScale(running ? 0.0f : 1.0f);
        SetTutorialHint(running);
    } else if (tutorialState == TutorialState::WaitHide && DataMgr::Data().stage == 1 && !isContinue && stageMgr &&
               stageMgr->CheckTutorialHide()) {
        tutorialState = TutorialState::Hide;
    }
    if (mainUI) mainUI->UpdateStageProgress();
}

// ---- found, revival, failure

void Gaming_Level::Found(bool isRevival) {
    if (mainUI && mainUI->gameStateTips) mainUI->gameStateTips->Play_Failed();
    if (Girl* g = girl.get()) g->Found();
    if (Cat* c = cat.get()) c->Found();
    updateAction = nullptr;
    FirstLevelNotice(false);
    RevivalCheck(isRevival);
}

void Gaming_Level::RevivalCheck(bool isRevival) {
    if (isRevival) {
        Failed(0);
        return;
    }
    auto self = ref<Gaming_Level>();
    TimedCallbacks::CallWaitForSeconds(*this, 1, [self] {
        auto* s = self.get();
        if (!s) return;
        SceneMgr::SetTimeScale(0);
        s->OpenRevivalPopup(
            [self] {
                MixpanelMgr::Point_popupRevival("rvRevival");
                ShowRv(
                    static_cast<int>(EuRvType::rvRevive),
                    [self] {
                        DataMgr::AddAdCount();
                        auto* g = self.get();
                        if (g) g->ChangeState(GameState::Revival);
                        SceneMgr::SetTimeScale(1);
                        if (g) TimedCallbacks::SafeStopSequence(*g, g->die);
                        flagRevivedByRv = true;
                    },
                    [self] {
                        if (auto* g = self.get()) g->Failed(1);
                        SceneMgr::SetTimeScale(1);
                    },
                    true);
            },
            [self] {
                SceneMgr::SetTimeScale(1);
                if (auto* g = self.get()) g->Failed(1);
            });
    });
}

void Gaming_Level::SaveCoin() {
    if (CoinManager* coins = CoinManager::Ins()) DataMgr::Data().coin = coins->ownCoin;
    DataMgr::SaveAll();
}

void Gaming_Level::Failed(int subDelay) {
    SaveCoin();
    auto self = ref<Gaming_Level>();
    die = TimedCallbacks::CallWaitForSeconds(*this, 3.0f - static_cast<float>(subDelay), [self] {
        auto* s = self.get();
        if (!s) return;
        CryptoPrefs::SetInt(PrefsMgr::Keys::OnEndFailed, CryptoPrefs::GetInt(PrefsMgr::Keys::OnEndFailed, 0) + 1);
        PointMgr::Post(PointConst::levelFailed);
        PointMgr::AdEvent("FailInterstitialButton", "", "FailInterstitial", "Interstitial");
        s->CheckPresentBox(true, [](bool obtained) { GameMgr::GoToHome(obtained); });
    });
}

void Gaming_Level::FirstLevelNotice(bool isSuccess) {
    if (PrefsMgr::Had_PassedLevel()) return;
    PrefsMgr::SetHad_PassedLevel(true);
    CryptoPrefs::Save(); // reported once per install
    AdMgr* ads = AdMgr::Ins();
    if (PlatformMgr* platform = PlatformMgr::Resolve(ads ? ads->platform : eng::Ref<PlatformMgr>())) {
        platform->PassFirstLevel(isSuccess);
    }
}

// ---- goal and result

void Gaming_Level::Goal() {
    if (Girl* g = girl.get()) g->Goal();
    if (Cat* c = cat.get()) c->Goal();
    updateAction = nullptr;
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
    SaveCoin();
    PlaySuccessEffect();
    PointMgr::Post(PointConst::levelSuccess);
    if (record.stage > 10) PointMgr::PostOnlyFirst(PointConst::level10_first);
    Result();
}

std::shared_ptr<const SkinData> Gaming_Level::NextLevelSkin(int nextStage) {
    auto rows = SkinSheetMgr::GetDatas_ByCondition_SortByValue(ObtainType::Level);
    for (const auto& row : rows) {
        if (row->value >= nextStage - 1) return row;
    }
    return nullptr;
}

void Gaming_Level::Result() {
    const int n = DataMgr::Data().stage;
    std::shared_ptr<const SkinData> earned;
    if (auto row = NextLevelSkin(n)) {
        skin_Next = row;
        prev = row->value;
        if (row->value == n - 1) earned = row;
    }
    auto self = ref<Gaming_Level>();
    TimedCallbacks::CallWaitForSeconds(*this, 3, [self, earned] {
        auto* s = self.get();
        if (!s) return;
        s->ShowRewardPanel(
            [](ActionBool resultAction) {
                MixpanelMgr::Point_popupReward_level("rvCoin");
                ShowRv(
                    static_cast<int>(EuRvType::rvRewardCoin),
                    [resultAction] {
                        GameData& record = DataMgr::Data();
                        record.AddAdCount();
                        if (CoinManager* coins = CoinManager::Ins()) record.coin = coins->ownCoin;
                        DataMgr::SaveAll();
                        resultAction(true);
                    },
                    [resultAction] {
                        if (CoinManager* coins = CoinManager::Ins()) DataMgr::Data().coin = coins->ownCoin;
                        DataMgr::SaveAll();
                        resultAction(false);
                    },
                    false);
            },
            [] {
                if (CoinManager* coins = CoinManager::Ins()) DataMgr::Data().coin = coins->ownCoin;
                DataMgr::SaveAll();
            },
            [self, earned] {
                auto* g = self.get();
                if (!g) return;
                auto goHome = [self](bool) {
                    if (auto* h = self.get()) h->CheckPresentBox(true, [](bool got) { GameMgr::GoToHome(got); });
                };
                if (SkinData::CheckInstance(earned.get())) {
                    g->GetAvatar(earned, !g->isOwnPresentBox, goHome, true);
                } else {
                    g->CheckPresentBox(true, [](bool got) { GameMgr::GoToHome(got); });
                }
            });
    });
}

// ---- present

void Gaming_Level::GetPresentBox(eng::Vec3 position) {
    isOwnPresentBox = true;
    eng::SceneObject* ui = mainUI ? &mainUI->object() : nullptr;
    eng::SceneObject* icon = mainUI ? mainUI->giftBoxIcon.get() : nullptr;
    if (!ui || !icon) return;
    eng::Camera* mainCam = cameraPivot && cameraPivot->Camera() ? cameraPivot->Camera() : eng::Camera::main();
    eng::Vec2 screen = mainCam ? mainCam->worldToScreen(position) : eng::Vec2{};
    eng::Vec3 start;
    if (eng::Camera* uiCam = uiCamera.get()) {
        start = uiCam->screenToWorld(screen, 0);
    } else if (eng::Canvas* canvas = eng::Canvas::of(*ui)) {
        eng::Vec2 w = canvas->viewToWorld(screen);
        start = {w.x, w.y, 0};
    }
    start.z = 0;
    const std::string& path = GameConfig::Ins().giftTemplate_UI;
    eng::SceneObject* present = path.empty() ? nullptr : world().instantiate(path, ui);
    if (!present) {
        icon->setActive(true);
        return;
    }
    present->setPosition(start);
    auto presentRef = present->ref();
    auto iconRef = icon->ref();
    auto self = ref<Gaming_Level>();
    const float flight = presentMoveTime;
    TimedCallbacks::CallWaitForSeconds(*this, presentMoveBeginTime, [self, presentRef, iconRef, start, flight] {
        auto* s = self.get();
        if (!s) return;
        TimedCallbacks::CallLerp(
            *s, flight,
            [presentRef, iconRef, start](float t) {
                eng::SceneObject* p = presentRef.get();
                eng::SceneObject* i = iconRef.get();
                if (!p || !i) return;
                eng::Vec3 end = i->position();
                float k = t * t;
                p->setPosition({start.x + (end.x - start.x) * k, start.y + (end.y - start.y) * k, 0});
            },
            [presentRef, iconRef] {
                if (eng::SceneObject* i = iconRef.get()) i->setActive(true);
                if (eng::SceneObject* p = presentRef.get()) p->world()->destroy(p);
            });
    });
}

void Gaming_Level::CheckPresentBox(bool isNextTransition, ActionBool callback) {
    if (!isOwnPresentBox) {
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

void Gaming_Level::GetAvatar(std::shared_ptr<const SkinData> avatarData, bool isNextTransition, ActionBool callback,
                             bool isOverwrap) {
    auto obtained = std::make_shared<bool>(false);
    auto self = ref<Gaming_Level>();
    OpenSkinBox(
        avatarData,
        [self, avatarData, obtained](ActionBool resultCallback) {
            ShowRv(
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

// ---- the dialogs and effects

void Gaming_Level::ShowRv(int rvType, Action reward, Action noReward, bool showPop) {
    if (AdMgr* ads = AdMgr::Ins()) {
        ads->Show_RV(static_cast<EuRvType>(rvType), nullptr, std::move(reward), std::move(noReward), showPop);
    } else if (noReward) {
        noReward();
    }
}

void Gaming_Level::OpenRevivalPopup(Action yes, Action no) { PopupRevival::ShowDialog(std::move(yes), std::move(no)); }

void Gaming_Level::ShowRewardPanel(std::function<void(ActionBool)> showAdCallback, Action noCallback,
                                   Action actionClosePanel) {
    PanelReward* panel = mainUI ? mainUI->panelResult.get() : nullptr;
    if (!panel) {
        // A scene without its reward panel still leaves the run.
        if (noCallback) noCallback();
        if (actionClosePanel) actionClosePanel();
        return;
    }
    panel->Show(true, CoinManager::GetAddCount_Level(), CoinManager::GetMulti_Level(), std::move(showAdCallback),
                std::move(noCallback), std::move(actionClosePanel));
}

void Gaming_Level::OpenSkinBox(std::shared_ptr<const SkinData> row, std::function<void(ActionBool)> yesCallback,
                               std::function<bool()> closeCallback, bool isOverwrap) {
    PanelBox::Show(EuOpenBoxType::level, std::move(row), std::move(yesCallback), std::move(closeCallback), isOverwrap);
}

void Gaming_Level::CloseAllEffects() {
    if (EffectMgr* fx = effectMgr.get()) fx->SetCloseAll();
}

void Gaming_Level::PlaySuccessEffect() {
    if (EffectMgr* fx = effectMgr.get()) fx->Play_Success();
}
