#include "game/light/OverlapRaycaster.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"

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

// Grows with the direction's angle, [0, 4) counter-clockwise from +x; a
// cheap stand-in for atan2 when only the order of directions matters.
float pseudoAngle(Vec2 d) {
    float s = std::fabs(d.x) + std::fabs(d.y);
    if (!(s > 0)) return 0;
    float t = d.y / s;
    if (d.x >= 0) return t >= 0 ? t : 4 + t;
    return 2 - t;
}

}  // namespace

bool OverlapRaycaster::Build(eng::PhysicsWorld& physics, Vec2 origin, float reach, int32_t layerMask,
                             eng::Collider* const* colliders, int count) {
    shapes_.clear();
    corners_.clear();
    pieces_.clear();
    edges_.clear();
    circles_.clear();
    around_.clear();
    binShapes_.clear();
    std::fill(std::begin(binStart_), std::end(binStart_), 0);
    origin_ = origin;
    reach_ = reach;
    inside_ = nullptr;
    ++builds_;
    if (!physics.queriesStartInColliders() || !isFinite(origin) || !std::isfinite(reach)) return false;
    // The physics layer answers a ray that starts inside a collider with that
    // collider, whatever the direction: one point query settles every ray.
    inside_ = physics.overlapPoint(origin, layerMask);
    for (int i = 0; i < count; ++i) {
        if (colliders[i] && !addCollider(*colliders[i])) return false;
    }
    buildBins();
    // Forget colliders that have been out of reach for a while.
    if (builds_ % 256 == 0) {
        for (auto it = copies_.begin(); it != copies_.end();) {
            if (builds_ - it->second.lastUse > 256)
                it = copies_.erase(it);
            else
                ++it;
        }
    }
    return true;
}

bool OverlapRaycaster::addCollider(eng::Collider& c) {
    ShapeCopy& k = copies_[c.instanceId()];
    k.lastUse = builds_;
    // Not modelled, or the physics world gave it a shape the copy found nothing of.
    if (!k.Update(c) || (k.pieces.empty() && k.edges.empty() && k.circles.empty())) return false;
    Shape s{};
    s.collider = &c;
    s.frame = k.frame;
    Vec2 a = origin_ - k.frame.p;
    s.origin = {k.frame.c * a.x + k.frame.s * a.y, -k.frame.s * a.x + k.frame.c * a.y};
    s.firstPiece = static_cast<int>(pieces_.size());
    s.pieceCount = static_cast<int>(k.pieces.size());
    int base = static_cast<int>(corners_.size());
    for (Piece p : k.pieces) pieces_.push_back({p.first + base, p.count});
    for (Corner cr : k.corners) {
        cr.start = Vec2::dot(cr.n, cr.v - s.origin);
        corners_.push_back(cr);
    }
    s.firstEdge = static_cast<int>(edges_.size());
    s.edgeCount = static_cast<int>(k.edges.size());
    for (Edge e : k.edges) {
        e.start = Vec2::dot(e.n, e.v1 - s.origin);
        edges_.push_back(e);
    }
    s.firstCircle = static_cast<int>(circles_.size());
    s.circleCount = static_cast<int>(k.circles.size());
    for (Circle ci : k.circles) {
        ci.s = origin_ - ci.c;
        ci.b = Vec2::dot(ci.s, ci.s) - ci.r * ci.r;
        circles_.push_back(ci);
    }
    s.center = k.center;
    s.radius = k.radius;
    s.nearest = std::max(0.0f, (s.center - origin_).length() - s.radius);
    spanOf(s, k);
    shapes_.push_back(s);
    return true;
}

void OverlapRaycaster::spanOf(Shape& s, const ShapeCopy& k) const {
    s.binFrom = 0;
    s.binSpan = 0;
    Vec2 toCenter = s.center - origin_;
    float d = toCenter.length();
    if (!(d > 0)) return;
    // Directions as slopes across the direction to the centre; a shape that
    // reaches beside or behind the origin takes every bin.
    Vec2 u = toCenter * (1 / d), across{-u.y, u.x};
    float least = FLT_MAX, most = -FLT_MAX;
    bool everywhere = false;
    auto see = [&](Vec2 dir) {
        float x = Vec2::dot(dir, u), y = Vec2::dot(dir, across);
        if (!(x > 1e-6f * (std::fabs(x) + std::fabs(y)))) {
            everywhere = true;
            return;
        }
        least = std::min(least, y / x);
        most = std::max(most, y / x);
    };
    for (Vec2 p : k.world) see(p - origin_);
    for (const Circle& c : k.circles) {
        // The two tangent directions.
        Vec2 v = c.c - origin_;
        float dist = v.length(), r = c.r * (1 + 1e-4f) + 1e-5f;
        if (!(dist > r)) {
            everywhere = true;
            break;
        }
        float sn = r / dist, cs = std::sqrt(std::max(0.0f, 1 - sn * sn));
        see({v.x * cs - v.y * sn, v.x * sn + v.y * cs});
        see({v.x * cs + v.y * sn, -v.x * sn + v.y * cs});
    }
    if (everywhere) return;
    // One spare bin on each side against rounding.
    int from = binOf(u + across * least) - 1, to = binOf(u + across * most) + 1;
    int span = ((to - from) % kBins + kBins) % kBins + 1;
    s.binFrom = (from + kBins) % kBins;
    s.binSpan = std::min(span, kBins);
}

inline int OverlapRaycaster::binOf(Vec2 direction) {
    int b = static_cast<int>(pseudoAngle(direction) * (kBins / 4.0f));
    return b < 0 ? 0 : (b >= kBins ? kBins - 1 : b);
}

void OverlapRaycaster::buildBins() {
    size_t n = shapes_.size();
    order_.resize(n);
    for (size_t i = 0; i < n; ++i) order_[i] = static_cast<int>(i);
    std::sort(order_.begin(), order_.end(), [&](int a, int b) {
        return shapes_[static_cast<size_t>(a)].nearest < shapes_[static_cast<size_t>(b)].nearest;
    });
    for (const Shape& s : shapes_) {
        for (int k = 0; k < s.binSpan; ++k) ++binStart_[(s.binFrom + k) % kBins + 1];
    }
    for (int b = 0; b < kBins; ++b) binStart_[b + 1] += binStart_[b];
    binShapes_.resize(static_cast<size_t>(binStart_[kBins]));
    int cursor[kBins];
    std::copy(binStart_, binStart_ + kBins, cursor);
    for (int idx : order_) {
        const Shape& s = shapes_[static_cast<size_t>(idx)];
        if (s.binSpan == 0) {
            around_.push_back(idx);
            continue;
        }
        for (int k = 0; k < s.binSpan; ++k) binShapes_[static_cast<size_t>(cursor[(s.binFrom + k) % kBins]++)] = idx;
    }
}

// Inlined into both loops of Raycast: it runs for every candidate of every ray.
[[gnu::always_inline]] inline bool OverlapRaycaster::hitShape(const Shape& s, Vec2 p1w, Vec2 p2w, float* best,
                                                              Vec2* normal) const {
    Vec2 dw = p2w - p1w;
    {
        // Cheap miss: the ray's line passes beside the bounding circle, or the
        // circle lies wholly behind the start.
        Vec2 w = s.center - p1w;
        float across = Vec2::cross(w, dw), along = Vec2::dot(w, dw), rr = s.radius * s.radius, dd = Vec2::dot(dw, dw);
        if (across * across > rr * dd || (along < 0 && w.sqrLength() > rr)) return false;
    }
    bool found = false;
    const Frame& f = s.frame;
    auto toWorldDir = [&](Vec2 n) { return Vec2{f.c * n.x - f.s * n.y, f.s * n.x + f.c * n.y}; };
    if (s.pieceCount > 0 || s.edgeCount > 0) {
        // The ray in the body's frame.
        Vec2 b = p2w - f.p;
        Vec2 p1 = s.origin;
        Vec2 p2{f.c * b.x + f.s * b.y, -f.s * b.x + f.c * b.y};
        Vec2 d = p2 - p1;
        for (int i = 0; i < s.pieceCount; ++i) {
            // Clip the ray by the half plane of every side of the piece.
            const Piece& piece = pieces_[static_cast<size_t>(s.firstPiece + i)];
            const Corner* side = &corners_[static_cast<size_t>(piece.first)];
            float lower = 0.0f, upper = *best;
            int index = -1;
            bool miss = false;
            for (int k = 0; k < piece.count && !miss; ++k) {
                float numerator = side[k].start;
                float denominator = Vec2::dot(side[k].n, d);
                if (denominator == 0.0f) {
                    if (numerator < 0.0f) miss = true;
                } else if (denominator < 0.0f && numerator < lower * denominator) {
                    lower = numerator / denominator;  // enters this half plane
                    index = k;
                } else if (denominator > 0.0f && numerator < upper * denominator) {
                    upper = numerator / denominator;  // leaves it
                }
                if (upper < lower) miss = true;
            }
            if (!miss && index >= 0) {
                *best = lower;
                *normal = toWorldDir(side[index].n);
                found = true;
            }
        }
        for (int i = 0; i < s.edgeCount; ++i) {
            // A two-sided segment: where the ray meets its line, then whether that lies on it.
            const Edge& e = edges_[static_cast<size_t>(s.firstEdge + i)];
            float numerator = e.start;
            float denominator = Vec2::dot(e.n, d);
            if (denominator == 0.0f) continue;
            float t = numerator / denominator;
            if (t < 0.0f || *best < t) continue;
            Vec2 q = p1 + d * t, r = e.v2 - e.v1;
            float rr = Vec2::dot(r, r);
            if (rr == 0.0f) continue;
            float along = Vec2::dot(q - e.v1, r) / rr;
            if (along < 0.0f || 1.0f < along) continue;
            *best = t;
            *normal = toWorldDir(numerator > 0.0f ? -e.n : e.n);
            found = true;
        }
    }
    for (int i = 0; i < s.circleCount; ++i) {
        const Circle& c = circles_[static_cast<size_t>(s.firstCircle + i)];
        Vec2 sv = c.s;
        float b = c.b;
        float cc = Vec2::dot(sv, dw);
        float rr = Vec2::dot(dw, dw);
        float sigma = cc * cc - rr * b;
        if (sigma < 0.0f || rr < FLT_EPSILON) continue;
        float a = -(cc + std::sqrt(sigma));
        if (0.0f <= a && a <= *best * rr) {
            *best = a / rr;
            *normal = unit(sv + dw * *best);
            found = true;
        }
    }
    return found;
}

eng::RaycastHit2D OverlapRaycaster::Raycast(Vec2 origin, Vec2 direction, float distance) const {
    // The same order of rules as the physics world's ray cast.
    if (!isFinite(origin) || !isFinite(direction) || std::isnan(distance) || distance < 0) return {};
    if (distance > eng::PhysicsWorld::kMaxRayDistance) distance = eng::PhysicsWorld::kMaxRayDistance;
    float len = direction.length();
    if (!(len > 1e-12f)) return inside_ ? eng::RaycastHit2D{inside_, origin, {0, 0}, 0, 0} : eng::RaycastHit2D{};
    Vec2 dir = direction * (1.0f / len);
    if (inside_) return {inside_, origin, -dir, 0, 0};
    Vec2 p2{origin.x + dir.x * distance, origin.y + dir.y * distance};
    Vec2 d = p2 - origin;
    if (d.x * d.x + d.y * d.y <= 0.0f) return {};

    float best = 1;
    Vec2 normal;
    const Shape* hit = nullptr;
    for (int idx : around_) {
        const Shape& s = shapes_[static_cast<size_t>(idx)];
        if (hitShape(s, origin, p2, &best, &normal)) hit = &s;
    }
    int bin = binOf(dir);
    for (int j = binStart_[bin]; j < binStart_[bin + 1]; ++j) {
        const Shape& s = shapes_[static_cast<size_t>(binShapes_[static_cast<size_t>(j)])];
        if (s.nearest > best * distance) break;  // near to far: nothing closer follows
        if (hitShape(s, origin, p2, &best, &normal)) hit = &s;
    }
    if (!hit) return {};
    float at = best * distance;
    return {hit->collider, origin + dir * at, normal, best, at};
}

}  // namespace Light2D
