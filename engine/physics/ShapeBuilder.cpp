#include "engine/physics/ShapeBuilder.h"

#include <algorithm>
#include <cmath>

#include <box2d/b2_settings.h>

namespace eng {

namespace {

bool finite(Vec2 p) { return std::isfinite(p.x) && std::isfinite(p.y); }

b2Vec2 toB2(Vec2 p) { return {p.x, p.y}; }

// Twice the signed area of (o, a, b): > 0 when counter-clockwise.
float turn(Vec2 o, Vec2 a, Vec2 b) { return Vec2::cross(a - o, b - o); }

bool convex(const std::vector<Vec2>& ccw) {
    size_t n = ccw.size();
    for (size_t i = 0; i < n; ++i) {
        if (turn(ccw[i], ccw[(i + 1) % n], ccw[(i + 2) % n]) < -1e-7f) return false;
    }
    return true;
}

bool inTriangle(Vec2 p, Vec2 a, Vec2 b, Vec2 c) {
    // Inclusive: a vertex on the diagonal blocks the ear.
    return turn(a, b, p) >= 0 && turn(b, c, p) >= 0 && turn(c, a, p) >= 0;
}

// Joins two counter-clockwise convex pieces that share an edge, when the
// result is still convex and small enough.
bool tryMerge(const std::vector<Vec2>& p, const std::vector<Vec2>& q, int maxVertices, std::vector<Vec2>& out) {
    size_t np = p.size(), nq = q.size();
    if (static_cast<int>(np + nq - 2) > maxVertices) return false;
    for (size_t i = 0; i < np; ++i) {
        Vec2 a = p[i], b = p[(i + 1) % np];
        for (size_t j = 0; j < nq; ++j) {
            if (!(q[j] == b && q[(j + 1) % nq] == a)) continue;
            out.clear();
            for (size_t k = 0; k < np; ++k) out.push_back(p[(i + 1 + k) % np]); // b ... a
            for (size_t k = 2; k < nq; ++k) out.push_back(q[(j + k) % nq]);     // after a, before b
            return convex(out);
        }
    }
    return false;
}

} // namespace

float ShapeBuilder::signedArea(const std::vector<Vec2>& poly) {
    double a = 0;
    for (size_t i = 0, n = poly.size(); i < n; ++i) a += Vec2::cross(poly[i], poly[(i + 1) % n]);
    return static_cast<float>(a * 0.5);
}

std::vector<Vec2> ShapeBuilder::convexHull(std::vector<Vec2> pts) {
    std::sort(pts.begin(), pts.end(), [](Vec2 a, Vec2 b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
    std::vector<Vec2> welded;
    for (Vec2 p : pts) {
        bool dup = false;
        for (Vec2 q : welded) dup = dup || (p - q).sqrLength() < kWeld * kWeld;
        if (!dup) welded.push_back(p);
    }
    if (welded.size() < 3) return welded;
    // Monotone chain.
    std::vector<Vec2> h(2 * welded.size());
    size_t k = 0;
    for (Vec2 p : welded) {
        while (k >= 2 && turn(h[k - 2], h[k - 1], p) <= 0) --k;
        h[k++] = p;
    }
    for (size_t i = welded.size() - 1, lower = k + 1; i-- > 0;) {
        Vec2 p = welded[i];
        while (k >= lower && turn(h[k - 2], h[k - 1], p) <= 0) --k;
        h[k++] = p;
    }
    h.resize(k - 1);
    return h;
}

std::vector<Vec2> ShapeBuilder::clean(const std::vector<Vec2>& points, bool closed) {
    std::vector<Vec2> out;
    for (Vec2 p : points) {
        if (out.empty() || (p - out.back()).sqrLength() >= kWeld * kWeld) out.push_back(p);
    }
    if (!closed) return out;
    while (out.size() > 1 && (out.front() - out.back()).sqrLength() < kWeld * kWeld) out.pop_back();
    // A middle point that lies on the line of its neighbours adds nothing (and
    // a zero-width spike is no area at all).
    bool removed = true;
    while (removed && out.size() >= 3) {
        removed = false;
        for (size_t i = 0; i < out.size() && out.size() >= 3; ++i) {
            Vec2 prev = out[(i + out.size() - 1) % out.size()], next = out[(i + 1) % out.size()];
            float base = (next - prev).length();
            float off = std::fabs(turn(prev, out[i], next));
            if (off <= 1e-5f * std::max(base, 1e-3f)) {
                out.erase(out.begin() + static_cast<long>(i));
                removed = true;
                --i;
            }
        }
    }
    return out;
}

bool ShapeBuilder::decompose(const std::vector<Vec2>& ccw, int maxVertices, std::vector<std::vector<Vec2>>& out) {
    std::vector<std::vector<Vec2>> pieces;
    std::vector<Vec2> ring = ccw;
    // Ear clipping.
    while (ring.size() > 3) {
        size_t n = ring.size();
        bool clipped = false;
        for (size_t i = 0; i < n && !clipped; ++i) {
            Vec2 a = ring[(i + n - 1) % n], b = ring[i], c = ring[(i + 1) % n];
            if (turn(a, b, c) <= 0) continue; // reflex
            bool blocked = false;
            for (size_t j = 0; j < n && !blocked; ++j) {
                Vec2 p = ring[j];
                if (p == a || p == b || p == c) continue;
                blocked = inTriangle(p, a, b, c);
            }
            if (blocked) continue;
            pieces.push_back({a, b, c});
            ring.erase(ring.begin() + static_cast<long>(i));
            clipped = true;
        }
        if (!clipped) return false; // self-intersecting outline
    }
    if (ring.size() == 3) pieces.push_back(ring);
    // Merge neighbouring triangles back into convex pieces (fewer fixtures, fewer slivers).
    std::vector<Vec2> merged;
    for (bool again = true; again;) {
        again = false;
        for (size_t i = 0; i < pieces.size() && !again; ++i) {
            for (size_t j = i + 1; j < pieces.size() && !again; ++j) {
                if (tryMerge(pieces[i], pieces[j], maxVertices, merged)) {
                    pieces[i] = merged;
                    pieces.erase(pieces.begin() + static_cast<long>(j));
                    again = true;
                }
            }
        }
    }
    for (auto& p : pieces) out.push_back(std::move(p));
    return true;
}

float ShapeBuilder::scaleOfMap() const {
    float sx = std::sqrt(map_.a * map_.a + map_.b * map_.b);
    float sy = std::sqrt(map_.c * map_.c + map_.d * map_.d);
    return std::max(sx, sy);
}

void ShapeBuilder::addConvex(const std::vector<Vec2>& pts) {
    std::vector<Vec2> hull = convexHull(pts);
    if (hull.size() < 3 || signedArea(hull) < kMinArea) {
        ++rejected_;
        return;
    }
    if (hull.size() > static_cast<size_t>(b2_maxPolygonVertices)) {
        // Fan of pieces sharing the first vertex.
        for (size_t i = 1; i + 1 < hull.size(); i += b2_maxPolygonVertices - 2) {
            std::vector<Vec2> piece{hull[0]};
            for (size_t k = i; k < hull.size() && piece.size() < static_cast<size_t>(b2_maxPolygonVertices); ++k)
                piece.push_back(hull[k]);
            addConvex(piece);
        }
        return;
    }
    b2Vec2 v[b2_maxPolygonVertices];
    for (size_t i = 0; i < hull.size(); ++i) v[i] = toB2(hull[i]);
    b2PolygonShape shape;
    shape.Set(v, static_cast<int32>(hull.size()));
    polygons_.push_back(shape);
}

void ShapeBuilder::addBox(Vec2 center, Vec2 size, float degrees) {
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
    float r = std::fabs(radius) * scaleOfMap();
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
    if (outline.empty()) return; // not set yet: nothing to reject
    std::vector<Vec2> pts;
    pts.reserve(outline.size());
    for (Vec2 p : outline) {
        Vec2 q = map_.applyDir(p);
        if (!finite(q)) {
            ++rejected_;
            return;
        }
        pts.push_back(q);
    }
    pts = clean(pts, true);
    if (pts.size() < 3) {
        ++rejected_;
        return;
    }
    float area = signedArea(pts);
    if (std::fabs(area) >= kMinArea) {
        if (area < 0) std::reverse(pts.begin(), pts.end());
        if (convex(pts)) {
            addConvex(pts);
            return;
        }
        std::vector<std::vector<Vec2>> pieces;
        if (decompose(pts, b2_maxPolygonVertices, pieces)) {
            for (auto& p : pieces) addConvex(p);
            return;
        }
    }
    // The outline crosses itself (its parts may even cancel out): its hull is
    // the closest defined shape.
    ++rejected_;
    addConvex(pts);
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
    for (size_t i = 0; i + 1 < pts.size(); ++i) {
        b2EdgeShape e;
        e.SetTwoSided(toB2(pts[i]), toB2(pts[i + 1]));
        edges_.push_back(e);
    }
}

} // namespace eng
