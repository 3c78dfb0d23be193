/*
 * Drives a run through one replaceable frame step. ChangeState is the hub: it records the new
 * state, tells the replay, calls on the girl, cat and stage, and sets or clears the step that
 * onUpdate runs. Running has no step until the cat calls back and BeginStage installs RunningStep;
 * Revival installs a wait that ends with a press. RunningStep reads the finger, moves the stage,
 * then tests for the goal and for a find, while slipSpeed carries the slide from its timed lerp
 * into the move.
 */
#include "game/run/GamingRun.h"

#include "engine/core/FieldReader.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/ui/UiRaycaster.h"
#include "game/ads/AdMgr.h"
#include "game/base/Const.h"
#include "game/base/DevConfig.h"
#include "game/base/GameConfig.h"
#include "game/data/DataMgr.h"
#include "game/data/SkinSheetMgr.h"
#include "game/economy/CoinManager.h"
#include "game/run/CameraPivot.h"
#include "game/run/Cat.h"
#include "game/run/Dog.h"
#include "game/run/DogActionTrigger.h"
#include "game/run/GameStateTips.h"
#include "game/run/Girl.h"
#include "game/run/RunAvatar.h"
#include "game/run/StageManagerBase.h"
#include "game/timing/TimedCallbacks.h"
#include "game/ui/EffectMgr.h"
#include "game/ui/SoundMgr.h"

// The header only forward-declares eng::UiHit, and a vector of it needs the full type to be
// destroyed, so both bodies stay here, after the includes.
GamingRun::GamingRun() = default;
GamingRun::~GamingRun() = default;

void GamingRun::readRunFields(eng::FieldReader& f) {
    f.readRef("effectMgr", effectMgr);
    f.readRef("cameraPivot", cameraPivot);
    f.readRef("uiCamera", uiCamera);
    f.readRef("girl", girl);
}

// ---- input

bool GamingRun::CheckTap(eng::Vec2 position) {
    raycastResults = eng::UiRaycaster::raycastAll(position);
    return raycastResults.empty();
}

// The held test comes first, so the UI raycast runs only while a finger is down.
bool GamingRun::IsPressed() { return eng::Input::pointerHeld() && CheckTap(eng::Input::pointerPosition()); }

bool GamingRun::IsReleased() { return eng::Input::pointerUp(); }

void GamingRun::onUpdate() {
    const CoinManager* coins = CoinManager::Ins();
    // The replay gets its frame before the step runs, so the coin count it sees is the one from
    // before this frame's step.
    replay_.Frame(ReplayLevel(), coins ? coins->ownCoin : 0);
    // A copy: the action may replace itself while it runs.
    if (Action act = updateAction) act();
}

// ---- triggers

void GamingRun::BeginCatAction(CatActionTrigger& trigger) {
    if (gameState != GameState::Revival && gameState != GameState::Running) return;
    if (Cat* c = cat.get()) c->BeginAction(trigger);
}

void GamingRun::CancelCatAction(CatCancelTrigger& trigger) {
    if (gameState != GameState::Revival && gameState != GameState::Running) return;
    if (Cat* c = cat.get()) c->CancelAction(trigger);
}

void GamingRun::ShowDog(DogActionTrigger& trigger) {
    if (trigger.IdUsed()) return;
    // Marked before the dog is made, so a template that fails to instantiate is not tried again by
    // the same trigger.
    trigger.Use();
    const GameConfig& config = GameConfig::Ins();
    const std::string& path = trigger.IsReverse() ? config.robotTemplate_Reverse : config.robotTemplate;
    eng::SceneObject* obj = world().instantiate(path, &object());
    if (Dog* dog = obj ? obj->getComponent<Dog>() : nullptr) dog->Show(trigger);
}

bool GamingRun::PropFastBlocked() const {
    const Girl* g = girl.get();
    return g && (g->IsDash() || g->IsSlipping() || g->IsPropFast());
}

bool GamingRun::StartPropFast(float speedMulti, float seconds) {
    Girl* g = girl.get();
    if (!g) return false;
    g->ShowPropFast(speedMulti, seconds);
    return true;
}

// ---- skins and the record

void GamingRun::ChangeAvatar(const SkinData& avatarData, bool isGacha) {
    RunAvatar::Apply(*this, cat, girl.get(), avatarData, isGacha);
    OnAvatarChanged(avatarData);
}

void GamingRun::DressFromRecord(int stage, std::function<void(eng::Vec3)> presentCallback) {
    GameData& record = DataMgr::Data();
    if (Girl* g = girl.get()) {
        g->Initialize(this, stage, std::move(presentCallback));
        g->ChangeAvatar();
    }
    // This corrects the record itself, not just a local value, so the raised id is what a later
    // save writes. An id without a sheet row leaves the cat unmade here.
    if (record.catId < Const::DefaultCatId) record.catId = Const::DefaultCatId;
    if (auto row = SkinSheetMgr::GetData(record.catId)) ChangeAvatar(*row, false);
    if (CoinManager* coins = CoinManager::Ins()) coins->ChangeCoin(record.coin);
}

void GamingRun::SaveCoin() {
    // Without a coin manager the record keeps its old coins, and the save still happens.
    if (CoinManager* coins = CoinManager::Ins()) DataMgr::Data().coin = coins->ownCoin;
    DataMgr::SaveAll();
}

void GamingRun::ShowRv(int rvType, Action reward, Action noReward, bool showPop) {
    if (AdMgr* ads = AdMgr::Ins()) {
        ads->Show_RV(static_cast<EuRvType>(rvType), nullptr, std::move(reward), std::move(noReward), showPop);
    } else if (noReward) {
        noReward();
    }
}

// ---- the state machine

void GamingRun::ChangeState(GameState next) {
    // Entering the current state again does nothing, so its effects cannot run twice in a row.
    if (next == gameState) return;
    const GameState previous = gameState;
    gameState = next;
    replay_.StateChanged(next);
    // The cat holds callbacks that may outlive this run, so they go through a reference that is
    // tested before use.
    auto self = ref<GamingRun>();
    switch (next) {
        case GameState::Revival:
            CloseAllEffects();
            if (GameStateTips* tips = Tips()) tips->CloseAll();
            if (Girl* g = girl.get()) g->Continue();
            if (Cat* c = cat.get()) c->Continue();
            if (StageManagerBase* stage = RunStage()) stage->Continue();
            updateAction = [this] { RevivalWaitStep(); };
            break;
        case GameState::Running:
            // The stage stands still from here until the cat's callback reaches BeginStage. With
            // no cat to wait for, the stage begins at once.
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
            // gameState already holds Found here, so the saved previous state is what tells a
            // first find from one after a revival.
            Found(previous == GameState::Revival);
            break;
        case GameState::Goal:
            Goal();
            break;
        default:
            break;
    }
}

void GamingRun::PlayStartCue() {
    if (SoundMgr* sound = SoundMgr::Ins()) sound->PlaySE("begin");
    if (GameStateTips* tips = Tips()) tips->Play_Start();
}

void GamingRun::BeginStage(bool isContinue) {
    PlayStartCue();
    Girl* g = girl.get();
    if (g && !isContinue) {
        g->BeginRun();
    } else if (g && IsPressed()) {
        // Set running; the finger is still down, so the next step sits her again.
        SitDown(*g);
        StandUp(*g);
    }
    auto self = ref<GamingRun>();
    if (Cat* c = cat.get()) {
        c->endCatActionCallback = [self] {
            if (auto* s = self.get()) s->EndCatAction();
        };
    }
    // When RevivalWaitStep calls this, the assignment replaces the very step that is running.
    updateAction = [this, isContinue] { RunningStep(isContinue); };
}

void GamingRun::SitDown(Girl& g) {
    isTapping = true;
    g.Hide();
    if (g.IsSlipping()) StartSlideLerp();
}

void GamingRun::StandUp(Girl& g) {
    isTapping = false;
    g.BeginRun();
    // The lerp must stop before the speed is cleared, or its next tick would write a slide speed
    // for a girl who is already running.
    StopSlideLerp();
    slipSpeed = 0;
}

void GamingRun::StartSlideLerp() {
    // Only one lerp at a time may write slipSpeed.
    StopSlideLerp();
    auto self = ref<GamingRun>();
    slipLerp = TimedCallbacks::CallLerp(*this, GameConfig::Ins().slipTime, [self](float t) {
        // The slide starts at full run speed and fades ever faster: at t = 0.5 it still has 0.75
        // of it, at t = 1 none.
        if (auto* s = self.get()) s->slipSpeed = (1 - t * t) * GameConfig::Ins().girlMoveSpeed();
    });
}

void GamingRun::StopSlideLerp() {
    TimedCallbacks::SafeStopSequence(*this, slipLerp);
    slipLerp = {};
}

void GamingRun::MoveStage(float distance) {
    if (StageManagerBase* m = RunStage()) m->Move(distance);
}

void GamingRun::MoveSitting(Girl& g, float s) {
    MoveStage((g.FloorMoveSpeed() + slipSpeed) * s);
    // Leaving the slip floor ends the slide only after this frame's move, which still includes it.
    if (!g.IsSlipping()) {
        StopSlideLerp();
        slipSpeed = 0;
    }
}

void GamingRun::RunningStep(bool isContinue) {
    Girl* g = girl.get();
    if (!g) return;
    const float s = eng::frameTime().scaledDeltaTime;
    // A dash blocks sitting down, but a finger held through it takes effect on the first step
    // after the dash.
    if (!isTapping && !g->IsDash() && IsPressed()) SitDown(*g);
    if (isTapping || HoldsStage()) {
        MoveSitting(*g, s);
    } else {
        MoveStage((GameConfig::Ins().girlMoveSpeed() * g->MoveSpeedMagnification() + g->FloorMoveSpeed()) * s);
        // Reaching the goal ends the step here, so the same frame cannot also count as a find.
        if (AfterRunMove()) return;
    }
    // Release is read after the move, so the frame in which the finger lifts still moves at
    // sitting speed. She stands before the find test below, which therefore judges her new pose.
    if (IsReleased() && isTapping) StandUp(*g);
    Cat* c = cat.get();
    if (c && c->IsSearching() && g->IsBeFounding() && !g->isInvincible && !DevConfig::Ins().isInvincible) {
        ChangeState(GameState::Found);
        return;
    }
    RunningAction(isContinue);
}

void GamingRun::RevivalWaitStep() {
    // BeginStage does not change gameState, so the run goes on as Revival, and a later find is
    // reported as one after a revival. The rest of this step still moves the stage once more.
    if (IsPressed()) BeginStage(true);
    const float s = eng::frameTime().scaledDeltaTime;
    if (Girl* g = girl.get()) MoveStage((g->FloorMoveSpeed() + slipSpeed) * s);
}

void GamingRun::Found(bool isRevival) {
    if (GameStateTips* tips = Tips()) tips->Play_Failed();
    if (Girl* g = girl.get()) g->Found();
    if (Cat* c = cat.get()) c->Found();
    // Cleared before the hook, so that a step installed from within AfterFound would not be wiped.
    updateAction = nullptr;
    AfterFound(isRevival);
}

void GamingRun::CloseAllEffects() {
    if (EffectMgr* fx = effectMgr.get()) fx->SetCloseAll();
}
