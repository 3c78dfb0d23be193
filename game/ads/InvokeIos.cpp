/*
 * Registers the component with the engine; its methods are inline in the header.
 */
#include "game/ads/InvokeIos.h"

#include "engine/core/ComponentRegistry.h"

ENGINE_REGISTER_COMPONENT(InvokeIos);
