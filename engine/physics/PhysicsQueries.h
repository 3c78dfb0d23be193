#pragma once
// Ray casts and overlap tests against the Box2D world, filtered by the
// engine's 32 layers. Box2D's own ray cast skips shapes that contain the
// start point and reports shapes in no order, so the closest hit is kept by
// clipping, and starts inside are answered by a point test first. Overlaps
// run an exact distance test after the broad phase's (fattened) boxes.
// Colliders of objects marked for destruction are never reported.
#include <cstdint>

#include "engine/core/Math.h"
#include "engine/physics/RaycastHit2D.h"

class b2World;

namespace eng {

class Collider;

class PhysicsQueries {
public:
    explicit PhysicsQueries(b2World& world) : world_(world) {}

    RaycastHit2D raycast(Vec2 origin, Vec2 direction, float distance, int32_t mask, bool startInColliders);
    int overlapCircle(Vec2 center, float radius, int32_t mask, Collider** results, int capacity);
    Collider* overlapPoint(Vec2 point, int32_t mask);

    // Whether a query may report `c` (on the mask, not being destroyed).
    static bool reportable(const Collider* c, int32_t mask);
    // The collider's mark of the last query that reported it.
    static uint32_t& stampOf(Collider& c);

private:
    b2World& world_;
    uint32_t stamp_ = 0;  // per query, to report multi-fixture colliders once
};

}  // namespace eng
