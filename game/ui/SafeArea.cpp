#include "game/ui/SafeArea.h"

#include <algorithm>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/World.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

ENGINE_REGISTER_COMPONENT(SafeArea);

namespace {
int gNotch = 0;

eng::Vec2 currentViewSize() {
    eng::Vec2 size{750, 1334};
    if (eng::World* w = eng::World::current()) {
        if (auto* rs = w->system<eng::RenderSystem>()) {
            eng::Size2i v = rs->viewSize();
            size = {static_cast<float>(v.w), static_cast<float>(v.h)};
        }
    }
    return size;
}
}  // namespace

SafeArea::Device SafeArea::CurrentDevice() { return deviceQuery ? deviceQuery() : ViewDevice(); }

SafeArea::Device SafeArea::ViewDevice() { return ViewDevice(currentViewSize()); }

SafeArea::Device SafeArea::ViewDevice(eng::Vec2 size) {
    float top = std::min(static_cast<float>(gNotch), size.y);
    return {size, {0, top, size.x, size.y - top}};
}

void SafeArea::ApplyToCanvases(eng::Vec2 viewSize) {
    Device d = deviceQuery ? deviceQuery() : ViewDevice(viewSize);
    if (d.screenSize.x <= 0 || d.screenSize.y <= 0) return;
    // The device may count in other pixels than the view.
    float sx = viewSize.x / d.screenSize.x, sy = viewSize.y / d.screenSize.y;
    const eng::Rect& s = d.safeArea;
    eng::Canvas::setSafeInsets(
        {s.x * sx, s.y * sy, (d.screenSize.x - s.x - s.w) * sx, (d.screenSize.y - s.y - s.h) * sy});
}

void SafeArea::SimulateNotch(int top) { gNotch = std::max(0, top); }

int SafeArea::SimulatedNotch() { return gNotch; }

void SafeArea::AnchorsFor(const Device& d, eng::Vec2& min, eng::Vec2& max) {
    if (d.screenSize.x <= 0 || d.screenSize.y <= 0) {
        min = {0, 0};
        max = {1, 1};
        return;
    }
    // The view counts y downwards, anchors upwards.
    float bottom = d.screenSize.y - (d.safeArea.y + d.safeArea.h);
    min = {d.safeArea.x / d.screenSize.x, bottom / d.screenSize.y};
    max = {(d.safeArea.x + d.safeArea.w) / d.screenSize.x, (bottom + d.safeArea.h) / d.screenSize.y};
}

void SafeArea::onStart() {
    auto* rt = eng::RectTransform::of(object());
    if (!rt) return;
    eng::Vec2 min, max;
    AnchorsFor(CurrentDevice(), min, max);
    rt->setAnchors(min, max);
}
