#pragma once
// The survival run in the scene "Gaming_Survival": the level run's control
// model on an endless stage. Each search that ends without a find is a
// point; the game speeds up by 0.04 every third point up to 3; up to five
// revival popups per run; at the end the reward panel, then the score gifts
// the new score has unlocked, one after another, then home.
#include <memory>
#include <vector>

#include "engine/core/Ref.h"
#include "game/run/GamingRun.h"

class StageMgr_Survival;
class MenuGaming_Survival;

class Gaming_Survival : public GamingRun {
public:
    using SkinList = std::vector<std::shared_ptr<const SkinData>>;

    eng::Ref<StageMgr_Survival> stageMgr;
    eng::Ref<MenuGaming_Survival> mainUI;

    // ---- read by tests, the bot and the reward panel
    int catCounter = 0;          // the run's score
    float endlessTimeScale = 1;  // the speed-up, applied as the time scale
    bool isNewScore = false;     // the score passed the stored best in this run
    int ContinueTime = 0;        // revival popups shown in this run

    static inline bool flagRevivedByRv = false;
    // Free revivals; with 0 every revival costs a video.
    static inline float configFreeRevivalCount = 0;
    static bool IsFreeRevive();

    // 1 + 0.04 for every third cat, at most 3.
    static float EndlessTimeScaleFor(int catCounter);
    // The score gifts a run unlocks: of those above the old best, the ones the
    // score reached (empty when it reached none); none at all (nullopt-like
    // empty with `any` false) when every gift was already below the old best.
    static SkinList UnlockedSkins(int oldBest, int score, bool* anyAhead = nullptr);

    void SetScene_Home();

    // ---- IRunSession
    EuGameMode Mode() const override { return EuGameMode::survival; }
    bool RevivedByRvInRun() const override { return flagRevivedByRv; }
    bool FreeReviveAvailable() const override { return IsFreeRevive(); }
    void SurvivalResult(int& count, bool& newScore) const override {
        count = catCounter;
        newScore = isNewScore;
    }

    // Fields: stageMgr, mainUI, effectMgr, cameraPivot, uiCamera, girl (object paths).
    void read(eng::FieldReader& fields) override;
    void onCreate() override;
    void onStart() override;
    void onDestroy() override;

protected:
    StageManagerBase* RunStage() const override;
    GameStateTips* Tips() const override;
    void CatNotFound() override { AddCatCounter(); }
    void EndCatAction() override;
    void AfterFound(bool isRevival) override { CheckRevival(isRevival); }
    void PlayStartCue() override;

public:
    // One more cat survived (the cat's not-found callback): score, new-record
    // effect once the stored best is passed, speed-up.
    void AddCatCounter();

private:
    void GameSpeedUp();
    void CheckRevival(bool isRevival);
    void Failed(int subDelay);
    void ShowResult(std::shared_ptr<SkinList> unlocks);
    void GetAvatar(std::shared_ptr<SkinList> list, size_t next, std::function<void()> callback);
};
