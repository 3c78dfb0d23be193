#pragma once
// One collider's shapes as the physics layer gives them to its body: pieces,
// edges and circles in the body's frame (rotation taken out, scale and shear
// kept), made with the physics layer's OutlinePieces and the same arithmetic. Kept from update to
// update: remade when the collider's shape data or the linear part of its
// transform changes, only moved when the object just moved (a scrolling stage).
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"

namespace eng {
class Collider;
class PolygonCollider2D;
}  // namespace eng

namespace Light2D {

class ShapeCopy {
public:
    // A body's placement: position and the rotation's cosine and sine.
    struct Frame {
        eng::Vec2 p;
        float c = 1, s = 0;
    };
    // A vertex of a piece and the outward unit normal of the side that
    // starts there, body frame. `start` is dot(n, v - origin) for the rays of
    // one update; OverlapRaycaster fills it in.
    struct Corner {
        eng::Vec2 v, n;
        float start;
    };
    struct Piece {
        int first, count;  // into corners
    };
    // A two-sided segment and its right-hand unit normal, body frame.
    struct Edge {
        eng::Vec2 v1, v2, n;
        float start;  // dot(n, v1 - origin), filled in like Corner::start
    };
    struct Circle {
        eng::Vec2 c;  // world
        float r;
        eng::Vec2 s;  // origin - c, filled in per update
        float b;      // |s|^2 - r^2, likewise
    };

    // Brings the copy up to date with `c`. False when `c` is of a kind this
    // copy does not model.
    bool Update(eng::Collider& c);

    Frame frame;
    std::vector<Corner> corners;
    std::vector<Piece> pieces;
    std::vector<Edge> edges;
    std::vector<Circle> circles;
    std::vector<eng::Vec2> world;  // every piece and edge vertex in world space
    eng::Vec2 center;              // world bounding circle, padded
    float radius = 0;
    unsigned lastUse = 0;  // for the owner's pruning

private:
    bool sameShape(eng::Collider& c) const;
    void make(eng::Collider& c);
    void place();
    void addPolygon(eng::PolygonCollider2D& c, const eng::Affine2& map);
    void addBox(const eng::Affine2& map, eng::Vec2 center, eng::Vec2 size);
    void addCircle(const eng::Affine2& map, eng::Vec2 center, float radius);
    void addPiece(const std::vector<eng::Vec2>& ccw);

    uint32_t version_ = 0;                       // the object's transform version
    eng::Vec2 a_, b_;                            // size and offset, or (radius, 0) and offset
    int direction_ = 0;                          // a capsule's
    std::vector<std::vector<eng::Vec2>> given_;  // polygon paths or edge points as read
    bool known_ = false;                         // a kind this copy models
    float linear_[4] = {};                       // the transform without its translation
    std::vector<eng::Vec2> circleCenters_;       // body frame
    std::vector<eng::Vec2> scratch_, cleaned_;   // one outline on its way in
};

}  // namespace Light2D
