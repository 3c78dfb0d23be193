#pragma once
// Ray casts against the colliders of one light's circle overlap alone.
//
// A ray that starts at the light and is no longer than its radius cannot leave
// the light's circle, so only colliders that overlap the circle can stop it.
// Build() copies those colliders' shapes once per update; Raycast() then
// answers like PhysicsWorld::raycast without walking the physics world for
// every ray.
//
// The copies are the physics layer's own pieces (ShapeCopy, in each body's
// frame) and are tested with the physics engine's own arithmetic, so a ray
// gets the same collider at the same fraction, to the bit, as a world ray
// cast, for shapes at rest or only moved since their physics shapes were
// made. (A tie between two colliders at exactly the same fraction may go the
// other way: the world's pick depends on its tree.)
//
// Shapes are found per ray through angular bins around the light, each bin
// listing its shapes from near to far, so a ray stops looking once the next
// shape lies beyond its best hit.
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/core/Math.h"
#include "engine/physics/RaycastHit2D.h"
#include "game/light/ShapeCopy.h"

namespace eng {
class Collider;
class PhysicsWorld;
}  // namespace eng

namespace Light2D {

class OverlapRaycaster {
public:
    // Copies the shapes of `colliders` as they are now, for rays from
    // `origin` of at most `reach`. False when some collider has a shape this
    // caster does not know (or the physics world lets rays ignore what they
    // start in): then only world ray casts give the right answer.
    bool Build(eng::PhysicsWorld& physics, eng::Vec2 origin, float reach, int32_t layerMask,
               eng::Collider* const* colliders, int count);

    // Whether Raycast() answers this ray (from the built origin, within the
    // reach; rays to crossing points reach a hair past the circle).
    bool Covers(eng::Vec2 origin, float distance) const {
        return origin == origin_ && distance <= reach_ * (1 + 2e-4f) + 1e-5f;
    }
    // PhysicsWorld::raycast for a ray that Covers().
    eng::RaycastHit2D Raycast(eng::Vec2 origin, eng::Vec2 direction, float distance) const;

    int shapeCount() const { return static_cast<int>(shapes_.size()); }

private:
    static constexpr int kBins = 256;

    using Frame = ShapeCopy::Frame;
    using Corner = ShapeCopy::Corner;
    using Piece = ShapeCopy::Piece;
    using Edge = ShapeCopy::Edge;
    using Circle = ShapeCopy::Circle;
    // A copy placed for this build: what depends on where the rays start.
    struct Shape {
        eng::Collider* collider;
        Frame frame;
        eng::Vec2 origin;  // the rays' start in the body's frame
        eng::Vec2 center;  // world bounding circle, padded
        float radius;
        float nearest;         // distance from the origin to the bounding circle
        int binFrom, binSpan;  // the bins of the directions it covers; span 0: every bin
        int firstPiece, pieceCount;
        int firstEdge, edgeCount;
        int firstCircle, circleCount;
    };

    bool addCollider(eng::Collider& c);
    // The bins of the directions in which the copy lies, seen from the origin.
    void spanOf(Shape& s, const ShapeCopy& k) const;
    void buildBins();
    static int binOf(eng::Vec2 direction);
    // Whether shape `s` is hit no farther than *best (a fraction of the ray,
    // 1 at first); updates it. A later shape at the same fraction wins.
    bool hitShape(const Shape& s, eng::Vec2 p1, eng::Vec2 p2, float* best, eng::Vec2* normal) const;

    eng::Vec2 origin_;
    float reach_ = 0;
    eng::Collider* inside_ = nullptr;  // what every ray hits at its start
    std::vector<Shape> shapes_;
    std::vector<Corner> corners_;
    std::vector<Piece> pieces_;
    std::vector<Edge> edges_;
    std::vector<Circle> circles_;
    std::vector<int> order_;   // shape indices, nearest first
    std::vector<int> around_;  // shapes seen in every direction: tested by every ray
    int binStart_[kBins + 1] = {};
    std::vector<int> binShapes_;
    std::unordered_map<int, ShapeCopy> copies_;  // by collider instance id
    unsigned builds_ = 0;
};

}  // namespace Light2D
