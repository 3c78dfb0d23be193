#pragma once
// Why a rewarded video is asked for. The member name is the event name handed
// to the bridge and the analytics "scene".
#include <cstdint>
#include <string>

enum class EuRvType : int32_t {
    rvTest = 0,
    rvUnlockSurvival = 1,
    rvRevive = 2,
    rvRewardCoin = 3,
    rvRewardBox = 4,
    rvSkin = 5,
    rvSignIn = 6,
    rvDaily = 7,
    rvShopCoin = 8,
    rvActivity = 9,
    rvEntranceGift = 10,
    rvUnopenedBox = 11,
    rvBuyProp_Fast = 12,
};

// The member name; the decimal value for a number outside the enumeration.
std::string ToString(EuRvType type);
