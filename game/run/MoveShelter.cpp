/*
 * Rolls the cart towards the stage's goal, a step per frame while isMove is set. A touch starts it
 * once only, since isUsed stays set after StopMove; PushSwitch can start it again.
 */
#include "game/run/MoveShelter.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldReader.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "game/run/Stage.h"

ENGINE_REGISTER_COMPONENT(MoveShelter);

void MoveShelter::read(eng::FieldReader& f) {
    SwitchGimmickShelter::read(f);
    f.read("speed", speed);
    f.readRefs("tireArray", tireArray);
}

void MoveShelter::onCreate() {
    if (Stage* stage = object().getComponentInParent<Stage>()) goal = stage->goal;
}

void MoveShelter::PushSwitch() { isUsed = isMove = true; }

void MoveShelter::StopMove() { isMove = false; }

void MoveShelter::Step(float dt) {
    eng::Vec3 p = object().position();
    if (eng::SceneObject* g = goal.get()) {
        // Without a goal there is no limit and the cart keeps rolling.
        if (!(p.x < g->position().x - kGoalMargin)) return;
    }
    p.x += speed * dt;
    object().setPosition(p);
    for (auto& tire : tireArray) {
        // At speed 2, a dt of 0.5 moves the cart 1 unit and changes the rotation by -360.
        if (eng::SceneObject* t = tire.get()) t->setLocalRotation(t->localRotation() + speed * -360 * dt);
    }
}

void MoveShelter::onUpdate() {
    if (isMove) Step(eng::frameTime().deltaTime());
}

void MoveShelter::onTriggerStay(eng::Collider& other) {
    if (other.object().name().find("Girl") == std::string::npos) return;
    if (isSwitchGimmick || isMove || isUsed) return;
    isUsed = isMove = true;
}
