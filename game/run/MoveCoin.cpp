/*
 * Moves one part of the coin along a cosine wave. Creation places it at its starting phase, and
 * updates advance it only after the girl's trigger contact.
 */
#include "game/run/MoveCoin.h"

#include <cmath>
#include <numbers>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldReader.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"

ENGINE_REGISTER_COMPONENT(MoveCoin);

void MoveCoin::read(eng::FieldReader& fields) {
    fields.read("moveCycle", moveCycle);
    fields.read("radius", radius);
    fields.read("defaultAngle", defaultAngle);
    fields.readRef("coinTransform", coinTransform);
}

void MoveCoin::onCreate() {
    // Read before Place, which overwrites this height.
    if (eng::SceneObject* part = coinTransform.get()) defaultPositionY = part->localPosition().y;
    angle = defaultAngle;
    Place();
}

void MoveCoin::onUpdate() {
    if (!isMove) return;
    Place();
    if (moveCycle != 0) angle += eng::frameTime().deltaTime() / moveCycle;
}

void MoveCoin::onTriggerEnter(eng::Collider& other) {
    if (other.object().name().find("Girl") != std::string::npos) isMove = true;
}

void MoveCoin::Place() {
    eng::SceneObject* part = coinTransform.get();
    if (!part) return;
    eng::Vec3 p = part->localPosition();
    // With radius 1, phase 0.5 adds 1 - 1 = 0 and phase 1 adds 1 + 1 = 2.
    p.y = defaultPositionY + radius + std::cos(2.0f * std::numbers::pi_v<float> * angle) * radius;
    part->setLocalPosition(p);
}
