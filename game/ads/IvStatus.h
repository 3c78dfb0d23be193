#pragma once
// What the bridge reports about an interstitial.
#include <cstdint>

enum class IvStatus : int32_t {
    show = 0,
    fail = 1,
    close = 2,
};

inline constexpr int kIvStatusCount = 3;
