/*
 * Holds the settings of a body and reports changes to the PhysicsWorld, without touching Box2D
 * itself. The setters and the enable and disable hooks end in changed(), which passes on the whole
 * object rather than the value that changed.
 */
#include "engine/physics/RigidBody2D.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldReader.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"

namespace eng {

ENGINE_REGISTER_COMPONENT(RigidBody2D);

void RigidBody2D::setBodyType(BodyType t) {
    if (t == type_) return;
    type_ = t;
    changed();
}

void RigidBody2D::setGravityScale(float s) {
    // NaN or infinity becomes 0, which means no gravity for this body.
    gravityScale_ = std::isfinite(s) ? s : 0.0f;
    changed();
}

void RigidBody2D::read(FieldReader& fields) {
    nlohmann::json type;
    if (fields.readJson("bodyType", type)) {
        // An integer such as 3 fails the range test, equals none of the names, and ends in the
        // error with type_ unchanged.
        if (type.is_number_integer() && type.get<int>() >= 0 && type.get<int>() <= 2) {
            type_ = static_cast<BodyType>(type.get<int>());
        } else if (type == "Dynamic") {
            type_ = BodyType::Dynamic;
        } else if (type == "Kinematic") {
            type_ = BodyType::Kinematic;
        } else if (type == "Static") {
            type_ = BodyType::Static;
        } else {
            fields.error("field 'bodyType': expected 0, 1, 2, \"Dynamic\", \"Kinematic\" or \"Static\"");
        }
    }
    float g = gravityScale_;
    if (fields.read("gravityScale", g)) setGravityScale(g);
}

void RigidBody2D::onEnable() { changed(); }

void RigidBody2D::onDisable() { changed(); }

void RigidBody2D::changed() {
    // Without a world, or without a PhysicsWorld in it, there is nobody to tell and only the
    // members change.
    if (World* w = object().world()) {
        if (PhysicsWorld* pw = PhysicsWorld::find(*w)) pw->rigidBodyChanged(object());
    }
}

}  // namespace eng
