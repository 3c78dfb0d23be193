/*
 * Registers the plain shelter; light entering or leaving changes nothing here.
 */
#include "game/run/Shelter.h"

#include "engine/core/ComponentRegistry.h"

ENGINE_REGISTER_COMPONENT(Shelter);

void Shelter::OnEnterLight2D(Light2D::Light2DBase&) {}

void Shelter::OnExitLight2D(Light2D::Light2DBase&) {}
