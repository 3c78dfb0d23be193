#pragma once
// Rays at the points where the outlines of two colliders in reach cross.
// Where colliders overlap (a girl standing behind a shelter, seen from the
// side), the edge of what the light sees may be such a crossing rather than a
// corner of either; without rays there, a collider poking out of another
// between two fan rays would go unseen.
//
// Outlines are read like the corner rays read them: box corners, circle
// bounds, the cached points of polygons and edge chains. Capsules and other
// shapes add none.
#include <vector>

#include "engine/core/Math.h"

namespace eng {
class Collider;
}

namespace Light2D {

class Light2DRaycast;

class OutlineCrossings {
public:
    // Corner rays (through `raycast`) at every crossing within reach.
    void Raycast(Light2DRaycast& raycast, eng::Collider* const* colliders, int count);
    // Crossings found by the last Raycast (for tests).
    int crossingCount() const { return crossings_; }

private:
    struct Segment {
        eng::Vec2 a, b;
    };
    struct Circle {
        eng::Vec2 c;
        float r;
    };
    struct Outline {
        int firstSegment, segmentCount;
        int firstCircle, circleCount;
        eng::Vec2 lo, hi;  // world bounds
    };
    void collect(eng::Collider& c);
    void addLoop(int first, int n);
    void crossPair(const Outline& p, const Outline& q);
    void at(eng::Vec2 point);

    Light2DRaycast* raycast_ = nullptr;
    std::vector<Outline> outlines_;
    std::vector<Segment> segments_;
    std::vector<Circle> circles_;
    std::vector<eng::Vec2> points_;  // world points of one outline
    std::vector<int> order_;         // outlines by the left side of their bounds
    int crossings_ = 0;
};

}  // namespace Light2D
