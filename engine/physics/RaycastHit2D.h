#pragma once
// The closest hit of a ray cast; false when the ray hit nothing.
#include "engine/core/Math.h"

namespace eng {

class Collider;

struct RaycastHit2D {
    Collider* collider = nullptr;  // valid until that collider is disabled or destroyed
    Vec2 point;                    // world
    Vec2 normal;                   // unit surface normal at the hit; see PhysicsWorld::raycast for starts inside
    float fraction = 0;            // distance / the ray's length
    float distance = 0;            // world units from the origin

    explicit operator bool() const { return collider != nullptr; }
};

}  // namespace eng
