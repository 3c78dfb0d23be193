// Art is rasterised at the view's own density: an outline drawn by the stage
// camera is as many device pixels wide as its SVG width times the scale. A
// window that changes size after start-up draws its art at the new density
// once the size settles: nothing is rasterised while the size keeps
// changing, and a size seen before is read back from the raster cache.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cmath>
#include <fstream>

#include "engine/app/AppHost.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/RasterCache.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteLoader.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Canvas.h"
#include "game/app/GameBoot.h"
#include "game/app/ViewResizeWatch.h"
#include "tests/support/TestSupport.h"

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

namespace fs = std::filesystem;

class WindowResize : public ::testing::Test {
protected:
    void SetUp() override {
        roots_ = eng::Resources::roots();
        dir_ = testing_support::freshDir("resize");
        fs::create_directories(dir_ / "Sprites");
        std::ofstream(dir_ / "Sprites" / "outlined.svg") << kOutlined;
        eng::Resources::setRoots({dir_});
        eng::Resources::clearCache();
        eng::RasterCache::setFolder(dir_ / "cache");
    }
    void TearDown() override {
        eng::RasterCache::setFolder(eng::RasterCache::besideDataFolder(testing_support::testDataDir()));
        eng::Resources::clearCache();
        eng::Resources::setRoots(roots_);
        eng::SpriteLoader::setSvgScale(1);
    }
    fs::path dir_;

private:
    std::vector<fs::path> roots_;
};

// The outline's width in device pixels along the frame's middle row.
int OutlineWidth(eng::RenderSystem& rs) {
    rs.render();
    SDL_Surface* f = rs.device().readFrame();
    if (!f) return -1;
    const auto* row = static_cast<const uint8_t*>(f->pixels) + (f->h / 2) * f->pitch;
    auto red = [&](int x) { return row[x * 4] > 128 && row[x * 4 + 1] < 128; };
    auto white = [&](int x) { return row[x * 4] > 128 && row[x * 4 + 1] > 128; };
    int x = 0, dark = 0;
    while (x < f->w && red(x)) ++x;
    for (; x < f->w && !white(x); ++x) ++dark;
    SDL_FreeSurface(f);
    return dark;
}

TEST_F(WindowResize, ArtIsRasterisedAgainAtTheSettledSizeAndSizesSeenBeforeComeFromTheCache) {
    eng::AppHostConfig cfg;
    cfg.vsync = false;
    cfg.windowWidth = 750;
    cfg.windowHeight = 1334;
    eng::AppHost host(cfg);
    ASSERT_TRUE(host.open());
    {
        eng::World world;
        GameBootOptions options;
        options.window = &host;
        GameBoot boot(world, options);
        eng::RenderSystem& rs = *boot.render();
        ASSERT_EQ(rs.viewSize(), (eng::Size2i{750, 1334}));

        eng::SceneObject& camObj = world.createObject("Camera");
        camObj.setLocalPosition({0, 0, -10});
        auto* cam = camObj.addComponent<eng::Camera>();
        cam->setOrthographicSize(6.087f);
        cam->setBackgroundColor(eng::Color{1, 0, 0, 1});
        auto sprite = eng::Resources::load<eng::Sprite>("Sprites/outlined");
        ASSERT_TRUE(sprite && !sprite->isPlaceholder());
        world.createObject("Square").addComponent<eng::SpriteRenderer>()->setSprite(sprite);
        eng::SceneObject& ui = world.createObject("Canvas");
        auto* canvas = ui.addComponent<eng::Canvas>();
        const auto& tex = sprite->texture();

        auto frames = [&](int n) {
            for (int i = 0; i < n; ++i) host.frame(world, 1.0f / 60.0f);
        };
        // Long enough for any size to settle.
        const int settle = static_cast<int>(ViewResizeWatch::kSettleSeconds * 60) + 3;
        auto resize = [&](int w, int h) {
            SDL_SetWindowSize(host.window(), w, h);
            frames(settle);
            ASSERT_EQ(rs.viewSize(), (eng::Size2i{w, h}));
        };
        auto expectSharp = [&](int h) {
            const float scale = GameBoot::SvgScaleFor({0, h});
            EXPECT_NEAR(OutlineWidth(rs), 8 * scale, 1.0);
            EXPECT_NEAR(tex->rasterWidth(), 200 * scale, 1.0) << "drawn 1:1, not scaled up";
            EXPECT_NEAR(canvas->rasterScale(), canvas->scaleFactor(), 1e-6);
        };

        frames(2);
        expectSharp(1334);
        EXPECT_EQ(tex->width(), tex->rasterWidth());
        const int logicalWidth = tex->width();
        const auto made = eng::Texture::memory().made;
        const auto cache = eng::RasterCache::counters();

        // Dragged to a tall phone's shape, a new size every frame: the old
        // pixels are drawn scaled meanwhile.
        const float scaleBefore = canvas->rasterScale();
        for (int h = 1500; h <= 2400; h += 300) {
            SDL_SetWindowSize(host.window(), 750 + (h - 1334) * 330 / 1066, h);
            frames(1);
        }
        SDL_SetWindowSize(host.window(), 1080, 2400);
        frames(2);
        EXPECT_EQ(eng::Texture::memory().made, made) << "nothing rasterised during the drag";
        EXPECT_EQ(canvas->rasterScale(), scaleBefore) << "texts wait too";
        EXPECT_NE(canvas->scaleFactor(), scaleBefore);
        frames(settle);
        EXPECT_EQ(eng::Texture::memory().made, made + 1) << "rasterised once the size settled";
        EXPECT_EQ(eng::RasterCache::counters().misses, cache.misses + 1);
        expectSharp(2400);
        EXPECT_EQ(tex->width(), logicalWidth) << "its size in sprite units stays";

        // Back, there again and back: each size was drawn before.
        const auto drawn = eng::RasterCache::counters();
        resize(750, 1334);
        expectSharp(1334);
        resize(1080, 2400);
        expectSharp(2400);
        resize(750, 1334);
        expectSharp(1334);
        EXPECT_EQ(eng::RasterCache::counters().hits, drawn.hits + 3);
        EXPECT_EQ(eng::RasterCache::counters().misses, drawn.misses);
    }
}

}  // namespace
