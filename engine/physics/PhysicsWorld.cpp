/*
 * Runs the 2D physics step and answers queries on top of one Box2D world. A step places changed
 * bodies, solves, copies solver motion back to the objects and only then reports triggers, so
 * callbacks see the solved positions. bodies_ owns the bodies, while moved_ holds plain pointers
 * to those whose objects changed; index and movedSlot in a body must match its place in these
 * lists. Queries drain moved_ first when auto sync is on; a step drains it whatever that switch
 * says.
 */
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>

#include <box2d/b2_fixture.h>
#include <box2d/b2_world.h>
#include <box2d/b2_world_callbacks.h>

#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/PhysicsQueries.h"
#include "engine/physics/TriggerTracker.h"

namespace eng {

// Layers by the engine's 32x32 matrix; colliders of one rigid body never touch.
class PhysicsWorld::Filter : public b2ContactFilter {
public:
    explicit Filter(const PhysicsWorld& pw) : pw_(pw) {}
    bool ShouldCollide(b2Fixture* fa, b2Fixture* fb) override {
        auto* a = reinterpret_cast<Collider*>(fa->GetUserData().pointer);
        auto* b = reinterpret_cast<Collider*>(fb->GetUserData().pointer);
        if (!a || !b || !pw_.layersCollide(a->layer(), b->layer())) return false;
        RigidBody2D* ra = a->attachedRigidBody();
        // Two colliders without a rigid body both give null here; testing ra first keeps them from
        // counting as parts of one rigid body.
        return !ra || ra != b->attachedRigidBody();
    }

private:
    const PhysicsWorld& pw_;
};

PhysicsWorld::PhysicsWorld()
    : world_(std::make_unique<b2World>(b2Vec2(0, 0))),
      filter_(std::make_unique<Filter>(*this)),
      triggers_(std::make_unique<TriggerTracker>()),
      queries_(std::make_unique<PhysicsQueries>(*world_)) {
    world_->SetAllowSleeping(false);
    // Triggers and rays need no tunnelling protection, and the time-of-impact
    // pass costs more than everything else in a step of idle bodies.
    world_->SetContinuousPhysics(false);
    world_->SetContactFilter(filter_.get());
    std::fill(std::begin(layerMatrix_), std::end(layerMatrix_), ~0u);
    moved_.reserve(256);
}

PhysicsWorld::~PhysicsWorld() {
    bodies_.clear();  // detaches any collider still registered, while Box2D is alive
}

PhysicsWorld& PhysicsWorld::of(World& world) {
    if (PhysicsWorld* pw = world.system<PhysicsWorld>()) return *pw;
    return *world.addSystem(std::make_unique<PhysicsWorld>());
}

PhysicsWorld* PhysicsWorld::find(const World& world) { return world.system<PhysicsWorld>(); }

void PhysicsWorld::fixedStep(World& world) { step(world.time().fixedDeltaTime); }

void PhysicsWorld::step(float dt) {
    if (stepping_) return;  // a trigger callback asked for a step inside a step
    stepping_ = true;
    prepareBodies();
    // A zero, negative or non-finite dt skips the solver only: bodies are still placed and
    // triggers still reported. 8 and 3 are the velocity and position iterations.
    if (dt > 0 && std::isfinite(dt)) world_->Step(dt, 8, 3);
    for (size_t i = 0; i < bodies_.size(); ++i) bodies_[i]->afterStep();
    triggers_->afterStep(*world_);
    stepping_ = false;
}

void PhysicsWorld::prepareBodies() {
    if (matrixChanged_) {
        // Any number of matrix edits between two steps costs one refilter pass.
        matrixChanged_ = false;
        for (auto& b : bodies_) b->refilter();
    }
    // Every body is refreshed; only queued ones can have moved.
    for (auto& b : bodies_) {
        b->refresh();
        if (b->queued()) {
            b->unqueue();
            b->sync();
        }
    }
    moved_.clear();
}

void PhysicsWorld::syncTransforms() {
    // Transforms only: queries read layers live and skip objects being destroyed themselves.
    if (moved_.empty()) return;
    // Null entries must go before the sort, whose comparison reads index through the pointer.
    moved_.erase(std::remove(moved_.begin(), moved_.end(), nullptr), moved_.end());
    // In creation order, as a full pass goes: Box2D's pair search follows the
    // order in which bodies were moved.
    std::sort(moved_.begin(), moved_.end(),
              [](const PhysicsBody* a, const PhysicsBody* b) { return a->index < b->index; });
    // Erasing and sorting moved the entries, so the slots are numbered again: bodies with index 4,
    // null, 1 become 1, 4 in slots 0 and 1.
    for (size_t i = 0; i < moved_.size(); ++i) moved_[i]->movedSlot = static_cast<long>(i);
    for (size_t i = 0; i < moved_.size(); ++i) {  // by index: a body may queue again while synced
        PhysicsBody* b = moved_[i];
        b->unqueue();
        b->sync();
    }
    moved_.clear();
}

RaycastHit2D PhysicsWorld::raycast(Vec2 origin, Vec2 direction, float distance, int32_t layerMask) {
    if (autoSync_) syncTransforms();
    // The default distance is infinite and would give a ray end that is not finite. NaN fails this
    // comparison and is turned down by the query.
    if (distance > kMaxRayDistance) distance = kMaxRayDistance;
    return queries_->raycast(origin, direction, distance, layerMask, startInColliders_);
}

int PhysicsWorld::overlapCircle(Vec2 center, float radius, int32_t layerMask, Collider** results, int capacity) {
    if (autoSync_) syncTransforms();
    return queries_->overlapCircle(center, radius, layerMask, results, capacity);
}

Collider* PhysicsWorld::overlapPoint(Vec2 point, int32_t layerMask) {
    if (autoSync_) syncTransforms();
    return queries_->overlapPoint(point, layerMask);
}

void PhysicsWorld::setLayerCollision(int layerA, int layerB, bool collide) {
    // An out-of-range layer edits layer 0. Both rows are written because layersCollide reads just
    // one: (2, 5, false) clears bit 5 of row 2 and bit 2 of row 5.
    int a = clampLayer(layerA), b = clampLayer(layerB);
    if (collide) {
        layerMatrix_[a] |= 1u << b;
        layerMatrix_[b] |= 1u << a;
    } else {
        layerMatrix_[a] &= ~(1u << b);
        layerMatrix_[b] &= ~(1u << a);
    }
    matrixChanged_ = true;
}

bool PhysicsWorld::layersCollide(int layerA, int layerB) const {
    return ((layerMatrix_[clampLayer(layerA)] >> clampLayer(layerB)) & 1u) != 0;
}

Vec2 PhysicsWorld::gravity() const {
    b2Vec2 g = world_->GetGravity();
    return {g.x, g.y};
}

void PhysicsWorld::setGravity(Vec2 g) {
    if (std::isfinite(g.x) && std::isfinite(g.y)) world_->SetGravity({g.x, g.y});
}

int PhysicsWorld::touchingPairCount() const { return triggers_->pairCount(); }

bool PhysicsWorld::touching(const Collider& a, const Collider& b) const { return triggers_->touching(a, b); }

// Colliders of one object share a body, found through a sibling that is already attached.
PhysicsBody* PhysicsWorld::bodyOf(SceneObject& obj) const {
    for (auto& comp : obj.components()) {
        if (auto* c = dynamic_cast<Collider*>(comp.get()); c && c->body_) return c->body_;
    }
    return nullptr;
}

void PhysicsWorld::addCollider(Collider& c) {
    // Box2D cannot create bodies or fixtures while it is locked inside Step, so the call does
    // nothing then.
    if (c.body_ || world_->IsLocked()) return;
    PhysicsBody* body = bodyOf(c.object());
    if (!body) {
        bodies_.push_back(std::make_unique<PhysicsBody>(*world_, c.object(), moved_));
        body = bodies_.back().get();
        body->index = bodies_.size() - 1;
    }
    // Pose and scale are brought up to date before add, which builds the fixtures from the current
    // map.
    body->refresh();
    body->sync();
    body->add(c);
}

void PhysicsWorld::removeCollider(Collider& c) {
    PhysicsBody* body = c.body_;
    if (!body) return;
    body->remove(c);
    if (body->empty()) {
        // The slot is nulled, not erased, so the movedSlot of the other queued bodies stays valid.
        if (body->queued()) moved_[static_cast<size_t>(body->movedSlot)] = nullptr;
        size_t at = body->index;
        bodies_.erase(bodies_.begin() + static_cast<long>(at));
        for (size_t i = at; i < bodies_.size(); ++i) bodies_[i]->index = i;
    }
    // Comes last, when the collider is detached and the lists agree again, since exit reports run
    // component code.
    triggers_->colliderLeaving(c);
}

void PhysicsWorld::rigidBodyChanged(SceneObject& obj) {
    for (auto& b : bodies_) {
        if (&b->object() != &obj && !b->object().isChildOf(&obj)) continue;
        b->resolveType();
        // Needed even when the body type stays the same, because the filter compares attached
        // rigid bodies.
        b->refilter();
    }
}

}  // namespace eng
