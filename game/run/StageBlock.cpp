/*
 * Loads the block's width, which Stage::Move uses to find its far edge.
 */
#include "game/run/StageBlock.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldReader.h"

ENGINE_REGISTER_COMPONENT(StageBlock);

void StageBlock::read(eng::FieldReader& f) { f.read("size", size); }
