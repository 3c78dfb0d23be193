/*
 * Loads whether a switch floor drives this shelter.
 */
#include "game/run/SwitchGimmickShelter.h"

#include "engine/core/FieldReader.h"

void SwitchGimmickShelter::read(eng::FieldReader& f) { f.read("isSwitchGimmick", isSwitchGimmick); }
