#pragma once
// The two brands of the shop that only say something: buy now, and nothing
// left to buy. They mark their objects for the shop screen.
#include "engine/core/Component.h"

class BrandCoinEnough : public eng::Component {};
class BrandSoldOut : public eng::Component {};
