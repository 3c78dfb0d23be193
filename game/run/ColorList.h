#pragma once
// The two tints of a background: the sky sprite and everything else.
#include "engine/core/Math.h"

struct ColorList {
    eng::Color bg = eng::Color::white();
    eng::Color other = eng::Color::white();

    bool operator==(const ColorList&) const = default;
};
