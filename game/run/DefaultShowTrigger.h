#pragma once
// Rises with an ease in and out, then warms the light up.
#include "game/run/CatShowTrigger.h"

class DefaultShowTrigger : public CatShowTrigger {
public:
    float showLerpTime = 2;
    float searchLerpTime = 2;

    void BeginShow(Cat& cat, float from, ChangeSequence changeSequence, ActionFloat lerpShowBody, Action callback,
                   Action feintCallback) override;
    SequenceHandle BeginSearch(Cat& cat, Action callback) override;

    // Fields: isUsed, searchTime, hideLerpTime, showLerpTime, searchLerpTime.
    void read(eng::FieldReader& fields) override;
};
