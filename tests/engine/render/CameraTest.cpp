/*
 * Checks how Camera maps between world, viewport and screen coordinates, and which camera and view
 * size its static lookups choose. The parameterised cases send points both ways through cameras
 * that differ in position, rotation, size and viewport, and compare within small tolerances. The
 * plain tests pin the direction of the y axes, the aspect, and the order of preference among
 * several cameras. The static lookups take no World, so each test makes its World first and then
 * asks.
 */
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"

using namespace eng;

namespace {

struct CamCase {
    const char* name;
    Vec3 position;
    float rotation;
    float size;
    Rect viewport;
    Size2i view;
};

class CameraConversions : public ::testing::TestWithParam<CamCase> {
protected:
    // The camera hangs on an object in the fixture's world, so the pointer is good only as long as
    // that world and must not be deleted.
    Camera* make(const CamCase& c) {
        auto& o = world.createObject("Camera");
        o.setLocalPosition(c.position);
        o.setLocalRotation(c.rotation);
        auto* cam = o.addComponent<Camera>();
        cam->setOrthographicSize(c.size);
        cam->setViewport(c.viewport);
        return cam;
    }
    World world;
};

TEST_P(CameraConversions, RoundTripAndEdges) {
    const auto& c = GetParam();
    Camera* cam = make(c);
    Rect pr = cam->pixelRect(c.view);
    // The camera's position is the viewport's centre; its size is half the viewport height.
    Vec2 centre = cam->worldToScreen(c.position, c.view);
    EXPECT_NEAR(centre.x, pr.x + pr.w / 2, 1e-3);
    EXPECT_NEAR(centre.y, pr.y + pr.h / 2, 1e-3);
    // Half the visible height, turned with the camera, so it still ends at the middle of the top
    // edge when the camera is rotated.
    Vec2 up = Vec2{0, c.size}.rotated(c.rotation);
    Vec2 top = cam->worldToScreen(Vec3{c.position.xy() + up, 0}, c.view);
    EXPECT_NEAR(top.x, pr.x + pr.w / 2, 1e-3);
    EXPECT_NEAR(top.y, pr.y, 1e-3);
    // In the viewport case the rectangle is half of 800 pixels high and the size is 2, giving 400
    // / 4 = 100 pixels a unit.
    EXPECT_NEAR(cam->pixelsPerUnit(c.view), pr.h / (2 * c.size), 1e-4);

    for (Vec2 p : {Vec2{0, 0}, Vec2{1.25f, -3.5f}, Vec2{-7, 11}, Vec2{100, 40}}) {
        Vec2 s = cam->worldToScreen({p, 0}, c.view);
        Vec3 back = cam->screenToWorld(s, c.view, 2.0f);
        EXPECT_NEAR(back.x, p.x, 1e-3);
        EXPECT_NEAR(back.y, p.y, 1e-3);
        EXPECT_FLOAT_EQ(back.z, 2.0f);
    }
    // Some of these points lie outside the smaller view or its viewport, so the conversions must
    // not clamp. The tolerance is wider because a rounding error in world units is multiplied by
    // the pixels per unit on the way back.
    for (Vec2 s : {Vec2{0, 0}, Vec2{749, 1333}, Vec2{12.5f, 600}}) {
        Vec2 again = cam->worldToScreen(cam->screenToWorld(s, c.view), c.view);
        EXPECT_NEAR(again.x, s.x, 1e-2);
        EXPECT_NEAR(again.y, s.y, 1e-2);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CameraConversions,
    ::testing::Values(CamCase{"reference_view", {0, 0, -10}, 0, 5 * 1.2173913f, {0, 0, 1, 1}, {750, 1334}},
                      CamCase{"moved", {3, -2, -10}, 0, 6.67f, {0, 0, 1, 1}, {750, 1334}},
                      CamCase{"rotated", {1, 1, -10}, 30, 4, {0, 0, 1, 1}, {1080, 2340}},
                      CamCase{"viewport", {0, 5, -10}, 0, 2, {0.25f, 0.5f, 0.5f, 0.5f}, {400, 800}}),
    [](const auto& info) { return info.param.name; });

TEST(Camera, ScreenYRunsDownAndWidthFollowsAspect) {
    World world;
    auto* cam = world.createObject("Camera").addComponent<Camera>();
    cam->setOrthographicSize(5);
    Size2i view{750, 1334};
    Vec2 s = cam->worldToScreen({1, 1, 0}, view);
    // The view's centre is (375, 667); a point up and to the right of it gets a larger x and a
    // smaller y.
    EXPECT_GT(s.x, 375);
    EXPECT_LT(s.y, 667);
    EXPECT_NEAR(cam->aspect(view), 750.0f / 1334.0f, 1e-6);
    // The visible half width in world units is size × aspect.
    Vec3 right = cam->screenToWorld({750, 667}, view);
    EXPECT_NEAR(right.x, 5 * 750.0f / 1334.0f, 1e-3);
    // Viewport y runs up, unlike screen y: world y 5 at size 5 is the top edge, hence 1.
    Vec2 vp = cam->worldToViewport({0, 5, 0});
    EXPECT_NEAR(vp.y, 1.0f, 1e-4);
    // No view is passed here, while right.x came from 750 by 1334, so the two agree only if the
    // assumed view has that same aspect.
    EXPECT_NEAR(cam->viewportToWorld({1, 0}).x, right.x, 1e-3);
}

TEST(Camera, ViewSizeComesFromTheRenderSystem) {
    World world;
    EXPECT_EQ(Camera::viewSize(), Camera::kDefaultViewSize);
    auto rs = RenderSystem::offscreen(64, 32);
    ASSERT_NE(rs, nullptr);
    world.addSystem(std::move(rs));
    EXPECT_EQ(Camera::viewSize(), (Size2i{64, 32}));
}

TEST(Camera, MainPrefersTheTaggedCameraThenTheLowestDepth) {
    World world;
    EXPECT_EQ(Camera::main(), nullptr);
    auto* a = world.createObject("A").addComponent<Camera>();
    auto* b = world.createObject("B").addComponent<Camera>();
    a->setDepth(2);
    b->setDepth(1);
    EXPECT_EQ(Camera::main(), b);
    a->object().setTag("MainCamera");
    EXPECT_EQ(Camera::main(), a);
    // Still tagged, but a disabled camera is passed over before the tag counts, so the choice
    // falls back to b.
    a->setEnabled(false);
    EXPECT_EQ(Camera::main(), b);
}

}  // namespace
