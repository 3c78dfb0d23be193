#include "engine/physics/PhysicsQueries.h"

#include <cmath>

#include <box2d/b2_body.h>
#include <box2d/b2_broad_phase.h>
#include <box2d/b2_contact_manager.h>
#include <box2d/b2_distance.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_world.h>
#include <box2d/b2_world_callbacks.h>

#include "engine/core/Component.h"
#include "engine/physics/Collider.h"

namespace eng {

namespace {

bool finite(Vec2 p) { return std::isfinite(p.x) && std::isfinite(p.y); }

Collider* colliderOf(b2Fixture* f) { return reinterpret_cast<Collider*>(f->GetUserData().pointer); }

class PointQuery : public b2QueryCallback {
public:
    PointQuery(b2Vec2 p, int32_t mask) : p_(p), mask_(mask) {}
    bool ReportFixture(b2Fixture* f) override {
        Collider* c = colliderOf(f);
        if (!PhysicsQueries::reportable(c, mask_) || !f->TestPoint(p_)) return true;
        found = c;
        return false;
    }
    Collider* found = nullptr;

private:
    b2Vec2 p_;
    int32_t mask_;
};

class RayQuery : public b2RayCastCallback {
public:
    RayQuery(int32_t mask, b2Fixture* const* skip, int skipCount) : mask_(mask), skip_(skip), skipCount_(skipCount) {}
    // The cheap part of the checks below: whether `f` lies on the mask's layers.
    bool onLayers(b2Fixture* f) const {
        const Collider* c = colliderOf(f);
        return c && inLayerMask(c->layer(), mask_);
    }
    float ReportFixture(b2Fixture* f, const b2Vec2&, const b2Vec2& normal, float fraction) override {
        Collider* c = colliderOf(f);
        if (!PhysicsQueries::reportable(c, mask_)) return -1;  // not there: the ray goes on unclipped
        for (int i = 0; i < skipCount_; ++i) {
            if (colliderOf(skip_[i]) == c) return -1;
        }
        hit = c;
        hitNormal = normal;
        hitFraction = fraction;
        return fraction;  // keep only closer hits from now on
    }
    Collider* hit = nullptr;
    b2Vec2 hitNormal{0, 0};
    float hitFraction = 1;

private:
    int32_t mask_;
    b2Fixture* const* skip_;
    int skipCount_;
};

// Box2D's world ray cast with the layer check made before each fixture's exact
// test rather than after it: a fixture off the layers leaves the ray as it was
// either way, so the answer is the same for less work where masks are narrow.
// (At fraction 0 a miss would end the walk where a turned-away hit does not:
// tested first there.)
class FilteredRay {
public:
    FilteredRay(const b2BroadPhase& broadPhase, RayQuery& query) : broadPhase_(broadPhase), query_(query) {}
    float RayCastCallback(const b2RayCastInput& input, int32 proxyId) {
        auto* proxy = static_cast<b2FixtureProxy*>(broadPhase_.GetUserData(proxyId));
        b2Fixture* f = proxy->fixture;
        if (input.maxFraction > 0.0f && !query_.onLayers(f)) return -1;
        b2RayCastOutput out;
        if (!f->RayCast(&out, input, proxy->childIndex)) return input.maxFraction;
        b2Vec2 point = (1.0f - out.fraction) * input.p1 + out.fraction * input.p2;
        return query_.ReportFixture(f, point, out.normal, out.fraction);
    }

private:
    const b2BroadPhase& broadPhase_;
    RayQuery& query_;
};

// Fixtures that contain a point (for rays that must ignore what they start in).
class ContainingQuery : public b2QueryCallback {
public:
    explicit ContainingQuery(b2Vec2 p) : p_(p) {}
    bool ReportFixture(b2Fixture* f) override {
        if (f->TestPoint(p_) && count < kMax) found[count++] = f;
        return count < kMax;
    }
    static constexpr int kMax = 16;
    b2Fixture* found[kMax] = {};
    int count = 0;

private:
    b2Vec2 p_;
};

// Exact: distance between the circle's centre and the fixture's true outline
// (Box2D's polygon skin left out).
bool circleTouches(const b2Fixture* f, b2Vec2 center, float radius) {
    b2DistanceInput in;
    in.proxyA.Set(&center, 1, 0.0f);
    in.transformA.SetIdentity();
    in.transformB = f->GetBody()->GetTransform();
    in.useRadii = false;
    const b2Shape* shape = f->GetShape();
    float reach = radius + (shape->GetType() == b2Shape::e_circle ? shape->m_radius : 0.0f);
    for (int32 child = 0; child < shape->GetChildCount(); ++child) {
        in.proxyB.Set(shape, child);
        b2SimplexCache cache;
        cache.count = 0;
        b2DistanceOutput out;
        b2Distance(&out, &cache, &in);
        if (out.distance <= reach) return true;
    }
    return false;
}

class CircleQuery : public b2QueryCallback {
public:
    CircleQuery(b2Vec2 c, float r, int32_t mask, uint32_t stamp, Collider** out, int capacity)
        : c_(c), r_(r), mask_(mask), stamp_(stamp), out_(out), capacity_(capacity) {}
    bool ReportFixture(b2Fixture* f) override;
    int count = 0;

private:
    b2Vec2 c_;
    float r_;
    int32_t mask_;
    uint32_t stamp_;
    Collider** out_;
    int capacity_;
};

}  // namespace

bool PhysicsQueries::reportable(const Collider* c, int32_t mask) {
    if (!c || !inLayerMask(c->layer(), mask)) return false;
    for (const SceneObject* o = &c->object(); o; o = o->parent()) {
        if (o->isDestroying()) return false;
    }
    return true;
}

uint32_t& PhysicsQueries::stampOf(Collider& c) { return c.queryStamp_; }

bool CircleQuery::ReportFixture(b2Fixture* f) {
    Collider* c = colliderOf(f);
    if (!PhysicsQueries::reportable(c, mask_)) return true;
    uint32_t& seen = PhysicsQueries::stampOf(*c);
    if (seen == stamp_ || !circleTouches(f, c_, r_)) return true;
    seen = stamp_;
    out_[count++] = c;
    return count < capacity_;
}

Collider* PhysicsQueries::overlapPoint(Vec2 point, int32_t mask) {
    if (!finite(point)) return nullptr;
    b2Vec2 p(point.x, point.y);
    PointQuery q(p, mask);
    b2AABB box;
    box.lowerBound = p - b2Vec2(1e-4f, 1e-4f);
    box.upperBound = p + b2Vec2(1e-4f, 1e-4f);
    world_.QueryAABB(&q, box);
    return q.found;
}

int PhysicsQueries::overlapCircle(Vec2 center, float radius, int32_t mask, Collider** results, int capacity) {
    if (!results || capacity <= 0 || !finite(center) || !std::isfinite(radius) || radius < 0) return 0;
    if (++stamp_ == 0) ++stamp_;  // 0 is "never reported"
    b2Vec2 c(center.x, center.y);
    CircleQuery q(c, radius, mask, stamp_, results, capacity);
    b2AABB box;
    box.lowerBound = c - b2Vec2(radius, radius);
    box.upperBound = c + b2Vec2(radius, radius);
    world_.QueryAABB(&q, box);
    return q.count;
}

RaycastHit2D PhysicsQueries::raycast(Vec2 origin, Vec2 direction, float distance, int32_t mask, bool startInColliders) {
    if (!finite(origin) || !finite(direction) || std::isnan(distance) || distance < 0) return {};
    float len = direction.length();
    if (!(len > 1e-12f)) {
        // No direction: only what the origin lies in.
        if (!startInColliders) return {};
        Collider* c = overlapPoint(origin, mask);
        return c ? RaycastHit2D{c, origin, {0, 0}, 0, 0} : RaycastHit2D{};
    }
    Vec2 dir = direction * (1.0f / len);
    b2Vec2 p1(origin.x, origin.y);
    ContainingQuery inside(p1);
    if (startInColliders) {
        if (Collider* c = overlapPoint(origin, mask)) return {c, origin, -dir, 0, 0};
    } else {
        // Box2D skips only the one shape that holds the start; a collider made of
        // several pieces must be skipped as a whole.
        b2AABB box;
        box.lowerBound = p1 - b2Vec2(1e-4f, 1e-4f);
        box.upperBound = p1 + b2Vec2(1e-4f, 1e-4f);
        world_.QueryAABB(&inside, box);
    }
    b2Vec2 p2(origin.x + dir.x * distance, origin.y + dir.y * distance);
    if ((p2 - p1).LengthSquared() <= 0.0f) return {};  // Box2D asserts on an empty ray
    RayQuery q(mask, inside.found, inside.count);
    if (mask == kAllLayers) {
        world_.RayCast(&q, p1, p2);  // nothing to turn away early
    } else {
        const b2BroadPhase& broadPhase = world_.GetContactManager().m_broadPhase;
        FilteredRay ray(broadPhase, q);
        b2RayCastInput input;
        input.maxFraction = 1.0f;
        input.p1 = p1;
        input.p2 = p2;
        broadPhase.RayCast(&ray, input);
    }
    if (!q.hit) return {};
    float d = q.hitFraction * distance;
    return {q.hit, origin + dir * d, {q.hitNormal.x, q.hitNormal.y}, q.hitFraction, d};
}

}  // namespace eng
