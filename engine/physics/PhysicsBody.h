#pragma once
// The Box2D body of one scene object that carries enabled colliders. The body
// sits at the object's world position and rotation; the object's world scale
// (and any shear from its parents) is baked into the fixtures, which are
// rebuilt only when that part of the transform changes. Its type comes from
// the nearest enabled RigidBody2D on the object or its ancestors, static when
// there is none. Owned by the PhysicsWorld; lives while it has colliders.
// It listens to its object's transform and queues itself, once, on the
// PhysicsWorld's list of moved bodies, so that a sync visits only those.
#include <cmath>
#include <memory>
#include <vector>

#include <box2d/b2_math.h>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

class b2Body;
class b2World;

namespace eng {

class Collider;
class RigidBody2D;

class PhysicsBody : public TransformListener {
public:
    // `moved`: the list this body queues itself on when its object moves.
    PhysicsBody(b2World& world, SceneObject& obj, std::vector<PhysicsBody*>& moved);
    ~PhysicsBody();  // destroys the Box2D body and its fixtures
    PhysicsBody(const PhysicsBody&) = delete;
    PhysicsBody& operator=(const PhysicsBody&) = delete;

    SceneObject& object() const { return *object_; }
    b2Body* body() const { return body_; }
    RigidBody2D* rigidBody() const { return rigidBody_; }
    const std::vector<Collider*>& colliders() const { return colliders_; }
    bool empty() const { return colliders_.empty(); }
    // In the simulation: finite transform and not marked for destruction.
    bool live() const { return finite_ && !excluded_; }

    void add(Collider& c);
    void remove(Collider& c);  // destroys its fixtures
    // Fixtures of `c` anew from its geometry and the current scale.
    void rebuild(Collider& c);

    // Follows the object when its transform changed (or always with force).
    void sync(bool force = false);
    // Takes this body off the moved list (its owner drains or drops the list).
    void unqueue() { movedSlot = -1; }
    bool queued() const { return movedSlot >= 0; }
    void transformChanged(SceneObject& obj) override;
    // Destruction marks and layer changes.
    void refresh();
    // Body type and gravity scale from the attached RigidBody2D.
    void resolveType();
    // Dynamic bodies that the solver moved carry their objects.
    void afterStep();
    // Contacts are filtered again (the layer matrix changed).
    void refilter();

    size_t index = 0;     // slot in the PhysicsWorld's list
    long movedSlot = -1;  // slot in the moved list, -1 when not queued

private:
    void applyEnabled();
    void pairSearchThisStep();

    b2World& world_;
    std::vector<PhysicsBody*>& moved_;
    SceneObject* object_;  // outlives this: removed before the object is freed
    std::shared_ptr<LifeToken> objectLife_;
    b2Body* body_ = nullptr;
    RigidBody2D* rigidBody_ = nullptr;  // attached (this object's or an ancestor's); may be null
    std::vector<Collider*> colliders_;
    uint32_t version_ = 0;                    // object's transformVersion at the last sync
    Affine2 shapeMap_{0, 0, 0, 0, 0, 0};      // local → body frame that the fixtures were built with
    float linear_[4] = {NAN, NAN, NAN, NAN};  // object's rotation and scale part at the last sync
    float linearAngle_ = 0;                   // the body angle worked out from it
    b2Vec2 placedAt_{0, 0};                   // pose given to Box2D at the last sync
    float placedAngle_ = 0;
    int layer_ = -1;
    bool finite_ = true;
    bool excluded_ = false;
};

}  // namespace eng
