#include "game/ui/SafeArea.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/World.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/RectTransform.h"

ENGINE_REGISTER_COMPONENT(SafeArea);

SafeArea::Device SafeArea::CurrentDevice() {
    if (deviceQuery) return deviceQuery();
    eng::Vec2 size{750, 1334};
    if (eng::World* w = eng::World::current()) {
        if (auto* rs = w->system<eng::RenderSystem>()) {
            eng::Size2i v = rs->viewSize();
            size = {static_cast<float>(v.w), static_cast<float>(v.h)};
        }
    }
    return {size, {0, 0, size.x, size.y}};
}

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
