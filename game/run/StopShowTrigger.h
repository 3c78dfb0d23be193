#pragma once
// Rises halfway, stops, then rises on and searches.
#include "game/run/CatShowTrigger.h"

class StopShowTrigger : public CatShowTrigger {
public:
    float firstShowLerpTime = 1;
    float stopTime = 3;
    float secondShowLerpTime = 1;
    float searchLerpTime = 2;

    void BeginShow(Cat& cat, float from, ChangeSequence changeSequence, ActionFloat lerpShowBody, Action callback,
                   Action feintCallback) override;
    SequenceHandle BeginSearch(Cat& cat, Action callback) override;

    // Fields: isUsed, searchTime, hideLerpTime, firstShowLerpTime, stopTime,
    // secondShowLerpTime, searchLerpTime.
    void read(eng::FieldReader& fields) override;
};
