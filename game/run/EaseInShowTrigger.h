#pragma once
// Rises slowly at first and arrives fast, then warms the light up.
#include "game/run/CatShowTrigger.h"

class EaseInShowTrigger : public CatShowTrigger {
public:
    float showLerpTime = 3;
    float searchLerpTime = 2;

    void BeginShow(Cat& cat, float from, ChangeSequence changeSequence, ActionFloat lerpShowBody, Action callback,
                   Action feintCallback) override;
    SequenceHandle BeginSearch(Cat& cat, Action callback) override;

    // Fields: isUsed, searchTime, hideLerpTime, showLerpTime, searchLerpTime.
    void read(eng::FieldReader& fields) override;
};
