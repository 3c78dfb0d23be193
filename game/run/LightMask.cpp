/*
 * Registers the component and ignores lights that enter or leave.
 */
#include "game/run/LightMask.h"

#include "engine/core/ComponentRegistry.h"

ENGINE_REGISTER_COMPONENT(LightMask);

void LightMask::OnEnterLight2D(Light2D::Light2DBase&) {}

void LightMask::OnExitLight2D(Light2D::Light2DBase&) {}
