// Art is rasterised at the view's own density: an outline drawn by the stage
// camera is as many device pixels wide as its SVG width times the scale.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteLoader.h"
#include "engine/render/SpriteRenderer.h"
#include "game/app/GameBoot.h"

namespace {

// A white 200×200 square with an 8-unit black outline.
constexpr const char* kOutlined = R"(<svg xmlns="http://www.w3.org/2000/svg" width="200" height="200">
<rect x="20" y="20" width="160" height="160" fill="#fff" stroke="#000" stroke-width="8"/></svg>)";

TEST(PixelDensity, AnOutlineIsItsSvgWidthTimesTheScaleInDevicePixels) {
    const eng::Size2i views[] = {{750, 1334}, {1080, 2400}, {1440, 3200}, {720, 1280}, {1920, 1080}};
    for (eng::Size2i view : views) {
        SCOPED_TRACE(std::to_string(view.w) + "x" + std::to_string(view.h));
        const float scale = GameBoot::SvgScaleFor(view);
        // The stage camera's height in world units at every shape.
        EXPECT_NEAR(scale * eng::SpriteLoader::kDefaultPixelsPerUnit * 2 * 6.087f, view.h, 0.5f);

        eng::World world;
        auto* rs = world.addSystem(eng::RenderSystem::offscreen(view.w, view.h));
        ASSERT_TRUE(rs && rs->valid());
        eng::SceneObject& camObj = world.createObject("Camera");
        camObj.setLocalPosition({0, 0, -10});
        auto* cam = camObj.addComponent<eng::Camera>();
        cam->setOrthographicSize(6.087f);
        cam->setBackgroundColor(eng::Color{1, 0, 0, 1});
        eng::SceneObject& o = world.createObject("Square");
        auto sprite = eng::SpriteLoader::fromSvgText(kOutlined, "outlined", scale);
        o.addComponent<eng::SpriteRenderer>()->setSprite(sprite);
        rs->render();

        // Along the middle row from the left: red, then the outline, then white.
        const int y = view.h / 2;
        int x = 0, dark = 0;
        while (x < view.w && rs->readPixel(x, y).r > 128 && rs->readPixel(x, y).g < 128) ++x;
        for (; x < view.w; ++x) {
            eng::Color32 c = rs->readPixel(x, y);
            if (c.r > 128 && c.g > 128) break;
            ++dark;
        }
        EXPECT_NEAR(dark, 8 * scale, 1.0) << "outline at x " << x - dark;
        // Drawn 1:1: the raster is as wide as the square on screen, so no
        // upscaling blurs it.
        // The outline's outer edges are 168 units apart (centred on the
        // 160-unit square).
        const int left = x - dark;
        int right = view.w - 1;
        while (right > 0 && rs->readPixel(right, y).r > 128 && rs->readPixel(right, y).g < 128) --right;
        EXPECT_NEAR(right + 1 - left, 168 * scale, 1.5);
        EXPECT_NEAR(sprite->texture()->width(), 200 * scale, 1.0);
    }
}

}  // namespace
