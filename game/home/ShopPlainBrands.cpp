#include "game/home/ShopPlainBrands.h"

#include "engine/core/ComponentRegistry.h"

ENGINE_REGISTER_COMPONENT(BrandCoinEnough);
ENGINE_REGISTER_COMPONENT(BrandSoldOut);
