#include "game/run/InvinciableObj_Sit.h"

#include "engine/core/ComponentRegistry.h"

ENGINE_REGISTER_COMPONENT(InvinciableObj_Sit);
