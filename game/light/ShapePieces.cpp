/*
 * Cuts collider outlines into convex, counter-clockwise pieces of at most kMaxVertices corners.
 * Polygon expects an outline already passed through Clean, turns it counter-clockwise and sends it
 * whole to Convex, or first through Decompose, which clips ears and joins them again with
 * TryMerge. Convex takes the Hull of what it gets, so hulls are what finally reach the output.
 * Nothing is kept between calls; Clean and Hull overwrite their output, while Polygon appends.
 */
#include "game/light/ShapePieces.h"

#include <algorithm>
#include <cmath>

namespace Light2D {

using eng::Vec2;

namespace {

// Twice the signed area of (o, a, b): > 0 when counter-clockwise.
float turn(Vec2 o, Vec2 a, Vec2 b) { return Vec2::cross(a - o, b - o); }

// Inclusive: a vertex on the diagonal blocks the ear.
bool inTriangle(Vec2 p, Vec2 a, Vec2 b, Vec2 c) { return turn(a, b, p) >= 0 && turn(b, c, p) >= 0 && turn(c, a, p) >= 0; }

} // namespace

void ShapePieces::Clean(const std::vector<Vec2>& points, bool closed, std::vector<Vec2>& out) {
    out.clear();
    for (Vec2 p : points) {
        // Distance is measured from the last kept point, so small steps add up: with x at 0, 0.003
        // and 0.006 the second is dropped and the third stays.
        if (out.empty() || (p - out.back()).sqrLength() >= kWeld * kWeld) out.push_back(p);
    }
    if (!closed) return;
    while (out.size() > 1 && (out.front() - out.back()).sqrLength() < kWeld * kWeld) out.pop_back();
    bool removed = true;
    while (removed && out.size() >= 3) {
        removed = false;
        for (size_t i = 0; i < out.size() && out.size() >= 3; ++i) {
            Vec2 prev = out[(i + out.size() - 1) % out.size()], next = out[(i + 1) % out.size()];
            float base = (next - prev).length();
            float off = std::fabs(turn(prev, out[i], next));
            // off is base times the point's distance from the line through prev and next, so this
            // drops points within 1e-5 of that line; the floor on base covers a spike whose two
            // ends nearly meet.
            if (off <= 1e-5f * std::max(base, 1e-3f)) {
                out.erase(out.begin() + static_cast<long>(i));
                removed = true;
                // At i = 0 this wraps round and ++i brings it back to 0, so the point that moved
                // into the gap is tested too.
                --i;
            }
        }
    }
}

float ShapePieces::SignedArea(const std::vector<Vec2>& poly) {
    double a = 0;
    for (size_t i = 0, n = poly.size(); i < n; ++i) a += Vec2::cross(poly[i], poly[(i + 1) % n]);
    return static_cast<float>(a * 0.5);
}

// Looks only at the turn in each corner, so a star that winds twice passes as well; Polygon still
// ends with a convex shape because Convex takes the hull.
bool ShapePieces::IsConvex(const std::vector<Vec2>& ccw) {
    size_t n = ccw.size();
    for (size_t i = 0; i < n; ++i) {
        if (turn(ccw[i], ccw[(i + 1) % n], ccw[(i + 2) % n]) < -1e-7f) return false;
    }
    return true;
}

void ShapePieces::Hull(std::vector<Vec2>& pts, std::vector<Vec2>& out) {
    std::sort(pts.begin(), pts.end(), [](Vec2 a, Vec2 b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
    size_t w = 0;
    for (size_t i = 0; i < pts.size(); ++i) {
        bool dup = false;
        // Near points need not be neighbours after the sort, which goes by x first, so each is
        // compared with all those kept.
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
    size_t k = 0;
    for (Vec2 p : pts) {
        while (k >= 2 && turn(out[k - 2], out[k - 1], p) <= 0) --k;
        out[k++] = p;
    }
    // The way back starts at the second last point, and lower keeps it from popping the finished
    // lower chain. It ends on pts[0] again, the copy that the resize drops.
    for (size_t i = w - 1, lower = k + 1; i-- > 0;) {
        Vec2 p = pts[i];
        while (k >= lower && turn(out[k - 2], out[k - 1], p) <= 0) --k;
        out[k++] = p;
    }
    out.resize(k - 1);
}

void ShapePieces::Convex(const std::vector<Vec2>& points, std::vector<std::vector<Vec2>>& out) {
    std::vector<Vec2> pts = points, hull;
    Hull(pts, hull);
    if (hull.size() < 3 || SignedArea(hull) < kMinArea) return;
    if (hull.size() <= kMaxVertices) {
        out.push_back(std::move(hull));
        return;
    }
    // A fan of pieces sharing the first vertex.
    for (size_t i = 1; i + 1 < hull.size(); i += kMaxVertices - 2) {
        // For a hull of 10 the first piece is 0 to 7 and the second 0, 7, 8, 9: steps of 6 make
        // neighbouring pieces share a side.
        std::vector<Vec2> piece{hull[0]};
        for (size_t k = i; k < hull.size() && piece.size() < kMaxVertices; ++k) piece.push_back(hull[k]);
        Convex(piece, out);
    }
}

bool ShapePieces::TryMerge(const std::vector<Vec2>& p, const std::vector<Vec2>& q, std::vector<Vec2>& out) {
    size_t np = p.size(), nq = q.size();
    if (np + nq - 2 > kMaxVertices) return false;
    for (size_t i = 0; i < np; ++i) {
        Vec2 a = p[i], b = p[(i + 1) % np];
        for (size_t j = 0; j < nq; ++j) {
            // Both wind counter-clockwise, so a shared side runs a to b in p and b to a in q.
            if (!(q[j] == b && q[(j + 1) % nq] == a)) continue;
            out.clear();
            for (size_t k = 0; k < np; ++k) out.push_back(p[(i + 1 + k) % np]); // b ... a
            for (size_t k = 2; k < nq; ++k) out.push_back(q[(j + k) % nq]);     // after a, before b
            return IsConvex(out);
        }
    }
    return false;
}

bool ShapePieces::Decompose(const std::vector<Vec2>& ccw, std::vector<std::vector<Vec2>>& out) {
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
        // out is still untouched here, so Polygon can fall back to the hull.
        if (!clipped) return false; // the outline crosses itself
    }
    if (ring.size() == 3) pieces.push_back(ring);
    // Neighbouring ears back into convex pieces.
    std::vector<Vec2> merged;
    for (bool again = true; again;) {
        again = false;
        for (size_t i = 0; i < pieces.size() && !again; ++i) {
            for (size_t j = i + 1; j < pieces.size() && !again; ++j) {
                if (TryMerge(pieces[i], pieces[j], merged)) {
                    pieces[i] = merged;
                    pieces.erase(pieces.begin() + static_cast<long>(j));
                    // Indices have shifted, so the search restarts; each merge leaves one piece
                    // fewer, which ends the loop.
                    again = true;
                }
            }
        }
    }
    for (auto& p : pieces) out.push_back(std::move(p));
    return true;
}

void ShapePieces::Polygon(std::vector<Vec2> pts, std::vector<std::vector<Vec2>>& out) {
    if (pts.size() < 3 || std::fabs(SignedArea(pts)) < kMinArea) return;
    if (SignedArea(pts) < 0) std::reverse(pts.begin(), pts.end());
    if (IsConvex(pts)) {
        Convex(pts, out);
        return;
    }
    std::vector<std::vector<Vec2>> ears;
    if (!Decompose(pts, ears)) {
        // Not a simple outline: its hull is the closest defined shape.
        Convex(pts, out);
        return;
    }
    for (auto& p : ears) Convex(p, out);
}

} // namespace Light2D
