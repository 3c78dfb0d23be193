/*
 * Keeps a collider's shape as convex pieces, edges and circles that rays can be tested against.
 * Update() is the entry: it compares the transform and the remembered shape inputs with the
 * collider's present ones, then keeps the copy, moves it or has make() build it anew. Scale and
 * shear are worked into the stored geometry, while rotation and position stay in the frame, so a
 * plain move costs only place(). Every build or move ends in place(), which derives the world
 * vertices, circle centres and bounding circle from the frame.
 */
#include "game/light/ShapeCopy.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CapsuleCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/EdgeCollider2D.h"
#include "engine/physics/OutlinePieces.h"
#include "engine/physics/PolygonCollider2D.h"

namespace Light2D {

using eng::Vec2;

namespace {

bool isFinite(Vec2 p) { return std::isfinite(p.x) && std::isfinite(p.y); }

// Unit length the physics engine's way: too short a vector stays as it is.
Vec2 unit(Vec2 v) {
    float length = std::sqrt(v.x * v.x + v.y * v.y);
    if (length < FLT_EPSILON) return v;
    float inv = 1.0f / length;
    return {v.x * inv, v.y * inv};
}

}  // namespace

// Compares the collider's present inputs with those make() stored, not the geometry derived from
// them. Both sides must therefore pack values alike, such as a circle's radius in a_.x with 0
// beside it.
bool ShapeCopy::sameShape(eng::Collider& c) const {
    // Made by a dynamic cast, so the static ones below are safe.
    if (!known_) return false;
    auto same = [](const std::vector<Vec2>& a, const std::vector<Vec2>& b) { return a == b; };
    switch (c.shapeKind()) {
        case eng::ColliderShape::Box: {
            auto& box = static_cast<eng::BoxCollider2D&>(c);
            return a_ == box.size() && b_ == box.offset();
        }
        case eng::ColliderShape::Circle: {
            auto& circle = static_cast<eng::CircleCollider2D&>(c);
            return a_ == Vec2{circle.radius(), 0} && b_ == circle.offset();
        }
        case eng::ColliderShape::Capsule: {
            auto& cap = static_cast<eng::CapsuleCollider2D&>(c);
            return a_ == cap.size() && b_ == cap.offset() && direction_ == static_cast<int>(cap.direction());
        }
        case eng::ColliderShape::Polygon: {
            auto& poly = static_cast<eng::PolygonCollider2D&>(c);
            // The path counts must match before given_ is indexed by the collider's path number.
            if (!(b_ == poly.offset()) || given_.size() != poly.pathCount()) return false;
            for (size_t i = 0; i < poly.pathCount(); ++i) {
                if (!same(given_[i], poly.path(i))) return false;
            }
            return true;
        }
        case eng::ColliderShape::EdgeChain: {
            auto& edge = static_cast<eng::EdgeCollider2D&>(c);
            return b_ == edge.offset() && given_.size() == 1 && same(given_[0], edge.points());
        }
        case eng::ColliderShape::Other:
            break;
    }
    return false;
}

// False means the shape could not be modelled. True does not promise geometry: a degenerate or
// non-finite shape is known yet leaves the lists empty, which OverlapRaycaster checks for itself.
bool ShapeCopy::Update(eng::Collider& c) {
    uint32_t version = c.object().transformVersion();
    // The version tells only of the transform, so the shape's own inputs are compared as well.
    if (version_ == version && sameShape(c)) return true;
    const eng::Affine2& m = c.object().localToWorld();
    version_ = version;
    // Rotation, scale or shear changes these four numbers and needs a full make(). A move from (0,
    // 0) to (5, 0) does not: with no rotation, a corner stored at (1, 1) just goes to (6, 1).
    if (m.a == linear_[0] && m.b == linear_[1] && m.c == linear_[2] && m.d == linear_[3] && sameShape(c)) {
        // Only moved (a stage scrolls): the body's shapes stay as they are.
        frame.p = {m.tx, m.ty};
        place();
        return true;
    }
    make(c);
    return known_;
}

void ShapeCopy::make(eng::Collider& c) {
    // Stays false unless a case below recognises the collider, so a failed build is never taken
    // for a match by sameShape().
    known_ = false;
    corners.clear();
    pieces.clear();
    edges.clear();
    circles.clear();
    circleCenters_.clear();
    a_ = b_ = {};
    // Bodies carry position and rotation; scale and shear go into the shapes.
    const eng::Affine2& m = c.object().localToWorld();
    linear_[0] = m.a;
    linear_[1] = m.b;
    linear_[2] = m.c;
    linear_[3] = m.d;
    // The rotation is read off the transformed x axis and then undone in map, leaving scale, shear
    // and any mirroring. With a = 0 and b = 2 the angle is 90 degrees, and map sends the x axis to
    // (2, 0).
    float angle = std::atan2(m.b, m.a);
    eng::Affine2 map =
        eng::Affine2::trs({0, 0}, -angle * eng::kRad2Deg, {1, 1}) * eng::Affine2{m.a, m.b, m.c, m.d, 0, 0};
    map.tx = map.ty = 0;
    frame = {{m.tx, m.ty}, std::cos(angle), std::sin(angle)};
    switch (c.shapeKind()) {
        case eng::ColliderShape::Box: {
            auto* box = dynamic_cast<eng::BoxCollider2D*>(&c);
            if (!box) break;
            known_ = true;
            a_ = box->size();
            b_ = box->offset();
            addBox(map, box->offset(), box->size());
            break;
        }
        case eng::ColliderShape::Circle: {
            auto* circle = dynamic_cast<eng::CircleCollider2D*>(&c);
            if (!circle) break;
            known_ = true;
            a_ = {circle->radius(), 0};
            b_ = circle->offset();
            addCircle(map, circle->offset(), circle->radius());
            break;
        }
        case eng::ColliderShape::Capsule: {
            auto* cap = dynamic_cast<eng::CapsuleCollider2D*>(&c);
            if (!cap) break;
            known_ = true;
            a_ = cap->size();
            b_ = cap->offset();
            direction_ = static_cast<int>(cap->direction());
            // A box between two caps, or one circle when it is no longer than wide.
            bool vertical = cap->direction() == eng::CapsuleDirection::Vertical;
            // A vertical capsule of size (2, 6) has across 2 and straight 4: a 2 by 4 box with
            // circles of radius 1 at 2 above and below the offset. Size (4, 3) has straight -1 and
            // becomes one circle of radius 2.
            Vec2 size = cap->size(), o = cap->offset();
            float across = std::fabs(vertical ? size.x : size.y);
            float along = std::fabs(vertical ? size.y : size.x);
            Vec2 axis = vertical ? Vec2{0, 1} : Vec2{1, 0};
            float straight = along - across;
            if (!(straight > 0)) {
                addCircle(map, o, across * 0.5f);
                break;
            }
            addBox(map, o, vertical ? Vec2{across, straight} : Vec2{straight, across});
            addCircle(map, o + axis * (straight * 0.5f), across * 0.5f);
            addCircle(map, o - axis * (straight * 0.5f), across * 0.5f);
            break;
        }
        case eng::ColliderShape::Polygon: {
            auto* poly = dynamic_cast<eng::PolygonCollider2D*>(&c);
            if (!poly) break;
            known_ = true;
            b_ = poly->offset();
            given_.resize(poly->pathCount());
            // Paths are kept as the collider gives them, without offset or map, so that
            // sameShape() can compare them directly.
            for (size_t i = 0; i < poly->pathCount(); ++i) given_[i].assign(poly->path(i).begin(), poly->path(i).end());
            addPolygon(*poly, map);
            break;
        }
        case eng::ColliderShape::EdgeChain: {
            auto* edge = dynamic_cast<eng::EdgeCollider2D*>(&c);
            if (!edge) break;
            known_ = true;
            b_ = edge->offset();
            given_.resize(1);
            given_[0].assign(edge->points().begin(), edge->points().end());
            scratch_.clear();
            for (Vec2 p : edge->points()) scratch_.push_back(map.applyDir(p + edge->offset()));
            // Leaves the switch with no edges, but place() still runs.
            if (!std::all_of(scratch_.begin(), scratch_.end(), isFinite)) break;
            eng::OutlinePieces::clean(scratch_, false, cleaned_);
            // An open chain: no edge joins the last point to the first. Writing i + 1 on the left
            // keeps an empty list from wrapping the unsigned size.
            for (size_t i = 0; i + 1 < cleaned_.size(); ++i) {
                Vec2 e = cleaned_[i + 1] - cleaned_[i];
                // The last field, start, depends on where the rays begin, so OverlapRaycaster
                // fills it in for each build.
                edges.push_back({cleaned_[i], cleaned_[i + 1], unit({e.y, -e.x}), 0});
            }
            break;
        }
        case eng::ColliderShape::Other:
            break;
    }
    place();
}

void ShapeCopy::place() {
    // World vertices and the bounding circle.
    const Frame& f = frame;
    auto toWorld = [&](Vec2 v) { return Vec2{f.p.x + (f.c * v.x - f.s * v.y), f.p.y + (f.s * v.x + f.c * v.y)}; };
    world.clear();
    for (const Corner& cr : corners) world.push_back(toWorld(cr.v));
    for (const Edge& e : edges) {
        // Points shared by neighbouring edges appear twice, which does no harm to bounds or
        // directions.
        world.push_back(toWorld(e.v1));
        world.push_back(toWorld(e.v2));
    }
    // Inverted bounds let the first point set both corners. With no geometry they stay inverted
    // and the radius comes out infinite, so an empty copy must not be used.
    Vec2 lo{FLT_MAX, FLT_MAX}, hi{-FLT_MAX, -FLT_MAX};
    auto grow = [&](Vec2 p, float r) {
        lo = {std::min(lo.x, p.x - r), std::min(lo.y, p.y - r)};
        hi = {std::max(hi.x, p.x + r), std::max(hi.y, p.y + r)};
    };
    // Centres have to be placed before the bounds grow by them. circleCenters_ runs parallel to
    // circles and keeps the body-frame centres, so repeated moves do not add up rounding.
    for (size_t i = 0; i < circles.size(); ++i) {
        Vec2 c = circleCenters_[i];
        circles[i].c = {f.p.x + (f.c * c.x - f.s * c.y), f.p.y + (f.s * c.x + f.c * c.y)};
    }
    for (Vec2 p : world) grow(p, 0);
    for (const Circle& ci : circles) grow(ci.c, ci.r);
    // Half the diagonal of the bounds: a 6 by 8 box gives 5, padded to about 5.0006.
    center = (lo + hi) * 0.5f;
    // Padded so that rounding never culls a real hit.
    radius = (hi - lo).length() * 0.5f * (1 + 1e-4f) + 1e-4f;
}

void ShapeCopy::addPiece(const std::vector<Vec2>& ccw) {
    // The physics engine keeps a piece's sides starting from its rightmost
    // (then lowest) vertex; clipping in that order rounds the same way.
    size_t n = ccw.size(), start = 0;
    // For the unit square (0, 0), (1, 0), (1, 1), (0, 1) this picks (1, 0): it ties with (1, 1) on
    // x and is lower.
    for (size_t i = 1; i < n; ++i) {
        if (ccw[i].x > ccw[start].x || (ccw[i].x == ccw[start].x && ccw[i].y < ccw[start].y)) start = i;
    }
    int first = static_cast<int>(corners.size());
    for (size_t j = 0; j < n; ++j) {
        size_t i = (start + j) % n;
        // Turning a side clockwise points its normal outward only for counter-clockwise input: the
        // side (1, 0) to (1, 1) gives (1, 0). The half-plane clipping in hitShape() relies on
        // that.
        Vec2 e = ccw[(i + 1) % n] - ccw[i];
        corners.push_back({ccw[i], unit({e.y, -e.x}), 0});
    }
    pieces.push_back({first, static_cast<int>(n)});
}

void ShapeCopy::addBox(const eng::Affine2& map, Vec2 center, Vec2 size) {
    Vec2 hx = Vec2{std::fabs(size.x) * 0.5f, 0}.rotated(0);
    Vec2 hy = Vec2{0, std::fabs(size.y) * 0.5f}.rotated(0);
    scratch_.assign({center - hx - hy, center + hx - hy, center + hx + hy, center - hx + hy});
    for (Vec2& p : scratch_) {
        p = map.applyDir(p);
        if (!isFinite(p)) return;
    }
    eng::OutlinePieces::hull(scratch_, cleaned_);
    // A box squashed flat adds no piece. In a capsule the two circles still remain.
    if (cleaned_.size() < 3 || eng::OutlinePieces::signedArea(cleaned_) < eng::OutlinePieces::kMinArea) return;
    addPiece(cleaned_);
}

void ShapeCopy::addCircle(const eng::Affine2& map, Vec2 center, float radius) {
    Vec2 c = map.applyDir(center);
    // One scale factor serves both directions, so the copy stays a circle even under uneven scale.
    float r = std::fabs(radius) * eng::OutlinePieces::scaleOf(map);
    if (!isFinite(c) || !std::isfinite(r) || r <= 0) return;
    // Circles are tested in world space (placed by placeCopy).
    circleCenters_.push_back(c);
    // Only the radius is final here. place() sets the world centre, and OverlapRaycaster sets the
    // two values that depend on the ray origin.
    circles.push_back({{}, r, {}, 0});
}

void ShapeCopy::addPolygon(eng::PolygonCollider2D& c, const eng::Affine2& map) {
    std::vector<std::vector<Vec2>> pieces;
    for (size_t i = 0; i < c.pathCount(); ++i) {
        scratch_.clear();
        for (Vec2 p : c.path(i)) scratch_.push_back(map.applyDir(p + c.offset()));
        // One bad path is skipped without losing the others.
        if (!std::all_of(scratch_.begin(), scratch_.end(), isFinite)) continue;
        eng::OutlinePieces::clean(scratch_, true, cleaned_);
        pieces.clear();
        int dropped = 0;
        eng::OutlinePieces::polygon(cleaned_, pieces, dropped);
        // Each path is split by itself, and its convex pieces join the same list as the other
        // paths' pieces.
        for (const auto& piece : pieces) addPiece(piece);
    }
}

}  // namespace Light2D
