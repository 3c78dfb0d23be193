#pragma once
// Makes the colliders of its object (and of its children that have no
// RigidBody2D of their own) a static, kinematic or dynamic body. Without one,
// colliders are static. Trigger reports need a dynamic body on at least one
// side: give a moving character that must notice static or kinematic trigger
// areas a dynamic body (the world has zero gravity by default).
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace eng {

// Numbered as stored in data files.
enum class BodyType { Dynamic = 0, Kinematic = 1, Static = 2 };

class RigidBody2D : public Component {
public:
    BodyType bodyType() const { return type_; }
    void setBodyType(BodyType t);
    // Multiplies the world's gravity for this body.
    float gravityScale() const { return gravityScale_; }
    void setGravityScale(float s);

    // Fields: bodyType (0 Dynamic, 1 Kinematic, 2 Static, or the name), gravityScale.
    void read(FieldReader& fields) override;
    void onEnable() override;
    void onDisable() override;

private:
    void changed();

    BodyType type_ = BodyType::Dynamic;
    float gravityScale_ = 1;
};

}  // namespace eng
