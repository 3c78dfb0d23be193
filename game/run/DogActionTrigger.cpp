/*
 * Loads the trigger's four values by name, the used mark included, so a trigger can start out
 * used.
 */
#include "game/run/DogActionTrigger.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldReader.h"

ENGINE_REGISTER_COMPONENT(DogActionTrigger);

void DogActionTrigger::read(eng::FieldReader& fields) {
    fields.read("waitTime", waitTime);
    fields.read("sleepTime", sleepTime);
    fields.read("isReverse", isReverse);
    fields.read("isUsed", isUsed);
}
