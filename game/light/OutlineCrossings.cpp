/*
 * Finds the points where outlines of different colliders cross within the light's reach and has
 * each cast as a corner. Each collider is first flattened into world-space segments or a circle
 * with a bounding box; a sweep along x then picks the pairs whose boxes overlap, and crossPair
 * solves those exactly. The points go straight into the raycaster's results, so its Init must have
 * run before and its sort must come after. The working arrays are refilled by each call and keep
 * their memory.
 */
#include "game/light/OutlineCrossings.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/EdgeCollider2D.h"
#include "engine/physics/PolygonCollider2D.h"
#include "game/light/Collider2DRaycaster.h"
#include "game/light/ColliderPointsPool.h"
#include "game/light/Light2DRaycast.h"

namespace Light2D {

using eng::Vec2;

namespace {

bool isFinite(Vec2 p) { return std::isfinite(p.x) && std::isfinite(p.y); }

// Where a + t(b - a) meets the circle, t in [0, 1]; up to two points.
int segmentCircle(Vec2 a, Vec2 b, Vec2 c, float r, Vec2 out[2]) {
    // Solves e*t*t + bb*t + cc = 0. From (-5, 0) to (5, 0) against radius 3 at the origin: e =
    // 100, bb = -100, cc = 16, root = 60, so t is 0.2 and 0.8, giving x = -3 and 3.
    Vec2 d = b - a, f = a - c;
    float e = Vec2::dot(d, d);
    // Written as a negation so that NaN is turned away along with a segment of no length, which
    // would divide by zero below.
    if (!(e > 0)) return 0;
    float bb = 2 * Vec2::dot(f, d), cc = Vec2::dot(f, f) - r * r;
    float disc = bb * bb - 4 * e * cc;
    if (disc < 0) return 0;
    float root = std::sqrt(disc);
    int n = 0;
    for (float t : {(-bb - root) / (2 * e), (-bb + root) / (2 * e)}) {
        // A line that just touches the circle has two equal roots; the second is left out.
        if (t >= 0 && t <= 1 && !(n == 1 && root == 0)) out[n++] = a + d * t;
    }
    return n;
}

}  // namespace

void OutlineCrossings::Raycast(Light2DRaycast& raycast, eng::Collider* const* colliders, int count) {
    raycast_ = &raycast;
    crossings_ = 0;
    outlines_.clear();
    segments_.clear();
    circles_.clear();
    for (int i = 0; i < count; ++i) {
        if (colliders[i]) collect(*colliders[i]);
    }
    // Sweep along x: only outlines whose bounds overlap can cross.
    order_.resize(outlines_.size());
    // Indices are sorted rather than the outlines themselves.
    for (size_t i = 0; i < order_.size(); ++i) order_[i] = static_cast<int>(i);
    std::sort(order_.begin(), order_.end(), [&](int a, int b) {
        return outlines_[static_cast<size_t>(a)].lo.x < outlines_[static_cast<size_t>(b)].lo.x;
    });
    for (size_t i = 0; i < order_.size(); ++i) {
        const Outline& p = outlines_[static_cast<size_t>(order_[i])];
        for (size_t j = i + 1; j < order_.size(); ++j) {
            const Outline& q = outlines_[static_cast<size_t>(order_[j])];
            // The order is by left edge, so once one outline starts beyond p's right edge, all
            // later ones do too. The y test below can only skip a single outline, since y is not
            // sorted.
            if (q.lo.x > p.hi.x) break;
            if (q.lo.y > p.hi.y || q.hi.y < p.lo.y) continue;
            crossPair(p, q);
        }
    }
}

void OutlineCrossings::addLoop(int first, int n) {
    // The modulo joins the last point to the first: four points give 0-1, 1-2, 2-3 and 3-0.
    for (int i = 0; i < n; ++i)
        segments_.push_back(
            {points_[static_cast<size_t>(first + i)], points_[static_cast<size_t>(first + (i + 1) % n)]});
}

void OutlineCrossings::collect(eng::Collider& c) {
    const eng::SceneObject& t = c.transform();
    // An outline holds ranges into the shared arrays, not its own pieces. The starts are taken
    // now, and the counts follow from how far the arrays have grown after the switch.
    Outline o{static_cast<int>(segments_.size()),
              0,
              static_cast<int>(circles_.size()),
              0,
              {FLT_MAX, FLT_MAX},
              {-FLT_MAX, -FLT_MAX}};
    points_.clear();
    ColliderPointsPool& pool = Collider2DRaycaster::pointsPool();
    switch (c.shapeKind()) {
        case eng::ColliderShape::Box:
            if (auto* box = dynamic_cast<eng::BoxCollider2D*>(&c)) {
                Vec2 h = box->size() * 0.5f, f = box->offset();
                // The corners go round the box in order, as addLoop joins neighbours; another
                // order would produce diagonals.
                for (Vec2 p : {Vec2{f.x - h.x, f.y + h.y}, Vec2{f.x + h.x, f.y + h.y}, Vec2{f.x + h.x, f.y - h.y},
                               Vec2{f.x - h.x, f.y - h.y}})
                    points_.push_back(t.transformPoint(p));
                addLoop(0, 4);
            }
            break;
        case eng::ColliderShape::Circle:
            if (auto* circle = dynamic_cast<eng::CircleCollider2D*>(&c)) {
                // The centre and radius come from the collider's bounds and are used without a
                // transform, unlike the points of the other shapes.
                eng::Bounds2D b = circle->bounds();
                if (b.size.x > 0 && isFinite(b.center)) circles_.push_back({b.center, b.size.x * 0.5f});
            }
            break;
        case eng::ColliderShape::Polygon:
            if (auto* poly = dynamic_cast<eng::PolygonCollider2D*>(&c)) {
                // The offset is added before the transform, so it turns and scales with the
                // object.
                for (Vec2 p : pool.Get(*poly)) points_.push_back(t.transformPoint(p + c.offset()));
                if (points_.size() >= 3) addLoop(0, static_cast<int>(points_.size()));
            }
            break;
        case eng::ColliderShape::EdgeChain:
            if (auto* edge = dynamic_cast<eng::EdgeCollider2D*>(&c)) {
                for (Vec2 p : pool.Get(*edge)) points_.push_back(t.transformPoint(p + c.offset()));
                // A chain stays open, so n points give n - 1 segments. Writing i + 1 < size also
                // copes with an empty list, where size - 1 would wrap round.
                for (size_t i = 0; i + 1 < points_.size(); ++i) segments_.push_back({points_[i], points_[i + 1]});
            }
            break;
        case eng::ColliderShape::Capsule:
        case eng::ColliderShape::Other:
            break;
    }
    o.segmentCount = static_cast<int>(segments_.size()) - o.firstSegment;
    o.circleCount = static_cast<int>(circles_.size()) - o.firstCircle;
    auto grow = [&](Vec2 p, float r) {
        o.lo = {std::min(o.lo.x, p.x - r), std::min(o.lo.y, p.y - r)};
        o.hi = {std::max(o.hi.x, p.x + r), std::max(o.hi.y, p.y + r)};
    };
    for (Vec2 p : points_) grow(p, 0);
    for (int i = 0; i < o.circleCount; ++i)
        grow(circles_[static_cast<size_t>(o.firstCircle + i)].c, circles_[static_cast<size_t>(o.firstCircle + i)].r);
    // A collider that left no pieces, such as a capsule or a polygon of two points, is dropped
    // here, and so is one with infinite bounds.
    if (o.segmentCount + o.circleCount > 0 && isFinite(o.lo) && isFinite(o.hi)) outlines_.push_back(o);
}

void OutlineCrossings::crossPair(const Outline& p, const Outline& q) {
    Vec2 two[2];
    for (int i = 0; i < p.segmentCount; ++i) {
        const Segment& s = segments_[static_cast<size_t>(p.firstSegment + i)];
        Vec2 r = s.b - s.a;
        for (int j = 0; j < q.segmentCount; ++j) {
            const Segment& u = segments_[static_cast<size_t>(q.firstSegment + j)];
            Vec2 v = u.b - u.a;
            float denom = Vec2::cross(r, v);
            if (denom == 0) continue;  // parallel: no single crossing
            Vec2 w = u.a - s.a;
            // Solves s.a + r*t = u.a + v*k. For (0, 0)-(4, 0) and (1, -1)-(1, 3), denom is 16 and
            // both t and k are 0.25, which meets at (1, 0).
            float t = Vec2::cross(w, v) / denom, k = Vec2::cross(w, r) / denom;
            // Both ends count, so outlines that merely touch at a corner are reported. A crossing
            // on a shared vertex can turn up once per segment; the raycaster reuses its rays when
            // the coordinates match bit for bit.
            if (t >= 0 && t <= 1 && k >= 0 && k <= 1) at(s.a + r * t);
        }
        for (int j = 0; j < q.circleCount; ++j) {
            const Circle& c = circles_[static_cast<size_t>(q.firstCircle + j)];
            for (int n = segmentCircle(s.a, s.b, c.c, c.r, two), k = 0; k < n; ++k) at(two[k]);
        }
    }
    for (int i = 0; i < p.circleCount; ++i) {
        const Circle& c = circles_[static_cast<size_t>(p.firstCircle + i)];
        for (int j = 0; j < q.segmentCount; ++j) {
            const Segment& s = segments_[static_cast<size_t>(q.firstSegment + j)];
            for (int n = segmentCircle(s.a, s.b, c.c, c.r, two), k = 0; k < n; ++k) at(two[k]);
        }
        for (int j = 0; j < q.circleCount; ++j) {
            const Circle& e = circles_[static_cast<size_t>(q.firstCircle + j)];
            Vec2 dc = e.c - c.c;
            float d = dc.length();
            // Leaves out circles with a common centre, circles too far apart and one lying inside
            // the other. The first test also protects the division by d.
            if (!(d > 0) || d > c.r + e.r || d < std::fabs(c.r - e.r)) continue;
            // The distance from the first centre to the line through both crossings. Two circles
            // of radius 5 whose centres are 6 apart give along = 3 and h = 4.
            float along = (c.r * c.r - e.r * e.r + d * d) / (2 * d);
            // For circles that just touch, rounding can push the difference below zero; the max
            // keeps the root real, and h = 0 then yields one point.
            float h = std::sqrt(std::max(0.0f, c.r * c.r - along * along));
            Vec2 u = dc * (1 / d), across{-u.y, u.x};
            at(c.c + u * along + across * h);
            if (h > 0) at(c.c + u * along - across * h);
        }
    }
}

void OutlineCrossings::at(Vec2 point) {
    // The sweep compares whole outlines, even parts beyond the light, so crossings out of reach
    // are discarded here.
    if (!isFinite(point) || (point - raycast_->lightPosition()).length() > raycast_->lightRadius().m_WorldRadius)
        return;
    // Counts crossings within the radius, repeats included, before the raycaster applies the cone.
    ++crossings_;
    raycast_->RaycastColliderSurfacePoint(point);
}

}  // namespace Light2D
