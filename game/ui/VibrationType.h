#pragma once
// The vibration patterns that buttons, toggles and animation events ask for.
#include <cstdint>

enum class VibrationType : int32_t {
    None = 0,
    Once = 1,
    OnceStrong = 2,
    OnceWeak = 3,
    DoubleStrong = 4,
    DoubleWeak = 5,
    Triple = 6,
};
