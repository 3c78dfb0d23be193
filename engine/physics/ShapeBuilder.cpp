/*
 * Each add function maps its input into the body's frame, refuses values that are not finite, and
 * appends Box2D shapes to one of three lists. Boxes and outlines first pass through OutlinePieces
 * and then addPieces(); circles and edges are built directly. Input that gives no usable shape
 * raises rejected_ instead of reaching Box2D.
 */
#include "engine/physics/ShapeBuilder.h"

#include <algorithm>
#include <cmath>

#include <box2d/b2_settings.h>

namespace eng {

namespace {

bool finite(Vec2 p) { return std::isfinite(p.x) && std::isfinite(p.y); }

b2Vec2 toB2(Vec2 p) { return {p.x, p.y}; }

}  // namespace

static_assert(OutlinePieces::kMaxVertices == b2_maxPolygonVertices, "pieces must fit the physics engine's polygons");

float ShapeBuilder::signedArea(const std::vector<Vec2>& poly) { return OutlinePieces::signedArea(poly); }

std::vector<Vec2> ShapeBuilder::convexHull(std::vector<Vec2> pts) {
    std::vector<Vec2> out;
    OutlinePieces::hull(pts, out);
    return out;
}

std::vector<Vec2> ShapeBuilder::clean(const std::vector<Vec2>& points, bool closed) {
    std::vector<Vec2> out;
    OutlinePieces::clean(points, closed, out);
    return out;
}

bool ShapeBuilder::decompose(const std::vector<Vec2>& ccw, int maxVertices, std::vector<std::vector<Vec2>>& out) {
    // The floor of 3 comes before the cast, since a negative count would turn into a huge size_t.
    return OutlinePieces::decompose(ccw, static_cast<size_t>(std::max(maxVertices, 3)), out);
}

void ShapeBuilder::addPieces(const std::vector<std::vector<Vec2>>& pieces) {
    for (const auto& piece : pieces) {
        // The array has a fixed size and the loop below has no check, so a piece must not exceed
        // b2_maxPolygonVertices; the static_assert above ties the limit of OutlinePieces to it.
        b2Vec2 v[b2_maxPolygonVertices];
        for (size_t i = 0; i < piece.size(); ++i) v[i] = toB2(piece[i]);
        b2PolygonShape shape;
        shape.Set(v, static_cast<int32>(piece.size()));
        polygons_.push_back(shape);
    }
}

void ShapeBuilder::addConvex(const std::vector<Vec2>& pts) {
    std::vector<std::vector<Vec2>> pieces;
    rejected_ += OutlinePieces::convex(pts, pieces);
    addPieces(pieces);
}

void ShapeBuilder::addBox(Vec2 center, Vec2 size, float degrees) {
    // Half axes of the box. Size (4, 2) at 0 degrees gives hx (2, 0) and hy (0, 1), so around the
    // origin the corners are (-2, -1), (2, -1), (2, 1), (-2, 1). A negative size gives the same
    // box as a positive one.
    Vec2 hx = Vec2{std::fabs(size.x) * 0.5f, 0}.rotated(degrees);
    Vec2 hy = Vec2{0, std::fabs(size.y) * 0.5f}.rotated(degrees);
    std::vector<Vec2> corners{center - hx - hy, center + hx - hy, center + hx + hy, center - hx + hy};
    for (Vec2& p : corners) {
        p = map_.applyDir(p);
        if (!finite(p)) {
            ++rejected_;
            return;
        }
    }
    addConvex(corners);
}

void ShapeBuilder::addCircle(Vec2 center, float radius) {
    Vec2 c = map_.applyDir(center);
    // A Box2D circle has a single radius, so the map's scale is reduced to one factor: under
    // uneven scale the shape stays a circle.
    float r = std::fabs(radius) * OutlinePieces::scaleOf(map_);
    if (!finite(c) || !std::isfinite(r) || r <= 0) {
        ++rejected_;
        return;
    }
    b2CircleShape shape;
    shape.m_p = toB2(c);
    shape.m_radius = r;
    circles_.push_back(shape);
}

void ShapeBuilder::addPolygon(const std::vector<Vec2>& outline) {
    if (outline.empty()) return;  // not set yet: nothing to reject
    std::vector<Vec2> pts;
    pts.reserve(outline.size());
    for (Vec2 p : outline) {
        Vec2 q = map_.applyDir(p);
        // One bad point rejects the whole outline, counted once, rather than building a shape with
        // a corner left out.
        if (!finite(q)) {
            ++rejected_;
            return;
        }
        pts.push_back(q);
    }
    std::vector<Vec2> cleaned;
    OutlinePieces::clean(pts, true, cleaned);
    if (cleaned.size() < 3) {
        ++rejected_;
        return;
    }
    std::vector<std::vector<Vec2>> pieces;
    int dropped = 0;
    // A false result counts as one rejection, yet whatever pieces came back are still added below.
    if (!OutlinePieces::polygon(std::move(cleaned), pieces, dropped)) ++rejected_;
    rejected_ += dropped;
    addPieces(pieces);
}

void ShapeBuilder::addEdges(const std::vector<Vec2>& points) {
    if (points.empty()) return;
    std::vector<Vec2> pts;
    pts.reserve(points.size());
    for (Vec2 p : points) {
        Vec2 q = map_.applyDir(p);
        if (!finite(q)) {
            ++rejected_;
            return;
        }
        pts.push_back(q);
    }
    pts = clean(pts, false);
    if (pts.size() < 2) {
        ++rejected_;
        return;
    }
    // The chain stays open: 4 points give 3 edges, and the last point is not joined to the first.
    for (size_t i = 0; i + 1 < pts.size(); ++i) {
        b2EdgeShape e;
        e.SetTwoSided(toB2(pts[i]), toB2(pts[i + 1]));
        edges_.push_back(e);
    }
}

}  // namespace eng
