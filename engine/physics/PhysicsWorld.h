#pragma once
// The 2D physics of a World: one Box2D world with zero gravity, a body for
// every object that carries enabled colliders, trigger reports and queries.
// Created by the first collider that is enabled (PhysicsWorld::of), or
// explicitly at start-up; it is a System, stepped once per physics step.
// Create it at start-up when colliders may first appear from inside another
// system's hook: adding a system while the World walks its systems is unsafe.
//
// Each physics step:
//   1. bodies follow their objects: every body whose object's transform
//      changed is moved (always, whatever the auto sync switch says);
//   2. Box2D steps; dynamic bodies moved by the solver carry their objects;
//   3. trigger reports, after the step (never while Box2D is locked), to every
//      enabled component of both objects, in this order: all exits, then for
//      each touching pair enter (first step only) and stay. Stay comes on
//      every step a pair overlaps, the first one included.
//
// Trigger rules:
//   - a pair reports when at least one collider is a trigger, the layer
//     matrix lets the two layers touch, and at least one body is dynamic
//     (Box2D never makes contacts between static and kinematic bodies);
//   - colliders that share the same RigidBody2D never touch each other;
//   - a collider that leaves (disabled, its object deactivated, destroyed)
//     ends its pairs at once: exit goes to the enabled components of both
//     objects, which on deactivation or destruction means the other side;
//   - an object marked for destruction (World::destroy, itself or an ancestor)
//     leaves the simulation at the next step, with exits to both sides, so a
//     trigger it touched is not reported again before the end of the frame;
//   - an object whose transform is not finite leaves until it is finite again.
//
// Queries see every collider on the mask, triggers included. With auto sync on
// (the default), a query first moves the bodies whose objects moved; with it
// off, bodies stay where the last sync put them (syncTransforms()).
#include <cstdint>
#include <limits>
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/System.h"
#include "engine/physics/PhysicsLayers.h"
#include "engine/physics/RaycastHit2D.h"

class b2World;

namespace eng {

class Collider;
class PhysicsBody;
class PhysicsQueries;
class SceneObject;
class TriggerTracker;
class World;

class PhysicsWorld : public System {
public:
    static constexpr float kInfinity = std::numeric_limits<float>::infinity();
    // Longer rays are cut to this.
    static constexpr float kMaxRayDistance = 1e6f;

    PhysicsWorld();
    ~PhysicsWorld() override;

    // The world's physics, added to it on first use.
    static PhysicsWorld& of(World& world);
    // nullptr when the world has none yet.
    static PhysicsWorld* find(const World& world);

    void fixedStep(World& world) override;
    // One physics step of dt seconds (fixedStep calls this with the fixed step).
    void step(float dt);

    // ---- queries
    // The closest collider on the mask along the ray, or no hit. `direction`
    // need not be unit length.
    // A ray that starts inside a collider on the mask (edge chains contain no
    // points) hits that collider at the origin: fraction 0, distance 0, normal
    // = -direction. So a light placed inside a collider on its own mask sees
    // nothing; setQueriesStartInColliders(false) makes such rays ignore every
    // collider that contains the origin and report what lies beyond.
    // A zero direction asks only what contains the origin (normal 0). A
    // non-finite origin or direction, or a negative distance, hits nothing.
    RaycastHit2D raycast(Vec2 origin, Vec2 direction, float distance = kInfinity, int32_t layerMask = kAllLayers);
    // Writes up to `capacity` colliders on the mask that overlap the circle
    // (exact shape test) into `results`; returns how many, never more than
    // capacity (count == capacity may mean there were more). Each collider once.
    int overlapCircle(Vec2 center, float radius, int32_t layerMask, Collider** results, int capacity);
    // A collider on the mask that contains the point, or nullptr.
    Collider* overlapPoint(Vec2 point, int32_t layerMask = kAllLayers);

    bool queriesStartInColliders() const { return startInColliders_; }
    void setQueriesStartInColliders(bool on) { startInColliders_ = on; }

    // ---- transform sync
    bool autoSyncTransforms() const { return autoSync_; }
    void setAutoSyncTransforms(bool on) { autoSync_ = on; }
    // Moves every body whose object moved since the last sync. Only those are
    // visited: each body queues itself when its object's transform changes.
    void syncTransforms();

    // ---- layers and world settings
    // Whether colliders on these layers touch (all pairs do by default).
    void setLayerCollision(int layerA, int layerB, bool collide);
    bool layersCollide(int layerA, int layerB) const;
    Vec2 gravity() const;
    void setGravity(Vec2 g);

    // ---- state, for tests and tools
    int bodyCount() const { return static_cast<int>(bodies_.size()); }
    int touchingPairCount() const;
    bool touching(const Collider& a, const Collider& b) const;
    b2World& box2d() { return *world_; }  // engine and tests only; game code stays off Box2D

    // ---- used by colliders and rigid bodies
    void addCollider(Collider& c);
    void removeCollider(Collider& c);
    // Re-reads body types below `obj` after a RigidBody2D came, went or changed.
    void rigidBodyChanged(SceneObject& obj);

private:
    class Filter;
    PhysicsBody* bodyOf(SceneObject& obj) const;
    void prepareBodies();

    std::unique_ptr<b2World> world_;
    std::unique_ptr<Filter> filter_;
    std::unique_ptr<TriggerTracker> triggers_;
    std::unique_ptr<PhysicsQueries> queries_;
    std::vector<std::unique_ptr<PhysicsBody>> bodies_;  // in creation order
    std::vector<PhysicsBody*> moved_;                   // queued by the bodies; null: removed since
    uint32_t layerMatrix_[kLayerCount];                 // bit b of row a: layers a and b touch
    bool matrixChanged_ = false;
    bool autoSync_ = true;
    bool startInColliders_ = true;
    bool stepping_ = false;
};

}  // namespace eng
