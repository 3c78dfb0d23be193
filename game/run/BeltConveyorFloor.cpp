/*
 * Fills a belt's one setting, moveSpeed, from its stored fields.
 */
#include "game/run/BeltConveyorFloor.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldReader.h"

ENGINE_REGISTER_COMPONENT(BeltConveyorFloor);

void BeltConveyorFloor::read(eng::FieldReader& f) { f.read("moveSpeed", moveSpeed); }
