/*
 * Ties a collider's enabled state to its membership in the physics world. Enabling adds it, and
 * while body_ is set, changes made through the setters rebuild its shape at once; without a body
 * they are only stored, to be used when shapes are next built. Disabling removes it again.
 */
#include "engine/physics/Collider.h"

#include <algorithm>
#include <atomic>
#include <cmath>

#include "engine/core/Component.h"
#include "engine/core/FieldReader.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/PhysicsWorld.h"

namespace eng {

namespace {
// Atomic, so colliders constructed on different threads still get distinct ids.
std::atomic<int> gNextColliderId{1};
}

Collider::Collider() : id_(gNextColliderId.fetch_add(1)) {}

Collider::~Collider() = default;

void Collider::setTrigger(bool on) {
    if (trigger_ == on) return;
    trigger_ = on;
    geometryChanged();
}

void Collider::setOffset(Vec2 o) {
    offset_ = o;
    geometryChanged();
}

int Collider::layer() const { return object().layer(); }

RigidBody2D* Collider::attachedRigidBody() const { return body_ ? body_->rigidBody() : nullptr; }

void Collider::read(FieldReader& fields) {
    fields.read("isTrigger", trigger_);
    fields.read("offset", offset_);
}

void Collider::onEnable() {
    if (World* w = object().world()) PhysicsWorld::of(*w).addCollider(*this);
}

void Collider::onDisable() {
    if (!body_) return;
    if (World* w = object().world()) {
        // Looked up with find(), which may give null; then there is nothing to be removed from.
        if (PhysicsWorld* pw = PhysicsWorld::find(*w)) pw->removeCollider(*this);
    }
}

void Collider::geometryChanged() {
    if (body_) body_->rebuild(*this);
}

Bounds2D Collider::boundsOfLocal(const std::vector<Vec2>& points) const {
    if (points.empty()) return {object().position().xy(), {0, 0}};
    const Affine2& m = object().localToWorld();
    // Starting from a mapped point rather than zero keeps the origin out of the box when the
    // points lie far from it.
    Vec2 lo = m.apply(points[0]), hi = lo;
    for (Vec2 p : points) {
        Vec2 w = m.apply(p);
        lo = {std::min(lo.x, w.x), std::min(lo.y, w.y)};
        hi = {std::max(hi.x, w.x), std::max(hi.y, w.y)};
    }
    return {(lo + hi) * 0.5f, hi - lo};
}

}  // namespace eng
