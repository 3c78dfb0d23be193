/*
 * Passes the switch's press on to ShelterFall, which runs the fall with this object's lists and
 * timings. The lists are checked at start, before a press needs them.
 */
#include "game/run/ObjectFallSwitchFloor.h"

#include "engine/anim/Animator.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldReader.h"
#include "engine/core/SceneObject.h"
#include "game/run/ShelterFall.h"

ENGINE_REGISTER_COMPONENT(ObjectFallSwitchFloor);

void ObjectFallSwitchFloor::read(eng::FieldReader& f) {
    SwitchFloor::read(f);
    f.read("fallTime", fallTime);
    f.read("fallDelay", fallDelay);
    f.readRefs("shelterArray", shelterArray);
    f.readRefs("shelterAnimatorArray", shelterAnimatorArray);
    f.readRef("shadow", shadow);
}

void ObjectFallSwitchFloor::PushSwitch() {
    // The shadow is optional; the fall starts with or without it.
    if (eng::SceneObject* s = shadow.get()) s->setActive(true);
    ShelterFall::Start(*this, shelterArray, shelterAnimatorArray, fallTime, fallDelay);
}

void ObjectFallSwitchFloor::onStart() { ShelterFall::Check(*this, shelterArray); }
