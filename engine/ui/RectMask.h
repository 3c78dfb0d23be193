#pragma once
// Clips everything below its object to its rectangle, for drawing and for
// hits alike (a scroll view's viewport). The clip is the rectangle's
// axis-aligned bounds on screen.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace eng {

class RectMask : public Component {
public:
    // The clip in view pixels (top-left origin) for the current layout.
    Rect viewRect() const;
};

}  // namespace eng
