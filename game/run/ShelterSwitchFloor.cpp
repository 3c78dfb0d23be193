/*
 * Ties a floor switch to a shelter by reference: creation marks the shelter, and a push is passed
 * on to it. An empty reference makes both do nothing.
 */
#include "game/run/ShelterSwitchFloor.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldReader.h"
#include "game/run/SwitchGimmickShelter.h"

ENGINE_REGISTER_COMPONENT(ShelterSwitchFloor);

void ShelterSwitchFloor::read(eng::FieldReader& f) {
    // The override replaces the base's read, so the base's own fields need this call.
    SwitchFloor::read(f);
    f.readRef("shelter", shelter);
}

void ShelterSwitchFloor::onCreate() {
    // A switch-driven shelter must not start by the girl's touch.
    if (SwitchGimmickShelter* s = shelter.get()) s->IsSwitchGimmick(true);
}

void ShelterSwitchFloor::PushSwitch() {
    if (SwitchGimmickShelter* s = shelter.get()) s->PushSwitch();
}
