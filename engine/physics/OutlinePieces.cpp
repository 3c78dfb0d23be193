/*
 * Cuts an outline into convex pieces with few enough vertices for one physics shape each.
 * polygon() expects points already passed through clean(); it settles the winding, then sends a
 * convex outline straight to convex() and others through decompose() first. Each resulting piece
 * goes through convex(), which takes its hull, drops it when too small and fans it out when it has
 * too many vertices. No state is kept between calls: clean() and hull() overwrite `out`, while the
 * functions producing pieces append to it.
 */
#include "engine/physics/OutlinePieces.h"

#include <algorithm>
#include <cmath>

namespace eng {

namespace {

// Twice the signed area of (o, a, b): > 0 when counter-clockwise.
float turn(Vec2 o, Vec2 a, Vec2 b) { return Vec2::cross(a - o, b - o); }

// Inclusive: a vertex on the diagonal blocks the ear.
bool inTriangle(Vec2 p, Vec2 a, Vec2 b, Vec2 c) {
    // Works only for a counter-clockwise a, b, c, where inside means left of or on all three
    // edges; decompose() ensures this by skipping other corners first.
    return turn(a, b, p) >= 0 && turn(b, c, p) >= 0 && turn(c, a, p) >= 0;
}

// Joins two counter-clockwise convex pieces that share an edge, when the
// result is still convex and small enough.
bool tryMerge(const std::vector<Vec2>& p, const std::vector<Vec2>& q, size_t maxVertices, std::vector<Vec2>& out) {
    size_t np = p.size(), nq = q.size();
    // The two ends of the shared edge are counted in both pieces, so two triangles make 3 + 3 - 2
    // = 4 vertices.
    if (np + nq - 2 > maxVertices) return false;
    for (size_t i = 0; i < np; ++i) {
        Vec2 a = p[i], b = p[(i + 1) % np];
        for (size_t j = 0; j < nq; ++j) {
            // Both pieces run counter-clockwise, so the shared edge goes a to b in p and b to a in
            // q. Exact comparison works because decompose() copies vertices unchanged from one
            // ring.
            if (!(q[j] == b && q[(j + 1) % nq] == a)) continue;
            out.clear();
            for (size_t k = 0; k < np; ++k) out.push_back(p[(i + 1 + k) % np]);  // b ... a
            for (size_t k = 2; k < nq; ++k) out.push_back(q[(j + k) % nq]);      // after a, before b
            return OutlinePieces::isConvex(out);
        }
    }
    return false;
}

}  // namespace

void OutlinePieces::clean(const std::vector<Vec2>& points, bool closed, std::vector<Vec2>& out) {
    out.clear();
    for (Vec2 p : points) {
        // Measured from the last kept point, not the last one seen: x values 0, 0.003, 0.006 keep
        // 0 and 0.006.
        if (out.empty() || (p - out.back()).sqrLength() >= kWeld * kWeld) out.push_back(p);
    }
    if (!closed) return;
    while (out.size() > 1 && (out.front() - out.back()).sqrLength() < kWeld * kWeld) out.pop_back();
    // A middle point on the line of its neighbours adds nothing (and a
    // zero-width spike is no area at all).
    bool removed = true;
    while (removed && out.size() >= 3) {
        removed = false;
        for (size_t i = 0; i < out.size() && out.size() >= 3; ++i) {
            Vec2 prev = out[(i + out.size() - 1) % out.size()], next = out[(i + 1) % out.size()];
            float base = (next - prev).length();
            float off = std::fabs(turn(prev, out[i], next));
            // `off` is base times the point's distance from the line, so this drops points within
            // about 1e-5 units of it. The floor on base covers a spike whose neighbours coincide,
            // where both values are zero.
            if (off <= 1e-5f * std::max(base, 1e-3f)) {
                out.erase(out.begin() + static_cast<long>(i));
                removed = true;
                // Looks again at this index, which now holds the next point. At i = 0 the unsigned
                // value wraps and the loop's ++i brings it back to 0.
                --i;
            }
        }
    }
}

float OutlinePieces::signedArea(const std::vector<Vec2>& poly) {
    double a = 0;
    for (size_t i = 0, n = poly.size(); i < n; ++i) a += Vec2::cross(poly[i], poly[(i + 1) % n]);
    return static_cast<float>(a * 0.5);
}

bool OutlinePieces::isConvex(const std::vector<Vec2>& ccw) {
    size_t n = ccw.size();
    for (size_t i = 0; i < n; ++i) {
        // The small tolerance lets straight corners, and rounding in nearly straight ones, pass as
        // convex.
        if (turn(ccw[i], ccw[(i + 1) % n], ccw[(i + 2) % n]) < -1e-7f) return false;
    }
    return true;
}

void OutlinePieces::hull(std::vector<Vec2>& pts, std::vector<Vec2>& out) {
    std::sort(pts.begin(), pts.end(), [](Vec2 a, Vec2 b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
    size_t w = 0;
    for (size_t i = 0; i < pts.size(); ++i) {
        bool dup = false;
        // Compares with every kept point, because sorting by x can put other points between two
        // close ones: (0, 0), (0.001, 5), (0.002, 0.001).
        for (size_t j = 0; j < w; ++j) dup = dup || (pts[i] - pts[j]).sqrLength() < kWeld * kWeld;
        if (!dup) pts[w++] = pts[i];
    }
    pts.resize(w);
    out.clear();
    if (w < 3) {
        out.insert(out.end(), pts.begin(), pts.end());
        return;
    }
    // Monotone chain.
    out.resize(2 * w);
    // `k` is the number of points on the chain so far; popping on a turn of zero as well removes
    // collinear points.
    size_t k = 0;
    for (Vec2 p : pts) {
        while (k >= 2 && turn(out[k - 2], out[k - 1], p) <= 0) --k;
        out[k++] = p;
    }
    // The upper side runs back from right to left. `lower` stops it from popping the finished
    // lower side.
    for (size_t i = w - 1, lower = k + 1; i-- > 0;) {
        Vec2 p = pts[i];
        while (k >= lower && turn(out[k - 2], out[k - 1], p) <= 0) --k;
        out[k++] = p;
    }
    // The chain ends on its starting point again, so that last copy goes. Wholly collinear input
    // leaves two points, which convex() then rejects.
    out.resize(k - 1);
}

bool OutlinePieces::decompose(const std::vector<Vec2>& ccw, size_t maxVertices, std::vector<std::vector<Vec2>>& out) {
    std::vector<std::vector<Vec2>> pieces;
    std::vector<Vec2> ring = ccw;
    // Ear clipping.
    while (ring.size() > 3) {
        size_t n = ring.size();
        bool clipped = false;
        for (size_t i = 0; i < n && !clipped; ++i) {
            Vec2 a = ring[(i + n - 1) % n], b = ring[i], c = ring[(i + 1) % n];
            if (turn(a, b, c) <= 0) continue;  // reflex
            bool blocked = false;
            for (size_t j = 0; j < n && !blocked; ++j) {
                Vec2 p = ring[j];
                // Compared by value, so another vertex at the same place as a corner does not
                // block the ear.
                if (p == a || p == b || p == c) continue;
                blocked = inTriangle(p, a, b, c);
            }
            if (blocked) continue;
            pieces.push_back({a, b, c});
            ring.erase(ring.begin() + static_cast<long>(i));
            clipped = true;
        }
        if (!clipped) return false;  // the outline crosses itself
    }
    if (ring.size() == 3) pieces.push_back(ring);
    // Neighbouring ears back into convex pieces (fewer fixtures, fewer slivers).
    std::vector<Vec2> merged;
    // Scans afresh after each merge, since the grown piece may now fit one that was refused
    // before. Each merge removes a piece, so this ends.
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
    // Pieces reach `out` only here, so a failed split leaves it untouched and polygon() can add
    // the hull instead.
    for (auto& p : pieces) out.push_back(std::move(p));
    return true;
}

int OutlinePieces::convex(const std::vector<Vec2>& points, std::vector<std::vector<Vec2>>& out) {
    std::vector<Vec2> pts = points, h;
    hull(pts, h);
    if (h.size() < 3 || signedArea(h) < kMinArea) return 1;
    if (h.size() <= kMaxVertices) {
        out.push_back(std::move(h));
        return 0;
    }
    // A fan of pieces sharing the first vertex.
    int dropped = 0;
    // Steps by 6 so neighbours share an edge from h[0]: ten vertices give h[0] with h[1] to h[7],
    // then h[0] with h[7] to h[9]. The recursion stops there, as no piece exceeds the limit.
    for (size_t i = 1; i + 1 < h.size(); i += kMaxVertices - 2) {
        std::vector<Vec2> piece{h[0]};
        for (size_t k = i; k < h.size() && piece.size() < kMaxVertices; ++k) piece.push_back(h[k]);
        dropped += convex(piece, out);
    }
    return dropped;
}

bool OutlinePieces::polygon(std::vector<Vec2> pts, std::vector<std::vector<Vec2>>& out, int& dropped) {
    dropped = 0;
    if (pts.size() < 3) return false;
    const float area = signedArea(pts);
    // Lobes of opposite winding, as in a figure eight, can cancel to almost no area; such an
    // outline goes directly to the hull below.
    if (std::fabs(area) >= kMinArea) {
        // The convexity test and ear clipping both take left turns as convex, so a clockwise
        // outline is reversed first.
        if (area < 0) std::reverse(pts.begin(), pts.end());
        if (isConvex(pts)) {
            dropped = convex(pts, out);
            return true;
        }
        std::vector<std::vector<Vec2>> ears;
        if (decompose(pts, kMaxVertices, ears)) {
            for (auto& p : ears) dropped += convex(p, out);
            return true;
        }
    }
    // The outline crosses itself (its parts may even cancel out): its hull is
    // the closest defined shape.
    dropped = convex(pts, out);
    return false;
}

float OutlinePieces::scaleOf(const Affine2& map) {
    float sx = std::sqrt(map.a * map.a + map.b * map.b);
    float sy = std::sqrt(map.c * map.c + map.d * map.d);
    return std::max(sx, sy);
}

}  // namespace eng
