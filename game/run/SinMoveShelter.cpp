/*
 * Moves the shelter by the change of a sine between two frames, so no rest position has to be
 * stored. The girl's contact sets isMove, which lets onUpdate call Step.
 */
#include "game/run/SinMoveShelter.h"

#include <cmath>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldReader.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"

ENGINE_REGISTER_COMPONENT(SinMoveShelter);

void SinMoveShelter::read(eng::FieldReader& f) {
    f.read("speed", speed);
    f.read("distance", distance);
    f.readRefs("tireArray", tireArray);
    f.read("totalTime", totalTime);
}

void SinMoveShelter::Step(float dt) {
    float s1 = std::sin(dt * speed + totalTime);
    float s0 = std::sin(totalTime);
    eng::Vec3 p = object().position();
    // With distance 2, a sine going from 0 to 1 adds 1 to x and turns each tire by -180 degrees;
    // on the way back both reverse.
    p.x += (s1 - s0) * distance * 0.5f;
    object().setPosition(p);
    for (auto& tire : tireArray) {
        if (eng::SceneObject* t = tire.get()) t->setLocalRotation(t->localRotation() + (s1 - s0) * -90 * distance);
    }
    totalTime += dt * speed;
}

void SinMoveShelter::StopMove() { isMove = false; }

void SinMoveShelter::onUpdate() {
    if (isMove) Step(eng::frameTime().deltaTime());
}

void SinMoveShelter::onTriggerStay(eng::Collider& other) {
    if (other.object().name().find("Girl") == std::string::npos) return;
    // isUsed is not cleared here, so after StopMove another touch does not restart the sway.
    if (isMove || isUsed) return;
    isUsed = isMove = true;
}
