/*
 * Builds a complete UI world without a window and lets a test act as both user and viewer. SetUp
 * creates the render system, the UI system on top of it, a frame driver and a root canvas. Tests
 * hang elements under that canvas, send pointer events straight to the UI system, advance time
 * with frame, and then read pixels or rectangles back. Pointer events don't wait for a frame, but
 * pixels show only what the last frame drew.
 */
#pragma once
// A world with an offscreen 750×1334 render system and the UI system, a
// canvas at scale 1, and builders for elements. With the reference view,
// canvas units are view pixels, and view y = 1334 - canvas world y.
#include <gtest/gtest.h>

#include <memory>
#include <ostream>

#include "engine/core/World.h"
#include "engine/render/RenderSystem.h"
#include "engine/time/HeadlessDriver.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace eng {
// These printers live in eng so that argument-dependent lookup finds them when googletest reports
// a failure. The int casts print channels as numbers instead of characters.
inline std::ostream& operator<<(std::ostream& os, const Color32& c) {
    return os << "rgba(" << int(c.r) << "," << int(c.g) << "," << int(c.b) << "," << int(c.a) << ")";
}
inline std::ostream& operator<<(std::ostream& os, const Rect& r) {
    return os << "{" << r.x << ", " << r.y << ", " << r.w << ", " << r.h << "}";
}
inline std::ostream& operator<<(std::ostream& os, const Vec2& v) { return os << "(" << v.x << ", " << v.y << ")"; }
}  // namespace eng

namespace ui_test {

// The defaults describe a 100×100 box centred on its parent. The size is a size delta: between
// stretched anchors (0, 0) and (1, 1) it is added to the parent's size, so {0, 0} fills the
// parent.
struct ElementSpec {
    eng::Vec2 anchorMin{0.5f, 0.5f}, anchorMax{0.5f, 0.5f}, pivot{0.5f, 0.5f};
    eng::Vec2 position{}, size{100, 100};
};

class UiTest : public ::testing::Test {
protected:
    // The order matters: the UI system takes the render pointer, and the driver and canvas need
    // the world. The fatal check keeps a failed render system from being moved in and used.
    void SetUp() override {
        world = std::make_unique<eng::World>();
        auto rs = eng::RenderSystem::offscreen(750, 1334);
        ASSERT_TRUE(rs);
        render = world->addSystem(std::move(rs));
        render->setClearColor(eng::Color::black());
        ui = world->addSystem(std::make_unique<eng::UiSystem>(render));
        // A step is 1/60 of a second, so frame(30) covers half a second.
        driver = std::make_unique<eng::HeadlessDriver>(*world, 1.0f / 60.0f, true);
        canvasObj = &world->createObject("Canvas");
        canvas = canvasObj->addComponent<eng::Canvas>();
    }
    // The driver holds a reference to the world, so it goes first.
    void TearDown() override {
        driver.reset();
        world.reset();
    }

    eng::SceneObject& element(eng::SceneObject& parent, const char* name, const ElementSpec& s) {
        eng::SceneObject& o = parent.createChild(name);
        auto* rt = o.addComponent<eng::RectTransform>();
        rt->setAnchors(s.anchorMin, s.anchorMax);
        rt->setPivot(s.pivot);
        rt->setSizeDelta(s.size);
        rt->setAnchoredPosition(s.position);
        return o;
    }
    eng::SceneObject& element(const char* name, const ElementSpec& s) { return element(*canvasObj, name, s); }
    eng::Image* image(eng::SceneObject& parent, const char* name, const ElementSpec& s, eng::Color c) {
        auto* img = element(parent, name, s).addComponent<eng::Image>();
        img->setColor(c);
        return img;
    }
    // The element's rectangle in view pixels (top-left origin).
    eng::Rect viewRect(const eng::SceneObject& o) {
        // Corner 0 is the lower left, 1 the upper left and 2 the upper right, with y pointing up.
        // An upper corner at world y 1234 becomes view y 1334 - 1234 = 100.
        auto c = eng::RectTransform::of(o)->worldCorners();
        float x0 = c[0].x, x1 = c[2].x, top = 1334.0f - c[1].y, bottom = 1334.0f - c[0].y;
        return {x0, top, x1 - x0, bottom - top};
    }

    void frame(int n = 1) { driver->step(n); }
    void press(eng::Vec2 p) { ui->handlePointer({true, true, false, p}); }
    // Keeps the same second flag as press, so this is a drag with the pointer down, not a hover.
    void move(eng::Vec2 p) { ui->handlePointer({false, true, false, p}); }
    void release(eng::Vec2 p) { ui->handlePointer({false, false, true, p}); }
    void tap(eng::Vec2 p) {
        press(p);
        release(p);
    }
    eng::Color32 pixel(int x, int y) { return render->readPixel(x, y); }

    std::unique_ptr<eng::World> world;
    // The raw pointers here refer to objects owned by the world and dangle once TearDown has reset
    // it.
    eng::RenderSystem* render = nullptr;
    eng::UiSystem* ui = nullptr;
    std::unique_ptr<eng::HeadlessDriver> driver;
    eng::SceneObject* canvasObj = nullptr;
    eng::Canvas* canvas = nullptr;
};

inline bool near(const eng::Rect& a, const eng::Rect& b) {
    const float eps = 0.01f;
    return std::abs(a.x - b.x) < eps && std::abs(a.y - b.y) < eps && std::abs(a.w - b.w) < eps &&
           std::abs(a.h - b.h) < eps;
}

}  // namespace ui_test
