#pragma once
// Base of the 2D colliders. While a collider is enabled and its object active,
// it gives the object a shape in the physics world that follows the object's
// world transform (position, rotation, scale) and lies on the object's layer.
// A trigger collider reports enter / stay / exit to the components of both
// objects (see PhysicsWorld); any collider stops rays and shows in queries.
//
// Geometry that makes no shape (zero or non-finite sizes, a polygon without
// three distinct points, an edge chain without two, an object scaled to zero)
// leaves the collider in place but shapeless: hasShape() is false and nothing
// hits, overlaps or touches it. Bad data is logged once per collider.
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/physics/PhysicsLayers.h"

class b2Fixture;

namespace eng {

class PhysicsBody;
class RigidBody2D;
class ShapeBuilder;

enum class ColliderShape { Box, Circle, Capsule, Polygon, EdgeChain, Other };

// An axis-aligned box in world space.
struct Bounds2D {
    Vec2 center;
    Vec2 size;
    Vec2 min() const { return center - size * 0.5f; }
    Vec2 max() const { return center + size * 0.5f; }
    bool contains(Vec2 p) const {
        Vec2 lo = min(), hi = max();
        return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y;
    }
};

class Collider : public Component {
public:
    Collider();
    ~Collider() override;

    virtual ColliderShape shapeKind() const = 0;
    // Unique per collider for the life of the process; never reused.
    int instanceId() const { return id_; }

    bool isTrigger() const { return trigger_; }
    void setTrigger(bool on);
    // Centre of the shape in the object's local space.
    Vec2 offset() const { return offset_; }
    void setOffset(Vec2 o);
    int layer() const;

    // World bounds of the outline at the object's current transform.
    virtual Bounds2D bounds() const = 0;
    // False while the geometry makes no shape, or while not in the physics world.
    bool hasShape() const { return hasShape_; }
    // The RigidBody2D that decides this collider's body type (this object's or
    // the nearest ancestor's, enabled ones only); nullptr means static.
    RigidBody2D* attachedRigidBody() const;

    // Fields: isTrigger (bool), offset ([x, y]).
    void read(FieldReader& fields) override;
    void onEnable() override;
    void onDisable() override;

    // Adds this collider's pieces, in local space, to `shapes`.
    virtual void buildShapes(ShapeBuilder& shapes) const = 0;

protected:
    // Rebuilds the shape now when in the physics world (setters call it).
    void geometryChanged();
    // World bounds of local points (offset not applied).
    Bounds2D boundsOfLocal(const std::vector<Vec2>& points) const;

private:
    friend class PhysicsBody;
    friend class PhysicsQueries;
    friend class PhysicsWorld;

    int id_;
    bool trigger_ = false;
    Vec2 offset_{};
    PhysicsBody* body_ = nullptr;       // set while in the physics world
    std::vector<b2Fixture*> fixtures_;  // owned by body_'s Box2D body
    bool hasShape_ = false;
    bool warned_ = false;
    uint32_t queryStamp_ = 0;  // last query that reported this collider
};

}  // namespace eng
