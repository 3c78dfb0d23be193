#include "game/light/OverlapRaycaster.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CapsuleCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/EdgeCollider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/PolygonCollider2D.h"
#include "game/light/ShapePieces.h"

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

float scaleOf(const eng::Affine2& m) {
    return std::max(std::sqrt(m.a * m.a + m.b * m.b), std::sqrt(m.c * m.c + m.d * m.d));
}

} // namespace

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
    if (!physics.queriesStartInColliders() || !isFinite(origin) || !std::isfinite(reach)) return false;
    // The physics layer answers a ray that starts inside a collider with that
    // collider, whatever the direction: one point query settles every ray.
    inside_ = physics.overlapPoint(origin, layerMask);
    for (int i = 0; i < count; ++i) {
        if (colliders[i] && !addCollider(*colliders[i])) return false;
    }
    buildBins();
    return true;
}

bool OverlapRaycaster::addCollider(eng::Collider& c) {
    // Bodies carry position and rotation; scale and shear go into the shapes.
    const eng::Affine2& m = c.object().localToWorld();
    float angle = std::atan2(m.b, m.a);
    eng::Affine2 map = eng::Affine2::trs({0, 0}, -angle * eng::kRad2Deg, {1, 1}) * eng::Affine2{m.a, m.b, m.c, m.d, 0, 0};
    map.tx = map.ty = 0;
    Shape s{};
    s.collider = &c;
    s.frame = {{m.tx, m.ty}, std::cos(angle), std::sin(angle)};
    s.firstPiece = static_cast<int>(pieces_.size());
    s.firstEdge = static_cast<int>(edges_.size());
    s.firstCircle = static_cast<int>(circles_.size());
    switch (c.shapeKind()) {
        case eng::ColliderShape::Box: {
            auto* box = dynamic_cast<eng::BoxCollider2D*>(&c);
            if (!box) return false;
            addBox(map, box->offset(), box->size());
            break;
        }
        case eng::ColliderShape::Circle: {
            auto* circle = dynamic_cast<eng::CircleCollider2D*>(&c);
            if (!circle) return false;
            addCircle(s.frame, map, circle->offset(), circle->radius());
            break;
        }
        case eng::ColliderShape::Capsule: {
            auto* cap = dynamic_cast<eng::CapsuleCollider2D*>(&c);
            if (!cap) return false;
            // A box between two caps, or one circle when it is no longer than wide.
            bool vertical = cap->direction() == eng::CapsuleDirection::Vertical;
            Vec2 size = cap->size(), o = cap->offset();
            float across = std::fabs(vertical ? size.x : size.y);
            float along = std::fabs(vertical ? size.y : size.x);
            Vec2 axis = vertical ? Vec2{0, 1} : Vec2{1, 0};
            float straight = along - across;
            if (!(straight > 0)) {
                addCircle(s.frame, map, o, across * 0.5f);
                break;
            }
            addBox(map, o, vertical ? Vec2{across, straight} : Vec2{straight, across});
            addCircle(s.frame, map, o + axis * (straight * 0.5f), across * 0.5f);
            addCircle(s.frame, map, o - axis * (straight * 0.5f), across * 0.5f);
            break;
        }
        case eng::ColliderShape::Polygon: {
            auto* poly = dynamic_cast<eng::PolygonCollider2D*>(&c);
            if (!poly) return false;
            addPolygon(*poly, map);
            break;
        }
        case eng::ColliderShape::EdgeChain: {
            auto* edge = dynamic_cast<eng::EdgeCollider2D*>(&c);
            if (!edge) return false;
            scratch_.clear();
            for (Vec2 p : edge->points()) scratch_.push_back(map.applyDir(p + edge->offset()));
            if (!std::all_of(scratch_.begin(), scratch_.end(), isFinite)) break;
            ShapePieces::Clean(scratch_, false, cleaned_);
            for (size_t i = 0; i + 1 < cleaned_.size(); ++i) {
                Vec2 e = cleaned_[i + 1] - cleaned_[i];
                edges_.push_back({cleaned_[i], cleaned_[i + 1], unit({e.y, -e.x})});
            }
            break;
        }
        case eng::ColliderShape::Other: return false;
    }
    s.pieceCount = static_cast<int>(pieces_.size()) - s.firstPiece;
    s.edgeCount = static_cast<int>(edges_.size()) - s.firstEdge;
    s.circleCount = static_cast<int>(circles_.size()) - s.firstCircle;
    // The physics world gave it a shape that the copy found nothing of.
    if (s.pieceCount == 0 && s.edgeCount == 0 && s.circleCount == 0) return false;
    finishShape(s);
    shapes_.push_back(s);
    return true;
}

void OverlapRaycaster::addPiece(const std::vector<Vec2>& ccw) {
    // The physics engine keeps a piece's sides starting from its rightmost
    // (then lowest) vertex; clipping in that order rounds the same way.
    size_t n = ccw.size(), start = 0;
    for (size_t i = 1; i < n; ++i) {
        if (ccw[i].x > ccw[start].x || (ccw[i].x == ccw[start].x && ccw[i].y < ccw[start].y)) start = i;
    }
    int first = static_cast<int>(corners_.size());
    for (size_t k = 0; k < n; ++k) {
        size_t i = (start + k) % n;
        Vec2 e = ccw[(i + 1) % n] - ccw[i];
        corners_.push_back({ccw[i], unit({e.y, -e.x})});
    }
    pieces_.push_back({first, static_cast<int>(n)});
}

void OverlapRaycaster::addBox(const eng::Affine2& map, Vec2 center, Vec2 size) {
    Vec2 hx = Vec2{std::fabs(size.x) * 0.5f, 0}.rotated(0);
    Vec2 hy = Vec2{0, std::fabs(size.y) * 0.5f}.rotated(0);
    scratch_.assign({center - hx - hy, center + hx - hy, center + hx + hy, center - hx + hy});
    for (Vec2& p : scratch_) {
        p = map.applyDir(p);
        if (!isFinite(p)) return;
    }
    ShapePieces::Hull(scratch_, cleaned_);
    if (cleaned_.size() < 3 || ShapePieces::SignedArea(cleaned_) < ShapePieces::kMinArea) return;
    addPiece(cleaned_);
}

void OverlapRaycaster::addCircle(const Frame& f, const eng::Affine2& map, Vec2 center, float radius) {
    Vec2 c = map.applyDir(center);
    float r = std::fabs(radius) * scaleOf(map);
    if (!isFinite(c) || !std::isfinite(r) || r <= 0) return;
    // Circles are tested in world space.
    circles_.push_back({{f.p.x + (f.c * c.x - f.s * c.y), f.p.y + (f.s * c.x + f.c * c.y)}, r});
}

void OverlapRaycaster::addPolygon(eng::PolygonCollider2D& c, const eng::Affine2& map) {
    for (size_t i = 0; i < c.pathCount(); ++i) {
        scratch_.clear();
        for (Vec2 p : c.path(i)) scratch_.push_back(map.applyDir(p + c.offset()));
        if (!std::all_of(scratch_.begin(), scratch_.end(), isFinite)) continue;
        ShapePieces::Clean(scratch_, true, cleaned_);
        // Splitting an outline takes work and memory: done again only when it changes.
        uint64_t key = (static_cast<uint64_t>(static_cast<uint32_t>(c.instanceId())) << 20) | (i & 0xFFFFF);
        CachedPath& cached = paths_[key];
        if (cached.cleaned != cleaned_) {
            cached.cleaned = cleaned_;
            cached.pieces.clear();
            ShapePieces::Polygon(cleaned_, cached.pieces);
        }
        for (const auto& piece : cached.pieces) addPiece(piece);
    }
}

void OverlapRaycaster::finishShape(Shape& s) {
    Vec2 lo{FLT_MAX, FLT_MAX}, hi{-FLT_MAX, -FLT_MAX};
    auto grow = [&](Vec2 p, float r) {
        lo = {std::min(lo.x, p.x - r), std::min(lo.y, p.y - r)};
        hi = {std::max(hi.x, p.x + r), std::max(hi.y, p.y + r)};
    };
    const Frame& f = s.frame;
    auto world = [&](Vec2 v) { return Vec2{f.p.x + (f.c * v.x - f.s * v.y), f.p.y + (f.s * v.x + f.c * v.y)}; };
    for (int i = 0; i < s.pieceCount; ++i) {
        const Piece& piece = pieces_[static_cast<size_t>(s.firstPiece + i)];
        for (int k = 0; k < piece.count; ++k) grow(world(corners_[static_cast<size_t>(piece.first + k)].v), 0);
    }
    for (int i = 0; i < s.edgeCount; ++i) {
        const Edge& e = edges_[static_cast<size_t>(s.firstEdge + i)];
        grow(world(e.v1), 0);
        grow(world(e.v2), 0);
    }
    for (int i = 0; i < s.circleCount; ++i) {
        const Circle& c = circles_[static_cast<size_t>(s.firstCircle + i)];
        grow(c.c, c.r);
    }
    s.center = (lo + hi) * 0.5f;
    // Padded so that rounding never culls a real hit.
    s.radius = (hi - lo).length() * 0.5f * (1 + 1e-4f) + 1e-4f;
    s.nearest = std::max(0.0f, (s.center - origin_).length() - s.radius);
}

int OverlapRaycaster::binOf(Vec2 direction) {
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

    // The bins a shape's bounding circle covers as seen from the origin, one
    // spare bin on each side against rounding.
    binFrom_.resize(n);
    binSpan_.resize(n);
    for (size_t i = 0; i < n; ++i) {
        const Shape& s = shapes_[i];
        Vec2 v = s.center - origin_;
        float d = v.length();
        binSpan_[i] = 0;
        if (!(d > s.radius)) continue;
        float sn = s.radius / d, cs = std::sqrt(std::max(0.0f, 1 - sn * sn));
        Vec2 u = v * (1 / d);
        Vec2 left{u.x * cs - u.y * sn, u.x * sn + u.y * cs};
        Vec2 right{u.x * cs + u.y * sn, -u.x * sn + u.y * cs};
        int from = binOf(right) - 1, to = binOf(left) + 1;
        int span = ((to - from) % kBins + kBins) % kBins + 1;
        binFrom_[i] = (from + kBins) % kBins;
        binSpan_[i] = std::min(span, kBins);
        for (int k = 0; k < binSpan_[i]; ++k) ++binStart_[(binFrom_[i] + k) % kBins + 1];
    }
    for (int b = 0; b < kBins; ++b) binStart_[b + 1] += binStart_[b];
    binShapes_.resize(static_cast<size_t>(binStart_[kBins]));
    int cursor[kBins];
    std::copy(binStart_, binStart_ + kBins, cursor);
    for (int idx : order_) {
        size_t i = static_cast<size_t>(idx);
        if (binSpan_[i] == 0) {
            around_.push_back(idx);
            continue;
        }
        for (int k = 0; k < binSpan_[i]; ++k) binShapes_[static_cast<size_t>(cursor[(binFrom_[i] + k) % kBins]++)] = idx;
    }
}

bool OverlapRaycaster::Covers(Vec2 origin, float distance) const {
    // Rays to crossing points reach a hair past the circle.
    return origin == origin_ && distance <= reach_ * (1 + 2e-4f) + 1e-5f;
}

bool OverlapRaycaster::hitShape(const Shape& s, Vec2 p1w, Vec2 p2w, float* best, Vec2* normal) const {
    Vec2 dw = p2w - p1w;
    {
        // Cheap miss: the ray's part up to the best hit passes beside the bounding circle.
        Vec2 w = s.center - p1w;
        float t = std::clamp(Vec2::dot(w, dw) / Vec2::dot(dw, dw), 0.0f, *best);
        if ((w - dw * t).sqrLength() > s.radius * s.radius) return false;
    }
    bool found = false;
    const Frame& f = s.frame;
    auto toWorldDir = [&](Vec2 n) { return Vec2{f.c * n.x - f.s * n.y, f.s * n.x + f.c * n.y}; };
    if (s.pieceCount > 0 || s.edgeCount > 0) {
        // The ray in the body's frame.
        Vec2 a = p1w - f.p, b = p2w - f.p;
        Vec2 p1{f.c * a.x + f.s * a.y, -f.s * a.x + f.c * a.y};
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
                float numerator = Vec2::dot(side[k].n, side[k].v - p1);
                float denominator = Vec2::dot(side[k].n, d);
                if (denominator == 0.0f) {
                    if (numerator < 0.0f) miss = true;
                } else if (denominator < 0.0f && numerator < lower * denominator) {
                    lower = numerator / denominator; // enters this half plane
                    index = k;
                } else if (denominator > 0.0f && numerator < upper * denominator) {
                    upper = numerator / denominator; // leaves it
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
            float numerator = Vec2::dot(e.n, e.v1 - p1);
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
        Vec2 sv = p1w - c.c;
        float b = Vec2::dot(sv, sv) - c.r * c.r;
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
        if (s.nearest > best * distance) break; // near to far: nothing closer follows
        if (hitShape(s, origin, p2, &best, &normal)) hit = &s;
    }
    if (!hit) return {};
    float at = best * distance;
    return {hit->collider, origin + dir * at, normal, best, at};
}

} // namespace Light2D
