#pragma once
// What the level run and the survival run have in common: the control model
// (the girl runs by default and sits while the finger is held off the UI),
// the run states, the stage begin, the running step with its sit, stand,
// slide and found rules, the wait after a revival, the hand-over of the
// girl's triggers to the cat and the change of a worn skin. Each run supplies
// its stage, its tips and what differs through the hooks below.
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/economy/IRunSession.h"
#include "game/run/GameState.h"
#include "game/run/IAnimalManager.h"
#include "game/run/RunReplay.h"
#include "game/timing/SequenceHandle.h"

namespace eng {
class Camera;
struct UiHit;
}  // namespace eng
class StageManagerBase;
class GameStateTips;
class EffectMgr;
class CameraPivot;
class Girl;
class Cat;
struct SkinData;

class GamingRun : public eng::Component, public IAnimalManager, public IRunSession {
public:
    using Action = std::function<void()>;
    using ActionBool = std::function<void(bool)>;

    GamingRun();
    ~GamingRun() override;

    // ---- scene references
    eng::Ref<EffectMgr> effectMgr;
    eng::Ref<CameraPivot> cameraPivot;
    eng::Ref<eng::Camera> uiCamera;
    eng::Ref<Girl> girl;

    // ---- read by tests and the bot
    eng::Ref<Cat> cat;  // made from the worn cat skin
    GameState gameState = GameState::None;
    bool isTapping = false;  // the girl sits because the finger is held
    float slipSpeed = 0;     // the slide's share of the stage speed while she sits on a slip floor

    // ---- input
    // No UI raycast target under the view point.
    bool CheckTap(eng::Vec2 position);
    // The first finger is held this frame, not on the UI.
    bool IsPressed();
    // The first finger went up this frame.
    static bool IsReleased();

    // ---- IAnimalManager (cat triggers only while Running or Revival)
    void BeginCatAction(CatActionTrigger& trigger) override;
    void CancelCatAction(CatCancelTrigger& trigger) override;
    void ShowDog(DogActionTrigger& trigger) override;

    // ---- IRunSession: the speed-up prop works on the girl
    bool PropFastBlocked() const override;
    bool StartPropFast(float speedMulti, float seconds) override;

    // The skin on the girl or a new cat in it.
    void ChangeAvatar(const SkinData& avatarData, bool isGacha);
    void ChangeState(GameState next);

    // The run's coins back into the record, then everything saved.
    static void SaveCoin();
    // A rewarded video; without an advert door it does not reward.
    static void ShowRv(int rvType, Action reward, Action noReward, bool showPop);

    void onUpdate() override;

protected:
    // Fields effectMgr, cameraPivot, uiCamera, girl (object paths).
    void readRunFields(eng::FieldReader& fields);
    // Dresses the girl from the record, raises a worn cat id below the default
    // to it, makes the cat from it and shows the record's coins.
    void DressFromRecord(int stage, std::function<void(eng::Vec3)> presentCallback);

    // The level number a replay of this run names; 0 for survival.
    virtual int ReplayLevel() const { return 0; }
    RunReplay& Replay() { return replay_; }

    virtual StageManagerBase* RunStage() const = 0;
    virtual GameStateTips* Tips() const = 0;
    // The cat's search ended without a find.
    virtual void CatNotFound() = 0;
    // The cat's appearance is over.
    virtual void EndCatAction() = 0;
    // The girl was found; the girl, the cat and the frame step are already stopped.
    virtual void AfterFound(bool isRevival) = 0;
    virtual void Goal() {}
    // The start tip and the sound "begin", in the run's order.
    virtual void PlayStartCue();
    // The stage moves at the sitting speed although she runs (the tutorial's freeze).
    virtual bool HoldsStage() const { return false; }
    // After a running move: true when the run left the running step (goal).
    virtual bool AfterRunMove() { return false; }
    virtual void RunningAction(bool /*isContinue*/) {}
    virtual void OnAvatarChanged(const SkinData& /*avatarData*/) {}

    void BeginStage(bool isContinue);
    void RunningStep(bool isContinue);
    void RevivalWaitStep();
    void Found(bool isRevival);
    void MoveStage(float distance);
    void CloseAllEffects();
    void StopFrameStep() { updateAction = nullptr; }

private:
    void StartSlideLerp();
    void StopSlideLerp();
    void SitDown(Girl& g);
    void StandUp(Girl& g);
    void MoveSitting(Girl& g, float s);

    RunReplay replay_;  // first member: seeds the run's generators before anything draws
    std::vector<eng::UiHit> raycastResults;
    SequenceHandle slipLerp;
    Action updateAction;
};
