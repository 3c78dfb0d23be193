/*
 * Loads the used flag; derived triggers call this reader before loading their own fields.
 */
#include "game/run/CatActionTrigger.h"

#include "engine/core/FieldReader.h"

void CatActionTrigger::read(eng::FieldReader& fields) { fields.read("isUsed", isUsed); }
