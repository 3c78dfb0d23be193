#pragma once
// How a level run ends: after a find, one revival offer and otherwise the
// failure; at the goal, the stage counted, the reward panel, the level-reward
// skin and the present's skin, then home. Part of the level run, which owns
// it and hands it the events; its timed steps belong to the run's component.
#include <functional>
#include <memory>

#include "game/timing/SequenceHandle.h"

class Gaming_Level;
struct SkinData;

class LevelRunOutcome {
public:
    using Action = std::function<void()>;
    using ActionBool = std::function<void(bool)>;

    explicit LevelRunOutcome(Gaming_Level& run) : run_(run) {}
    LevelRunOutcome(const LevelRunOutcome&) = delete;
    LevelRunOutcome& operator=(const LevelRunOutcome&) = delete;

    // A revival popup on the first find; a find after a revival fails.
    void RevivalCheck(bool isRevival);
    void Goal();
    // Tells the platform once per install how the first ended level run ended.
    static void FirstLevelNotice(bool isSuccess);

    // The value of the next level-reward skin (0 before the result).
    int Prev() const { return prev_; }
    // The skin that the result names for the next stage n (value ≥ n − 1), or null.
    static std::shared_ptr<const SkinData> NextLevelSkin(int nextStage);

private:
    static LevelRunOutcome* Of(Gaming_Level* run);
    void Failed(int subDelay);
    void Result();
    void CheckPresentBox(bool isNextTransition, ActionBool callback);
    void GetAvatar(std::shared_ptr<const SkinData> avatarData, bool isNextTransition, ActionBool callback,
                   bool isOverwrap);
    void ShowRewardPanel(std::function<void(ActionBool)> showAdCallback, Action noCallback, Action actionClosePanel);

    Gaming_Level& run_;
    SequenceHandle die_;  // the pending failure, stopped by a revival
    int prev_ = 0;
};
