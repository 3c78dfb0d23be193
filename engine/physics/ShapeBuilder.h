#pragma once
// Turns collider outlines into Box2D shapes that Box2D accepts without
// asserting; the pieces themselves come from OutlinePieces. Box2D polygons must be convex, have 3..8 vertices that are
// not welded together and a real area; anything else aborts inside the library. So every outline is cleaned here first:
// near-duplicate points are welded, concave outlines are split into convex pieces, and pieces that stay degenerate are
// dropped (counted in rejected()).
//
// Input points are in the collider's local space; `toBody` maps them into the
// body's frame (the object's world scale and shear, its rotation removed).
#include <vector>

#include <box2d/b2_circle_shape.h>
#include <box2d/b2_edge_shape.h>
#include <box2d/b2_polygon_shape.h>

#include "engine/core/Math.h"
#include "engine/physics/OutlinePieces.h"

namespace eng {

class ShapeBuilder {
public:
    static constexpr float kWeld = OutlinePieces::kWeld;
    static constexpr float kMinArea = OutlinePieces::kMinArea;

    explicit ShapeBuilder(const Affine2& toBody) : map_(toBody) {}

    void addBox(Vec2 center, Vec2 size, float degrees = 0);
    void addCircle(Vec2 center, float radius);
    // Any simple outline, convex or not, either winding.
    void addPolygon(const std::vector<Vec2>& outline);
    // An open chain of two-sided segments.
    void addEdges(const std::vector<Vec2>& points);

    const std::vector<b2PolygonShape>& polygons() const { return polygons_; }
    const std::vector<b2CircleShape>& circles() const { return circles_; }
    const std::vector<b2EdgeShape>& edges() const { return edges_; }
    bool empty() const { return polygons_.empty() && circles_.empty() && edges_.empty(); }
    int rejected() const { return rejected_; }

    // ---- geometry, public for tests
    // Counter-clockwise hull; collinear and welded points removed.
    static std::vector<Vec2> convexHull(std::vector<Vec2> points);
    static float signedArea(const std::vector<Vec2>& poly);
    // Splits a simple counter-clockwise outline into convex pieces of at most
    // `maxVertices`. False when the outline is not simple (no ear found).
    static bool decompose(const std::vector<Vec2>& ccw, int maxVertices, std::vector<std::vector<Vec2>>& out);
    // Welds neighbours (cyclic when closed) and drops collinear middle points.
    static std::vector<Vec2> clean(const std::vector<Vec2>& points, bool closed);

private:
    void addConvex(const std::vector<Vec2>& bodyPoints);
    void addPieces(const std::vector<std::vector<Vec2>>& pieces);

    Affine2 map_;
    std::vector<b2PolygonShape> polygons_;
    std::vector<b2CircleShape> circles_;
    std::vector<b2EdgeShape> edges_;
    int rejected_ = 0;
};

}  // namespace eng
