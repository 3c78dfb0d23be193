#pragma once
// A slippery patch: a girl who sits down on it slides on, her speed falling
// from the full run speed to 0 along 1 − t² over the slip time.
#include "game/run/FloorGimmick.h"

class SlipFloor : public FloorGimmick {
public:
    // Distance slid after sitting down at run speed `runSpeed` for `slipTime` s:
    // the integral of runSpeed · (1 − t²) over the slide, 2/3 of the full run.
    static float SlideDistance(float runSpeed, float slipTime);
    // The slide speed at progress t of the slide.
    static float SlideSpeed(float runSpeed, float t);
};
