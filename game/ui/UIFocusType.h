#pragma once
// Shapes and close rules of the tutorial focus, and one shape's setting.
#include <cstdint>

#include "engine/core/Math.h"

enum class EuFocusShape : int32_t { circle = 0, rectangle = 1 };
enum class EuFocusCloseType : int32_t { none = 0, click = 1, auto_ = 2 };

// The hole's shape and the look of the darkening for it. The darkening is
// drawn by shade panels around the hole, so the "material" is their colour.
struct UIFocusType {
    EuFocusShape uiFocusType = EuFocusShape::rectangle;
    eng::Color material{0, 0, 0, 0.7f};
};
