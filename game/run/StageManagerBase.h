#pragma once
// Common base of the two stage managers: the run controllers move the world
// through it and tell it when a run continues after a revival.
#include "engine/core/Component.h"

class StageManagerBase : public eng::Component {
public:
    // Shifts the world by the distance `speed` (speed × frame time).
    virtual void Move(float speed) = 0;
    virtual void Continue() = 0;
};
