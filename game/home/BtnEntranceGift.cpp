#include "game/home/BtnEntranceGift.h"

#include "engine/core/ComponentRegistry.h"

ENGINE_REGISTER_COMPONENT(BtnEntranceGift);
