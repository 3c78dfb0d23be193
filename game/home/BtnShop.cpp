#include "game/home/BtnShop.h"

#include "engine/core/ComponentRegistry.h"

ENGINE_REGISTER_COMPONENT(BtnShop);
