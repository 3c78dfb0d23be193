#pragma once
// The level run: one stage of the level mode in the scene "Gaming_Level".
// The control model and the running step are the runs' common part
// (GamingRun); here are what the level adds: the stage of the record's
// number with its goal and progress bar, stage 1's tutorial and the present
// on the stage. What happens after a find or the goal (one revival, failure,
// the reward panel, the skin box, home) is LevelRunOutcome's.
#include <memory>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/run/GamingRun.h"
#include "game/run/LevelRunOutcome.h"
#include "game/run/TutorialState.h"

namespace eng {
class SceneObject;
}
class StageMgr_Level;
class MenuGaming_Level;

class Gaming_Level : public GamingRun {
public:
    // ---- scene references
    eng::Ref<StageMgr_Level> stageMgr;
    eng::Ref<MenuGaming_Level> mainUI;
    eng::Ref<eng::SceneObject> tutorialEffect;

    // ---- read by tests, the bot and the reward panel
    TutorialState tutorialState = TutorialState::None;
    bool isOwnPresentBox = false;               // the girl picked up the stage's present
    std::shared_ptr<const SkinData> skin_Next;  // the next level-reward skin, set by the result

    // Revived by a rewarded video in the current level run.
    static inline bool flagRevivedByRv = false;

    // ---- IRunSession (what the run screen's dialogs and prop button ask)
    EuGameMode Mode() const override { return EuGameMode::level; }
    bool RevivedByRvInRun() const override { return flagRevivedByRv; }
    void LevelRewardSkin(std::shared_ptr<const SkinData>& skin, int& previous) const override;

    // How long the message about a level that did not load stays before home.
    static constexpr float UnplayableMessageSeconds = 2.5f;

    // The skin that the result names for the next stage n (value ≥ n − 1), or null.
    static std::shared_ptr<const SkinData> NextLevelSkin(int nextStage) {
        return LevelRunOutcome::NextLevelSkin(nextStage);
    }

    // Fields: stageMgr, mainUI, effectMgr, tutorialEffect, cameraPivot,
    // uiCamera, girl (object paths), presentMoveBeginTime, presentMoveTime.
    void read(eng::FieldReader& fields) override;
    void onCreate() override;
    void onStart() override;
    void onDestroy() override;

protected:
    StageManagerBase* RunStage() const override;
    int ReplayLevel() const override;
    GameStateTips* Tips() const override;
    void CatNotFound() override;
    void EndCatAction() override {}
    void AfterFound(bool isRevival) override;
    void Goal() override;
    bool HoldsStage() const override { return tutorialState == TutorialState::Hide; }
    bool AfterRunMove() override;
    void RunningAction(bool isContinue) override;
    void OnAvatarChanged(const SkinData& avatarData) override;

private:
    friend class LevelRunOutcome;

    void GetPresentBox(eng::Vec3 position);
    void SetTutorialHint(bool on);
    // The level asked for did not load: a short message over the backdrop
    // stage, then home. The run never starts, so the stage is not counted.
    void LeaveUnplayableLevel();

    float presentMoveBeginTime = 1;
    float presentMoveTime = 0.5f;
    LevelRunOutcome outcome_{*this};
};
