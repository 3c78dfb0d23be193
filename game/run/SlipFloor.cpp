/*
 * Computes slide speed and distance in static functions that hold no state.
 */
#include "game/run/SlipFloor.h"

#include "engine/core/ComponentRegistry.h"

ENGINE_REGISTER_COMPONENT(SlipFloor);

float SlipFloor::SlideSpeed(float runSpeed, float t) {
    if (t < 0) t = 0;
    if (t > 1) t = 1;
    // Halfway, at t = 0.5, three quarters of the run speed remain.
    return (1 - t * t) * runSpeed;
}

float SlipFloor::SlideDistance(float runSpeed, float slipTime) { return runSpeed * slipTime * 2.0f / 3.0f; }
