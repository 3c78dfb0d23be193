#pragma once
// What game code asks about input this frame, without seeing SDL or the
// system behind it. Answers come from the current InputSystem; with none
// (headless runs without input) nothing is pressed.
#include "engine/core/Math.h"
#include "engine/input/Key.h"

namespace eng {

class Input {
public:
    // The primary pointer, position in view pixels (top-left origin, y down).
    static bool pointerDown();
    static bool pointerHeld();
    static bool pointerUp();
    static Vec2 pointerPosition();

    static bool keyDown(Key k);
    static bool keyHeld(Key k);
    static bool keyUp(Key k);
    static bool anyKeyDown();
    // Escape or the Android back key, pressed this frame.
    static bool backDown();
};

}  // namespace eng
