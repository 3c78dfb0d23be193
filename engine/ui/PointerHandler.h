#pragma once
// What UI components receive from the primary pointer. The UI system sends
// a press to the first component above the topmost hit that handles presses
// (buttons, toggles, dropdowns) and a drag to the first that handles drags
// (scroll views). Once a drag begins the press no longer clicks.
#include "engine/core/Math.h"

namespace eng {

struct PointerEvent {
    Vec2 position;       // view pixels: origin top-left, y down (as the input module)
    Vec2 pressPosition;  // where the pointer went down
    Vec2 delta;          // movement since the previous event, view pixels, y down
    // The movement in canvas world space (y up).
    Vec2 worldDelta() const { return {delta.x, -delta.y}; }
};

class PointerHandler {
public:
    virtual ~PointerHandler() = default;
    virtual bool handlesPress() const { return false; }
    virtual bool handlesDrag() const { return false; }

    virtual void onPointerDown(const PointerEvent&) {}
    // The pointer went up after a press on this handler (inside or not).
    virtual void onPointerUp(const PointerEvent&) {}
    // Up over the same handler it went down on, without a drag in between.
    virtual void onPointerClick(const PointerEvent&) {}
    // Whether the pointer, still down, is over this handler (pressed looks).
    virtual void onPointerOver(bool over) {}
    virtual void onBeginDrag(const PointerEvent&) {}
    virtual void onDrag(const PointerEvent&) {}
    virtual void onEndDrag(const PointerEvent&) {}
};

}  // namespace eng
