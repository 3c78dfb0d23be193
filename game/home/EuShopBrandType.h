#pragma once
// What the shop's brand beside the buy button tells the player to do next.
#include <cstdint>

enum class EuShopBrandType : int32_t {
    coinEnough = 0,
    addCoin_ad = 1,
    addCoin_countdown = 2,
    soldOut = 3,
};
