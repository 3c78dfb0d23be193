#pragma once
// A dash pad: the girl runs dashSpeedMagnification times as fast for dashTime
// seconds and cannot sit meanwhile.
#include "game/run/FloorGimmick.h"

class DashFloor : public FloorGimmick {
public:
    float dashSpeedMagnification = 2;
    float dashTime = 1;
    float DashSpeedMagnification() const { return dashSpeedMagnification; }
    float DashTime() const { return dashTime; }

    // Fields: dashSpeedMagnification, dashTime.
    void read(eng::FieldReader& fields) override;
};
