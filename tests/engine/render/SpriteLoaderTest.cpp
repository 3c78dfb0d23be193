/*
 * Loads sprites and textures through Resources from real files in a scratch directory and checks
 * size, units, pivot, pixels and warnings. The fixture copies good SVGs there, writes broken files
 * beside them, points the resource roots at the directory and collects log warnings through a
 * sink. Roots, sink and SVG scale are global, so TearDown resets them after each test.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/render/SpriteLoader.h"
#include "engine/resources/Resources.h"
#include "tests/support/TestSupport.h"

using namespace eng;

namespace {

const std::filesystem::path kData = std::filesystem::path(GAME_SOURCE_DIR) / "tests/engine/render/data";

class SpriteFiles : public ::testing::Test {
protected:
    void SetUp() override {
        savedRoots_ = Resources::roots();
        dir_ = testing_support::freshDir("sprites");
        std::filesystem::create_directories(dir_ / "Sprites");
        for (const char* f : {"disc.svg", "post.svg"}) std::filesystem::copy_file(kData / f, dir_ / "Sprites" / f);
        write("Sprites/broken.png", "not a png at all");
        write("Sprites/broken.svg", "<svg xmlns='http://www.w3.org/2000/svg'><unclosed");
        Resources::setRoots({dir_});
        // Some warnings are reported once per key. Forgetting the keys lets each test count its
        // own, even if an earlier test loaded the same path.
        Log::resetOnceKeys();
        Log::setSink([this](LogLevel l, const std::string& m) {
            if (l == LogLevel::Warning) warnings.push_back(m);
        });
    }
    void TearDown() override {
        // The sink captures this fixture, so it has to be removed before the fixture is destroyed.
        Log::setSink(nullptr);
        SpriteLoader::setSvgScale(1.0f);
        Resources::setRoots(savedRoots_);
    }
    // The temporary stream closes at the end of the statement, so the file is complete before a
    // test loads it.
    void write(const char* rel, const std::string& text) { std::ofstream(dir_ / rel, std::ios::binary) << text; }

    std::vector<std::string> warnings;

private:
    std::filesystem::path dir_;
    std::vector<std::filesystem::path> savedRoots_;
};

TEST_F(SpriteFiles, SvgRasterisesAtItsSizeWithDefaultUnits) {
    auto s = Resources::load<Sprite>("Sprites/disc");
    ASSERT_NE(s, nullptr);
    EXPECT_FALSE(s->isPlaceholder());
    EXPECT_EQ(s->texture()->width(), 100);
    EXPECT_EQ(s->texture()->height(), 100);
    EXPECT_FLOAT_EQ(s->pixelsPerUnit(), 100.0f);
    // Pixels read as 0xRRGGBBAA: this is opaque red, and masking with 0xff below leaves the alpha
    // alone.
    EXPECT_EQ(s->texture()->pixel(50, 50), 0xff0000ffu);
    EXPECT_EQ(s->texture()->pixel(2, 2) & 0xff, 0u);  // transparent corner
    EXPECT_TRUE(warnings.empty());
}

TEST_F(SpriteFiles, SvgScaleSharpensWithoutChangingWorldSize) {
    SpriteLoader::setSvgScale(2.0f);
    auto s = Resources::load<Sprite>("Sprites/disc");
    EXPECT_EQ(s->texture()->width(), 200);
    // Raster size and pixels per unit double together, so the width is still 200 / 200 = 1 unit.
    EXPECT_FLOAT_EQ(s->pixelsPerUnit(), 200.0f);
    EXPECT_FLOAT_EQ(s->bounds().w, 1.0f);
}

TEST_F(SpriteFiles, SvgRootAttributesSetPivotAndUnits) {
    auto s = Resources::load<Sprite>("Sprites/post");
    ASSERT_FALSE(s->isPlaceholder());
    Rect b = s->bounds();
    // Bounds are relative to the pivot: x from −0.5 to 0.5 and y from 0 to 4 put it at the middle
    // of the bottom edge.
    EXPECT_FLOAT_EQ(b.x, -0.5f);
    EXPECT_FLOAT_EQ(b.y, 0.0f);
    EXPECT_FLOAT_EQ(b.w, 1.0f);
    EXPECT_FLOAT_EQ(b.h, 4.0f);
    // SVG y runs down: the document's top rect is the sprite's upper half.
    EXPECT_EQ(s->texture()->pixel(25, 10), 0x00ff00ffu);
    EXPECT_EQ(s->texture()->pixel(25, 190), 0x0000ffffu);
}

TEST_F(SpriteFiles, MissingOrUndecodableGivesOneWarningAndPlaceholder) {
    // Covers a name with no file, one whose .svg and .png are both broken, and one that points
    // outside the roots.
    for (const char* path : {"Sprites/none", "Sprites/broken", "../outside"}) {
        SCOPED_TRACE(path);
        warnings.clear();
        auto s = Resources::load<Sprite>(path);
        ASSERT_NE(s, nullptr);
        EXPECT_TRUE(s->isPlaceholder());
        // Clearing the cache makes the second load go through the loader again, so the single
        // warning is not merely the effect of a cached placeholder.
        Resources::clearCache();
        EXPECT_TRUE(Resources::load<Sprite>(path)->isPlaceholder());
        EXPECT_EQ(warnings.size(), 1u);
    }
}

TEST_F(SpriteFiles, BrokenPngAloneIsAMissingSprite) {
    // The .svg of the same name is tried first; take it away to reach the .png.
    std::filesystem::remove(Resources::resolve("Sprites/broken", {".svg"}));
    EXPECT_TRUE(Resources::load<Sprite>("Sprites/broken")->isPlaceholder());
    EXPECT_EQ(warnings.size(), 1u);
}

TEST_F(SpriteFiles, TexturesLoadByTheSamePaths) {
    auto t = Resources::load<Texture>("Sprites/disc");
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->width(), 100);
    // A missing texture gives null, unlike a missing sprite, so callers have to check for it.
    EXPECT_EQ(Resources::load<Texture>("Sprites/none"), nullptr);
}

}  // namespace
