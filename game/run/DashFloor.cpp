/*
 * Registers the dash pad as a component and loads its speed factor and duration.
 */
#include "game/run/DashFloor.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldReader.h"

ENGINE_REGISTER_COMPONENT(DashFloor);

void DashFloor::read(eng::FieldReader& f) {
    f.read("dashSpeedMagnification", dashSpeedMagnification);
    f.read("dashTime", dashTime);
}
