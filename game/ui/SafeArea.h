#pragma once
// Keeps a rectangle inside the part of the screen that notches and rounded
// corners leave free: when it starts, its anchors become the safe area as
// fractions of the screen.
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

class SafeArea : public eng::Component {
public:
    // The device's screen size and safe area in view pixels (origin top-left).
    // The desktop has no cut-outs: the whole view, unless a platform sets it.
    struct Device {
        eng::Vec2 screenSize;
        eng::Rect safeArea;
    };
    static inline std::function<Device()> deviceQuery;
    static Device CurrentDevice();
    // The view alone: all of it, less a simulated notch.
    static Device ViewDevice();
    static Device ViewDevice(eng::Vec2 viewSize);
    // Keeps every canvas inside the device's safe area (scaled to `viewSize`).
    static void ApplyToCanvases(eng::Vec2 viewSize);

    // The desktop pretends a notch `top` view pixels tall (screenshots of a
    // phone's shape); 0 gives the whole view back.
    static void SimulateNotch(int top);
    static int SimulatedNotch();
    // On Android: the window's insets and display cutout, read through the
    // Java port; elsewhere it does nothing.
    static void UseDeviceInsets();

    // Anchors (min, max) for a safe area, y up as rectangles count.
    static void AnchorsFor(const Device& d, eng::Vec2& min, eng::Vec2& max);

    void onStart() override;
};
