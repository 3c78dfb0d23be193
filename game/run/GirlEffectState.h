#pragma once
// The girl's current speed effect, by priority: slipping first, then a
// slower or faster factor, then a dash, then the speed-up prop.
#include <cstdint>

enum class GirlEffectState : int32_t {
    None = 0,
    Slip = 1,
    Slow = 2,
    Fast = 3,
    Dash = 4,
    PropFast = 5,
};
