#pragma once
// The result of one ray of a light: where it stopped, in which direction, and
// what stopped it.
#include "engine/core/Math.h"

namespace eng {
class Collider;
}

namespace Light2D {

struct RaycastInfo {
    // What stopped the ray; nullptr when it ran out to its full length. Valid
    // until that collider is disabled or destroyed.
    eng::Collider* collider = nullptr;
    // Degrees in the light's frame, the cone's rotation left out.
    float localAngle = 0;
    // End of the ray in the light's local space.
    eng::Vec2 localPosition;
};

}  // namespace Light2D
