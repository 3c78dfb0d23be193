#pragma once
// A stage trigger that shows the dog: awake for waitTime seconds, then
// asleep for sleepTime seconds (none when 0), then it leaves.
#include "engine/core/Component.h"

class DogActionTrigger : public eng::Component {
public:
    float waitTime = 3;
    float sleepTime = 0;
    bool isReverse = false;  // the dog faces the other way
    bool isUsed = false;

    float WaitTime() const { return waitTime; }
    float SleepTime() const { return sleepTime; }
    bool IsReverse() const { return isReverse; }
    bool IdUsed() const { return isUsed; }
    void Use() { isUsed = true; }

    // Fields: waitTime, sleepTime, isReverse, isUsed.
    void read(eng::FieldReader& fields) override;
};
