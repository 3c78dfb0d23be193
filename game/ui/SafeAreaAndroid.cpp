// The safe area on Android: the larger of the window's system insets and the
// display cutout's safe insets, read from the activity's decor view.
#include "game/ui/SafeArea.h"

#ifdef __ANDROID__
#include <algorithm>
#include <optional>

#include "engine/core/Log.h"
#include "engine/java/JavaPort.h"

namespace {

struct Insets {
    int left = 0, top = 0, right = 0, bottom = 0;
    int width = 0, height = 0;  // the decor view, in device pixels
};

int intOf(const eng::JavaObject& o, const char* method) { return eng::javaInt(eng::JavaPort::call(o, method, "()I")); }

std::optional<Insets> readInsets() {
    using eng::JavaPort;
    if (!JavaPort::hasActivity()) return std::nullopt;
    try {
        auto window = eng::javaObject(JavaPort::call(JavaPort::activity(), "getWindow", "()Landroid/view/Window;"));
        auto decor = eng::javaObject(JavaPort::call(window, "getDecorView", "()Landroid/view/View;"));
        Insets in;
        in.width = intOf(decor, "getWidth");
        in.height = intOf(decor, "getHeight");
        auto insets = eng::javaObject(JavaPort::call(decor, "getRootWindowInsets", "()Landroid/view/WindowInsets;"));
        if (!insets) return in;  // not attached yet: no insets known
        in.left = intOf(insets, "getSystemWindowInsetLeft");
        in.top = intOf(insets, "getSystemWindowInsetTop");
        in.right = intOf(insets, "getSystemWindowInsetRight");
        in.bottom = intOf(insets, "getSystemWindowInsetBottom");
        // Before Android 9 there is no cutout to ask about.
        if (eng::JavaPort::staticInt("android/os/Build$VERSION", "SDK_INT") >= 28) {
            auto cutout = eng::javaObject(JavaPort::call(insets, "getDisplayCutout", "()Landroid/view/DisplayCutout;"));
            if (cutout) {
                in.left = std::max(in.left, intOf(cutout, "getSafeInsetLeft"));
                in.top = std::max(in.top, intOf(cutout, "getSafeInsetTop"));
                in.right = std::max(in.right, intOf(cutout, "getSafeInsetRight"));
                in.bottom = std::max(in.bottom, intOf(cutout, "getSafeInsetBottom"));
            }
        }
        return in;
    } catch (const eng::JavaError& e) {
        eng::Log::warnOnce("safe-area", std::string("cannot read the window insets: ") + e.what());
        return std::nullopt;
    }
}

}  // namespace

void SafeArea::UseDeviceInsets() {
    deviceQuery = [] {
        Device plain = ViewDevice();
        std::optional<Insets> in = readInsets();
        if (!in || in->width <= 0 || in->height <= 0) return plain;
        // The decor view and our view are the same screen; scale in case they differ.
        float sx = plain.screenSize.x / static_cast<float>(in->width);
        float sy = plain.screenSize.y / static_cast<float>(in->height);
        eng::Rect safe{in->left * sx, in->top * sy, plain.screenSize.x - (in->left + in->right) * sx,
                       plain.screenSize.y - (in->top + in->bottom) * sy};
        return Device{plain.screenSize, safe};
    };
}

#else

void SafeArea::UseDeviceInsets() {}

#endif
