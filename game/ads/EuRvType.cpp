/*
 * Looks the name up by the enum's number, so 2 gives "rvRevive" and 13 gives "13"; the table must
 * keep the order of the enum's members.
 */
#include "game/ads/EuRvType.h"

#include <array>

std::string ToString(EuRvType type) {
    static constexpr std::array<const char*, 13> kNames = {
        "rvTest",  "rvUnlockSurvival", "rvRevive",   "rvRewardCoin",   "rvRewardBox",   "rvSkin",         "rvSignIn",
        "rvDaily", "rvShopCoin",       "rvActivity", "rvEntranceGift", "rvUnopenedBox", "rvBuyProp_Fast",
    };
    const auto i = static_cast<int32_t>(type);
    if (i < 0 || i >= static_cast<int32_t>(kNames.size())) return std::to_string(i);
    return kNames[static_cast<size_t>(i)];
}
