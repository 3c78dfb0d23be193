#pragma once
// Why an interstitial is asked for; the member name goes to the bridge and analytics.
#include <cstdint>
#include <string>

enum class EuIvType : int32_t {
    ivTest = 0,
    ivFailed = 1,
    ivCoin = 2,
    ivBox = 3,
};

std::string ToString(EuIvType type);
