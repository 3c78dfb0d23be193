/*
 * Registers the cancel trigger as a component and loads its used flag.
 */
#include "game/run/CatCancelTrigger.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldReader.h"

ENGINE_REGISTER_COMPONENT(CatCancelTrigger);

void CatCancelTrigger::read(eng::FieldReader& fields) { fields.read("isUsed", isUsed); }
