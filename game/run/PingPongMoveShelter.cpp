/*
 * Shifts the shelter by the change in a triangle wave, so it swings around where it was placed and
 * needs no stored origin. The girl's touch starts it once; after StopMove, isUsed keeps a further
 * touch from restarting it.
 */
#include "game/run/PingPongMoveShelter.h"

#include <cmath>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldReader.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"

ENGINE_REGISTER_COMPONENT(PingPongMoveShelter);

float PingPongMoveShelter::PingPong(float t, float length) {
    if (length <= 0) return 0;
    float period = 2 * length;
    float r = std::fmod(t, period);
    // fmod keeps the sign of t: with length 1, t = -0.5 becomes 1.5 and gives 0.5.
    if (r < 0) r += period;
    return length - std::fabs(r - length);
}

void PingPongMoveShelter::read(eng::FieldReader& f) {
    f.read("speed", speed);
    f.read("distance", distance);
    f.readRefs("tireArray", tireArray);
    f.read("totalTime", totalTime);
}

void PingPongMoveShelter::Step(float dt) {
    float p1 = PingPong(totalTime + dt * speed, distance);
    float p0 = PingPong(totalTime, distance);
    eng::Vec3 p = object().position();
    // With distance 1 and totalTime 0.5, it first goes 0.5 forward, then 1 back.
    p.x += p1 - p0;
    object().setPosition(p);
    for (auto& tire : tireArray) {
        if (eng::SceneObject* t = tire.get()) t->setLocalRotation(t->localRotation() + (p1 - p0) * -90 * distance);
    }
    totalTime += dt * speed;
}

void PingPongMoveShelter::StopMove() { isMove = false; }

void PingPongMoveShelter::onUpdate() {
    if (isMove) Step(eng::frameTime().deltaTime());
}

void PingPongMoveShelter::onTriggerStay(eng::Collider& other) {
    if (other.object().name().find("Girl") == std::string::npos) return;
    if (isMove || isUsed) return;
    isUsed = isMove = true;
}
