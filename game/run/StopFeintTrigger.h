#pragma once
// Rises halfway, stops, and sinks back from where it stopped; never searches.
#include "game/run/CatFeintTrigger.h"

class StopFeintTrigger : public CatFeintTrigger {
public:
    float showLerpTime = 1;
    float stopTime = 3;
    float hideLerpTime = 1;

    void BeginShow(Cat& cat, float from, ChangeSequence changeSequence, ActionFloat lerpShowBody, Action callback,
                   Action feintCallback) override;

    // Fields: isUsed, showLerpTime, stopTime, hideLerpTime.
    void read(eng::FieldReader& fields) override;
};
