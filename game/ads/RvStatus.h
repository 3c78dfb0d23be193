#pragma once
// What the bridge reports about a rewarded video.
#include <cstdint>

enum class RvStatus : int32_t {
    noNet = 0,    // no network
    noReady = 1,  // no advert loaded
    reward = 2,   // the player earned the reward
    fail = 3,     // failed to show, or ended without reward
    cancel = 4,
    show = 5,   // the advert started
    close = 6,  // the advert was closed
};

// One slot per status in AdMgr's armed flags.
inline constexpr int kRvStatusCount = 7;
