#pragma once
// Ray casts against the colliders of one light's circle overlap alone.
//
// A ray that starts at the light and is no longer than its radius cannot leave
// the light's circle, so only colliders that overlap the circle can stop it.
// Build() copies those colliders' shapes once per update; Raycast() then
// answers like PhysicsWorld::raycast without walking the physics world for
// every ray.
//
// The copies are the physics layer's own pieces (ShapePieces, in each body's
// frame) and are tested with the physics engine's own arithmetic, so a ray
// gets the same collider at the same fraction, to the bit, as a world ray
// cast for shapes at rest. (Only a tie between two colliders at exactly the
// same fraction may go the other way: the world's pick depends on its tree.)
//
// Shapes are found per ray through angular bins around the light, each bin
// listing its shapes from near to far, so a ray stops looking once the next
// shape lies beyond its best hit.
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/core/Math.h"
#include "engine/physics/RaycastHit2D.h"

namespace eng {
class Collider;
class PhysicsWorld;
class PolygonCollider2D;
} // namespace eng

namespace Light2D {

class OverlapRaycaster {
public:
    // Copies the shapes of `colliders` as they are now, for rays from
    // `origin` of at most `reach`. False when some collider has a shape this
    // caster does not know (or the physics world lets rays ignore what they
    // start in): then only world ray casts give the right answer.
    bool Build(eng::PhysicsWorld& physics, eng::Vec2 origin, float reach, int32_t layerMask,
               eng::Collider* const* colliders, int count);

    // Whether Raycast() answers this ray (from the built origin, within the reach).
    bool Covers(eng::Vec2 origin, float distance) const;
    // PhysicsWorld::raycast for a ray that Covers().
    eng::RaycastHit2D Raycast(eng::Vec2 origin, eng::Vec2 direction, float distance) const;

    int shapeCount() const { return static_cast<int>(shapes_.size()); }

private:
    static constexpr int kBins = 64;

    // A body's placement: position and the rotation's cosine and sine.
    struct Frame {
        eng::Vec2 p;
        float c = 1, s = 0;
    };
    // A vertex of a piece (or an edge's start) and the outward unit normal of
    // the side that starts there (an edge's right-hand normal), body frame.
    struct Corner {
        eng::Vec2 v, n;
    };
    struct Piece {
        int first, count;
    };
    struct Edge {
        eng::Vec2 v1, v2, n;
    };
    struct Circle {
        eng::Vec2 c; // world
        float r;
    };
    struct Shape {
        eng::Collider* collider;
        Frame frame;
        eng::Vec2 center; // world bounding circle, padded
        float radius;
        float nearest; // distance from the origin to the bounding circle
        int firstPiece, pieceCount;
        int firstEdge, edgeCount;
        int firstCircle, circleCount;
    };
    // The pieces of one polygon path, kept while its outline stays the same.
    struct CachedPath {
        std::vector<eng::Vec2> cleaned;
        std::vector<std::vector<eng::Vec2>> pieces;
    };

    bool addCollider(eng::Collider& c);
    void addPolygon(eng::PolygonCollider2D& c, const eng::Affine2& map);
    void addBox(const eng::Affine2& map, eng::Vec2 center, eng::Vec2 size);
    void addCircle(const Frame& f, const eng::Affine2& map, eng::Vec2 center, float radius);
    void addPiece(const std::vector<eng::Vec2>& ccw);
    void finishShape(Shape& s);
    void buildBins();
    static int binOf(eng::Vec2 direction);
    // Whether shape `s` is hit no farther than *best (a fraction of the ray,
    // 1 at first); updates it. A later shape at the same fraction wins.
    bool hitShape(const Shape& s, eng::Vec2 p1, eng::Vec2 p2, float* best, eng::Vec2* normal) const;

    eng::Vec2 origin_;
    float reach_ = 0;
    eng::Collider* inside_ = nullptr; // what every ray hits at its start
    std::vector<Shape> shapes_;
    std::vector<Corner> corners_;
    std::vector<Piece> pieces_;
    std::vector<Edge> edges_;
    std::vector<Circle> circles_;
    std::vector<eng::Vec2> scratch_, cleaned_; // one outline on its way in
    std::vector<int> order_;                   // shape indices, nearest first
    std::vector<int> around_;                  // shapes whose bounding circle holds the origin: in every bin
    int binStart_[kBins + 1] = {};
    std::vector<int> binShapes_;
    std::vector<int> binFrom_, binSpan_; // per shape: first bin and bin count (0 = around)
    std::unordered_map<uint64_t, CachedPath> paths_; // by collider id and path index
};

} // namespace Light2D
