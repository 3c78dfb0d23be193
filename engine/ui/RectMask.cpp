/*
 * Finds the upright rectangle in view pixels around an element's corners, or an empty one without
 * a rectangle or canvas.
 */
#include "engine/ui/RectMask.h"

#include <algorithm>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace eng {

ENGINE_REGISTER_COMPONENT(RectMask);

Rect RectMask::viewRect() const {
    auto* rt = getComponent<RectTransform>();
    Canvas* canvas = Canvas::of(object());
    if (!rt || !canvas) return {};
    auto corners = rt->worldCorners();
    // Starts inside out, so the first corner sets all bounds; min and max over the four cover
    // rotation too.
    float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
    for (Vec2 c : corners) {
        Vec2 v = canvas->worldToView(c);
        x0 = std::min(x0, v.x);
        y0 = std::min(y0, v.y);
        x1 = std::max(x1, v.x);
        y1 = std::max(y1, v.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

}  // namespace eng
