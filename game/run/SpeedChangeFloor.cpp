/*
 * Loads the patch's speed factor, which the getter hands out without clamping.
 */
#include "game/run/SpeedChangeFloor.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldReader.h"

ENGINE_REGISTER_COMPONENT(SpeedChangeFloor);

void SpeedChangeFloor::read(eng::FieldReader& f) { f.read("speedMagnification", speedMagnification); }
