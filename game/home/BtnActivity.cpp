#include "game/home/BtnActivity.h"

#include "engine/core/ComponentRegistry.h"

ENGINE_REGISTER_COMPONENT(BtnActivity);
