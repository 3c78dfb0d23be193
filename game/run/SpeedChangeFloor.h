#pragma once
// A slow (or fast) patch: the girl's run speed is multiplied while she is on it.
#include "game/run/FloorGimmick.h"

class SpeedChangeFloor : public FloorGimmick {
public:
    float speedMagnification = 0.5f;
    float SpeedMagnification() const { return speedMagnification; }

    // Fields: speedMagnification.
    void read(eng::FieldReader& fields) override;
};
