/*
 * Registers the tile as a component and ignores both light notifications.
 */
#include "game/run/FloorGimmick.h"

#include "engine/core/ComponentRegistry.h"

ENGINE_REGISTER_COMPONENT(FloorGimmick);

void FloorGimmick::OnEnterLight2D(Light2D::Light2DBase&) {}

void FloorGimmick::OnExitLight2D(Light2D::Light2DBase&) {}
