#pragma once
// The level run: one stage of the level mode in the scene "Gaming_Level".
// It owns the run's state machine, reads the finger (held: the girl sits and
// the stage stops; released: she runs and the stage scrolls toward her),
// decides when the girl is found, offers one revival per run, counts the
// stage as won when the goal reaches her, and hands the result to the reward
// panel, the skin box and the home screen. It also runs stage 1's tutorial.
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/economy/IRunSession.h"
#include "game/run/GameState.h"
#include "game/run/IAnimalManager.h"
#include "game/run/TutorialState.h"
#include "game/timing/SequenceHandle.h"

namespace eng {
class Camera;
class SceneObject;
struct UiHit;
} // namespace eng
class StageMgr_Level;
class MenuGaming_Level;
class EffectMgr;
class CameraPivot;
class Girl;
class Cat;
struct SkinData;

class Gaming_Level : public eng::Component, public IAnimalManager, public IRunSession {
public:
    using Action = std::function<void()>;
    using ActionBool = std::function<void(bool)>;

    // ---- scene references
    eng::Ref<StageMgr_Level> stageMgr;
    eng::Ref<MenuGaming_Level> mainUI;
    eng::Ref<EffectMgr> effectMgr;
    eng::Ref<eng::SceneObject> tutorialEffect;
    eng::Ref<CameraPivot> cameraPivot;
    eng::Ref<eng::Camera> uiCamera;
    eng::Ref<Girl> girl;

    eng::Ref<Cat> cat; // made from the worn cat skin
    float presentMoveBeginTime = 1;
    float presentMoveTime = 0.5f;
    TutorialState tutorialState = TutorialState::None;
    bool isOwnPresentBox = false;
    std::shared_ptr<const SkinData> skin_Next; // the next level-reward skin
    int prev = 0;                              // its value
    GameState gameState = GameState::None;
    std::vector<eng::UiHit> raycastResults;
    float slipSpeed = 0;
    SequenceHandle slipLerp;
    bool isTapping = false;
    SequenceHandle die;
    Action updateAction;

    // Revived by a rewarded video in the current level run.
    static inline bool flagRevivedByRv = false;

    // ---- input
    // No UI raycast target under the view point.
    bool CheckTap(eng::Vec2 position);
    // The first finger went down this frame, not on the UI.
    bool IsPressed();
    // The first finger went up this frame.
    static bool IsReleased();

    // ---- IRunSession (what the run screen's dialogs and prop button ask)
    EuGameMode Mode() const override { return EuGameMode::level; }
    bool RevivedByRvInRun() const override { return flagRevivedByRv; }
    void LevelRewardSkin(std::shared_ptr<const SkinData>& skin, int& previous) const override;
    bool PropFastBlocked() const override;
    bool StartPropFast(float speedMulti, float seconds) override;

    // ---- IAnimalManager (cat triggers only while Running or Revival)
    void BeginCatAction(CatActionTrigger& trigger) override;
    void CancelCatAction(CatCancelTrigger& trigger) override;
    void ShowDog(DogActionTrigger& trigger) override;

    // ---- called by the cat and the girl
    void EndCatAction() {}
    void CatNotFound();
    void GetPresentBox(eng::Vec3 position);
    void ChangeAvatar(const SkinData& avatarData, bool isGacha);

    // ---- the state machine
    void ChangeState(GameState next);
    void BeginStage(bool isContinue);
    void RunningStep(bool isContinue);
    void RevivalWaitStep();
    void RunningAction(bool isContinue);
    void Found(bool isRevival);
    void RevivalCheck(bool isRevival);
    void Failed(int subDelay);
    void Goal();
    void Result();
    void FirstLevelNotice(bool isSuccess);
    void CheckPresentBox(bool isNextTransition, ActionBool callback);
    void GetAvatar(std::shared_ptr<const SkinData> avatarData, bool isNextTransition, ActionBool callback,
                   bool isOverwrap);

    // How long the message about a level that did not load stays before home.
    static constexpr float UnplayableMessageSeconds = 2.5f;

    // The skin that Result names for the next stage n (value ≥ n − 1), or null.
    static std::shared_ptr<const SkinData> NextLevelSkin(int nextStage);

    // Fields: stageMgr, mainUI, effectMgr, tutorialEffect, cameraPivot,
    // uiCamera, girl (object paths), presentMoveBeginTime, presentMoveTime.
    void read(eng::FieldReader& fields) override;
    void onCreate() override;
    void onStart() override;
    void onUpdate() override;
    void onDestroy() override;

private:
    void StartSlideLerp();
    void StopSlideLerp();
    void MoveStage(float distance);
    void SaveCoin();
    void SetTutorialHint(bool on);
    // The dialogs and effects of the run.
    void OpenRevivalPopup(Action yes, Action no);
    void ShowRewardPanel(std::function<void(ActionBool)> showAdCallback, Action noCallback, Action actionClosePanel);
    void OpenSkinBox(std::shared_ptr<const SkinData> row, std::function<void(ActionBool)> yesCallback,
                     std::function<bool()> closeCallback, bool isOverwrap);
    void CloseAllEffects();
    void PlaySuccessEffect();
    // The level asked for did not load: a short message over the backdrop
    // stage, then home. The run never starts, so the stage is not counted.
    void LeaveUnplayableLevel();
    // A rewarded video; without an advert door it does not reward.
    static void ShowRv(int rvType, Action reward, Action noReward, bool showPop);
};
