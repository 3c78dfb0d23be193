// Phones of every shape: the canvas covers the whole view (no bars) at the
// scale its fitting gives, and stays out of a notch, while what stretches over
// the whole screen (a popup's dimmer) covers the notch's strip as well.
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/CanvasFitter.h"
#include "game/ui/SafeArea.h"

namespace {

struct Shape {
    eng::Size2i view;
    int notch;
    float scale;           // view pixels per canvas unit
    eng::Vec2 centre;      // the canvas's middle, view pixels, y up
    eng::Vec2 canvasSize;  // canvas units
};

class ScreenShapes : public ::testing::TestWithParam<Shape> {
protected:
    void TearDown() override {
        SafeArea::SimulateNotch(0);
        eng::Canvas::setSafeInsets({});
    }
};

TEST_P(ScreenShapes, TheCanvasFillsTheViewOutsideTheNotch) {
    const Shape& s = GetParam();
    eng::World world;
    world.addSystem(eng::RenderSystem::offscreen(s.view.w, s.view.h));
    SafeArea::SimulateNotch(s.notch);
    SafeArea::ApplyToCanvases({static_cast<float>(s.view.w), static_cast<float>(s.view.h)});

    eng::SceneObject& o = world.createObject("Canvas");
    o.setActive(false);
    auto* canvas = o.addComponent<eng::Canvas>();
    o.addComponent<CanvasFitter>();
    o.setActive(true);
    // A bar pinned to the top edge, as the coin bar is.
    eng::SceneObject& bar = o.createChild("Bar");
    auto* rt = bar.addComponent<eng::RectTransform>();
    rt->setAnchors({0, 1}, {1, 1});
    rt->setPivot({0.5f, 1});
    rt->setSizeDelta({0, 100});
    // A popup: its root and dimmer stretched over everything, its panel's
    // title pinned to the top.
    eng::SceneObject& popup = o.createChild("Popup");
    auto* pr = popup.addComponent<eng::RectTransform>();
    pr->setAnchors({0, 0}, {1, 1});
    pr->setSizeDelta({0, 0});
    eng::SceneObject& dimmer = popup.createChild("Dimmer");
    auto* dim = dimmer.addComponent<eng::RectTransform>();
    dim->setAnchors({0, 0}, {1, 1});
    dim->setSizeDelta({0, 0});
    // A card kept 20 units in from every edge: from the safe area's.
    eng::SceneObject& card = popup.createChild("Card");
    auto* cr = card.addComponent<eng::RectTransform>();
    cr->setAnchors({0, 0}, {1, 1});
    cr->setSizeDelta({-40, -40});
    eng::SceneObject& title = popup.createChild("Title");
    auto* tt = title.addComponent<eng::RectTransform>();
    tt->setAnchors({0.5f, 1}, {0.5f, 1});
    tt->setPivot({0.5f, 1});
    canvas->layout(s.view);

    EXPECT_NEAR(canvas->scaleFactor(), s.scale, 1e-3f);
    EXPECT_NEAR(o.position().x, s.centre.x, 0.01f);
    EXPECT_NEAR(o.position().y, s.centre.y, 0.01f);
    eng::Vec2 size = eng::RectTransform::of(o)->sizeDelta();
    EXPECT_NEAR(size.x, s.canvasSize.x, 0.05f);
    EXPECT_NEAR(size.y, s.canvasSize.y, 0.05f);
    // No bars: the canvas reaches every edge but the notch's.
    EXPECT_NEAR(size.x * s.scale, s.view.w, 0.5f);
    EXPECT_NEAR(size.y * s.scale + s.notch, s.view.h, 0.5f);
    // The bar's top edge sits right under the notch.
    EXPECT_NEAR(bar.position().y, s.view.h - s.notch, 0.5f);
    // The dimmer covers the notch's strip too; the popup's content keeps out of it.
    auto corners = dim->worldCorners();
    EXPECT_NEAR(corners[0].x, 0, 0.5f);
    EXPECT_NEAR(corners[0].y, 0, 0.5f);
    EXPECT_NEAR(corners[2].x, s.view.w, 0.5f);
    EXPECT_NEAR(corners[2].y, s.view.h, 0.5f);
    EXPECT_NEAR(title.position().y, s.view.h - s.notch, 0.5f);
    EXPECT_NEAR(title.position().x, s.view.w / 2.0f, 0.5f);
    auto card4 = cr->worldCorners();
    EXPECT_NEAR(card4[2].y, s.view.h - s.notch - 20 * s.scale, 0.5f);
    EXPECT_NEAR(card4[0].y, 20 * s.scale, 0.5f);

    // The world camera draws over all of the view as well.
    eng::SceneObject& camObj = world.createObject("Camera");
    auto* cam = camObj.addComponent<eng::Camera>();
    eng::Rect r = cam->pixelRect(s.view);
    EXPECT_EQ(r.w, s.view.w);
    EXPECT_EQ(r.h, s.view.h);
}

// Narrow phones (over 1.7888889 long to short) match the width; the others
// keep Expand, which fits the whole 750×1334 reference.
INSTANTIATE_TEST_SUITE_P(
    Phones, ScreenShapes,
    ::testing::Values(Shape{{1080, 2400}, 0, 1.44f, {540, 1200}, {750, 2400 / 1.44f}},
                      Shape{{1440, 3200}, 0, 1.92f, {720, 1600}, {750, 3200 / 1.92f}},
                      Shape{{720, 1280}, 0, 1280.0f / 1334, {360, 640}, {720 * 1334 / 1280.0f, 1334}},
                      Shape{{1920, 1080}, 0, 1080.0f / 1334, {960, 540}, {1920 * 1334 / 1080.0f, 1334}},
                      Shape{{1080, 2400}, 80, 1.44f, {540, 1160}, {750, 2320 / 1.44f}}));

TEST(SafeAreaNotch, ASimulatedNotchTakesTheTopOfTheView) {
    SafeArea::SimulateNotch(80);
    SafeArea::Device d = SafeArea::ViewDevice({1080, 2400});
    SafeArea::SimulateNotch(0);
    EXPECT_EQ(d.safeArea.y, 80);
    EXPECT_EQ(d.safeArea.h, 2320);
    eng::Vec2 min, max;
    SafeArea::AnchorsFor(d, min, max);
    EXPECT_NEAR(min.y, 0, 1e-6);
    EXPECT_NEAR(max.y, 2320.0f / 2400, 1e-6);
    // A device that counts in other pixels is scaled to the view.
    SafeArea::deviceQuery = [] { return SafeArea::Device{{540, 1200}, {0, 40, 540, 1140}}; };
    SafeArea::ApplyToCanvases({1080, 2400});
    SafeArea::deviceQuery = nullptr;
    eng::Canvas::Insets in = eng::Canvas::safeInsets();
    eng::Canvas::setSafeInsets({});
    EXPECT_FLOAT_EQ(in.top, 80);
    EXPECT_FLOAT_EQ(in.bottom, 40);
    EXPECT_FLOAT_EQ(in.left, 0);
}

}  // namespace
