// A few bytes of SVG can declare a raster of gigabytes: such documents give a
// placeholder and one clear warning, and nothing is rasterised.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/render/SpriteLoader.h"
#include "engine/resources/Resources.h"
#include "tests/support/TestSupport.h"

namespace {

using namespace eng;

// Resource roots, log sink and SVG scale are global, so TearDown() puts them back, also after a
// failed ASSERT has cut a test short.
class SvgSizeCap : public ::testing::Test {
protected:
    void SetUp() override {
        roots_ = Resources::roots();
        dir_ = testing_support::freshDir("svgcap");
        std::filesystem::create_directories(dir_ / "Sprites");
        Resources::setRoots({dir_});
        // Keys of once-only messages outlive a test; clearing them lets a warning given earlier
        // appear again.
        Log::resetOnceKeys();
        // The sink captures this, so it must be removed before the fixture is destroyed.
        Log::setSink([this](LogLevel l, const std::string& m) {
            if (l == LogLevel::Warning) warnings.push_back(m);
        });
    }
    void TearDown() override {
        Log::setSink(nullptr);
        SpriteLoader::setSvgScale(1.0f);
        Resources::setRoots(roots_);
    }
    static std::string Svg(const std::string& attrs) {
        return "<svg xmlns='http://www.w3.org/2000/svg' " + attrs + "><rect width='10' height='10'/></svg>";
    }
    void Write(const std::string& name, const std::string& text) {
        // The temporary stream closes at the end of the statement, so the file is complete before
        // a load reads it.
        std::ofstream(dir_ / "Sprites" / (name + ".svg"), std::ios::binary) << text;
    }
    std::vector<std::string> warnings;

private:
    std::vector<std::filesystem::path> roots_;
    std::filesystem::path dir_;
};

TEST_F(SvgSizeCap, HugeOrSizelessDocumentsArePlaceholdersWithAClearWarning) {
    // A missing side follows from the viewBox: width 100 with a 1 by 1000 box gives a height of
    // 100000. 4096 by 4096, or 16777216 pixels, is still drawn, and half a pixel more height is
    // refused. An inch is 96 pixels, so the last case is only 96 by 192.
    struct Case {
        const char* name;
        std::string svg;
        const char* says;  // "" = drawn
    } cases[] = {
        {"huge", Svg("width='20000' height='20000'"), "too large to draw (20000 x 20000 pixels"},
        {"hugeCm", Svg("width='20000cm' height='1cm'"), "too large to draw"},
        {"hugeBox", Svg("viewBox='0 0 100000 10'"), "too large to draw"},
        {"tallByAspect", Svg("width='100' viewBox='0 0 1 1000'"), "too large to draw"},
        {"manyPixels", Svg("width='4096' height='4096.5'"), "too large to draw"},
        {"sizeless", Svg(""), "declares no size"},
        {"percent", Svg("width='100%' height='100%'"), "declares no size"},
        {"atTheCap", Svg("width='4096' height='4096'"), ""},
        {"inches", Svg("width='1in' height='2in'"), ""},
    };
    for (const auto& c : cases) {
        Write(c.name, c.svg);
        warnings.clear();
        auto s = SpriteLoader::load(std::string("Sprites/") + c.name);
        ASSERT_TRUE(s) << c.name;
        if (*c.says) {
            EXPECT_TRUE(s->isPlaceholder()) << c.name;
            ASSERT_EQ(warnings.size(), 1u) << c.name;
            EXPECT_NE(warnings[0].find(c.says), std::string::npos) << warnings[0];
            EXPECT_NE(warnings[0].find(c.name), std::string::npos) << "names the sprite";
            // load() hands out a placeholder, while these two direct calls report the refusal as
            // null.
            EXPECT_EQ(SpriteLoader::fromSvgText(c.svg, c.name, 1.0f), nullptr) << c.name;
            EXPECT_EQ(SpriteLoader::loadTexture(std::string("Sprites/") + c.name), nullptr) << c.name;
        } else {
            EXPECT_FALSE(s->isPlaceholder()) << c.name;
            EXPECT_TRUE(warnings.empty()) << c.name;
        }
    }
}

TEST_F(SvgSizeCap, TheCapIsOnTheRasterSoTheScaleCounts) {
    Write("wide", Svg("width='3000' height='10'"));
    // 3000 by 10 at scale 2 is 6000 by 20, just 120000 pixels, so it is the long side that is
    // refused.
    SpriteLoader::setSvgScale(2.0f);
    EXPECT_TRUE(SpriteLoader::load("Sprites/wide")->isPlaceholder());
    SpriteLoader::setSvgScale(1.0f);
    // The scale argument counts by itself here, with the global scale back at 1.
    EXPECT_EQ(SpriteLoader::fromSvgText(Svg("width='3000' height='10'"), "w", 2.0f), nullptr);
    EXPECT_NE(SpriteLoader::fromSvgText(Svg("width='3000' height='10'"), "w", 1.0f), nullptr);
}

}  // namespace
