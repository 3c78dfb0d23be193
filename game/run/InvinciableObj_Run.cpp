#include "game/run/InvinciableObj_Run.h"

#include "engine/core/ComponentRegistry.h"

ENGINE_REGISTER_COMPONENT(InvinciableObj_Run);
