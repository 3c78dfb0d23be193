#pragma once
// A conveyor belt: carries the girl by moveSpeed while she stands on it,
// sitting or running.
#include "game/run/FloorGimmick.h"

class BeltConveyorFloor : public FloorGimmick {
public:
    float moveSpeed = 1;  // world units per second added to her movement
    float MoveSpeed() const { return moveSpeed; }

    // Fields: moveSpeed.
    void read(eng::FieldReader& fields) override;
};
