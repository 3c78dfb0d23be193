// Art loaded from files costs its pixels only once drawn, and a renderer that
// has its own copy lets the CPU copy go unless someone read it.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "engine/render/RasterCache.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/SpriteLoader.h"
#include "engine/render/Texture.h"
#include "engine/resources/Resources.h"
#include "tests/support/TestSupport.h"

namespace {

using namespace eng;

class DeferredArt : public ::testing::Test {
protected:
    void SetUp() override {
        roots_ = Resources::roots();
        dir_ = testing_support::freshDir("deferred");
        std::filesystem::create_directories(dir_ / "Sprites");
        Resources::setRoots({dir_});
        Resources::clearCache();
        RasterCache::setFolder(dir_ / "cache");
        std::ofstream(dir_ / "Sprites" / "box.svg")
            << "<svg xmlns='http://www.w3.org/2000/svg' width='30' height='20' data-pivot='0.5 0'>"
               "<rect width='30' height='20' fill='#ff0000'/></svg>";
    }
    void TearDown() override {
        RasterCache::setFolder(RasterCache::besideDataFolder(testing_support::testDataDir()));
        Resources::clearCache();
        Resources::setRoots(roots_);
    }
    std::filesystem::path dir_;

private:
    std::vector<std::filesystem::path> roots_;
};

TEST_F(DeferredArt, PixelsAreMadeWhenFirstDrawnAndFreedOnceUploaded) {
    const auto before = Texture::memory();
    auto sprite = Resources::load<Sprite>("Sprites/box");
    ASSERT_TRUE(sprite && !sprite->isPlaceholder());
    const auto& tex = sprite->texture();
    EXPECT_EQ(tex->width(), 30);
    EXPECT_EQ(tex->height(), 20);
    EXPECT_FALSE(tex->hasPixels());
    EXPECT_EQ(Texture::memory().made, before.made) << "loading draws nothing";

    auto device = RenderDevice::offscreen(64, 64);
    ASSERT_NE(device->textureFor(tex), nullptr);
    EXPECT_EQ(Texture::memory().made, before.made + 1);
    EXPECT_FALSE(tex->hasPixels()) << "the renderer keeps its own copy";
    EXPECT_EQ(device->uploadedBytes(), 30 * 20 * 4);

    // Reading a pixel makes them again (from the cache) and keeps them.
    EXPECT_EQ(tex->pixel(3, 3), 0xFF0000FFu);
    EXPECT_EQ(Texture::memory().made, before.made + 2);
    tex->setFilter(TextureFilter::Nearest);
    ASSERT_NE(device->textureFor(tex), nullptr);
    EXPECT_TRUE(tex->hasPixels());

    // A texture made in memory is never released: nothing could make it again.
    auto blank = Texture::blank(4, 4);
    ASSERT_NE(device->textureFor(blank), nullptr);
    EXPECT_TRUE(blank->hasPixels());
}

}  // namespace
