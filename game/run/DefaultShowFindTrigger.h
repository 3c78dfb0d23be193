#pragma once
// Rises, then searches by sweeping its light from side to side until the
// search is stopped from outside (a cancel trigger, a find or the goal).
#include "game/run/CatShowTrigger.h"

class DefaultShowFindTrigger : public CatShowTrigger {
public:
    float showLerpTime = 2;
    float searchLerpTime = 2;
    float beginFindTime = 1;
    float findMoveSpeed = 45;  // degrees per second
    bool isFirstMoveRight = true;
    float initialFindAngle = 0;
    float findAngle = 45;
    float findWaitTime = 3;

    void BeginShow(Cat& cat, float from, ChangeSequence changeSequence, ActionFloat lerpShowBody, Action callback,
                   Action feintCallback) override;
    // Sets the cat's find angle to initialFindAngle, then warms the light up.
    SequenceHandle BeginSearch(Cat& cat, Action callback) override;
    // Waits beginFindTime, then sweeps; `callback` is never called.
    SequenceHandle SearchWait(Cat& cat, ChangeSequence changeSequence, Action callback) override;

    // One sweep out and back, then again, for as long as the cat lets it run.
    void Find(Cat& cat, ChangeSequence changeSequence);
    // Turns the cat's find angle to `toAngle` at findMoveSpeed, then `then`.
    void FindMove(Cat& cat, float toAngle, ChangeSequence changeSequence, Action then);

    // Fields: isUsed, searchTime, hideLerpTime, showLerpTime, searchLerpTime,
    // beginFindTime, findMoveSpeed, isFirstMoveRight, initialFindAngle,
    // findAngle, findWaitTime.
    void read(eng::FieldReader& fields) override;
};
