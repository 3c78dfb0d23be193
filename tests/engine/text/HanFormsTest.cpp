// Han characters share code points across Chinese, Japanese and Korean but
// not glyph forms: the face that draws them in a text whose own font lacks
// them is a setting, followed at the text's weight, and kept renderings notice
// when it changes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/text/Font.h"
#include "engine/text/FontLibrary.h"
#include "engine/text/RenderedText.h"
#include "engine/text/TextRenderer.h"
#include "tests/support/TextInk.h"

namespace eng {
namespace {

using test_support::Ink;
using test_support::inkOf;

Ink draw(const std::string& text, const char* font) {
    return inkOf(TextRenderer::render(text, {Font::load(font), 64}));
}

class HanForms : public ::testing::Test {
protected:
    void TearDown() override { FontLibrary::setHanFamily(""); }
};

// 骨 is drawn differently in mainland, Taiwanese and Japanese typography; 直
// and the full-width comma (low-left in Japanese, mid-cell in Taiwan) tell
// Japanese from Chinese.
constexpr const char* kRegions[] = {"NotoSansCJKsc", "NotoSansCJKtc", "NotoSansCJKjp"};

TEST_F(HanForms, TheRegionalFacesDrawTheSameCharacterDifferently) {
    std::vector<Ink> bone;
    for (const char* face : kRegions) {
        ASSERT_TRUE(Font::load(face)) << face << " is not installed";
        bone.push_back(draw("骨", face));
        ASSERT_GT(bone.back().w, 10) << face;
    }
    EXPECT_NE(bone[0], bone[1]) << "SC and TC";
    EXPECT_NE(bone[1], bone[2]) << "TC and JP";
    EXPECT_NE(bone[0], bone[2]) << "SC and JP";
    for (const char* ch : {"直", "，"}) EXPECT_NE(draw(ch, "NotoSansCJKtc"), draw(ch, "NotoSansCJKjp")) << ch;
}

TEST_F(HanForms, ALatinTextDrawsHanInTheChosenFaceAtItsOwnWeight) {
    EXPECT_EQ(FontLibrary::hanFamily(), FontLibrary::kDefaultHanFont);
    for (const char* family : kRegions) {
        FontLibrary::setHanFamily(family);
        const std::string bold = std::string(family) + "-Bold";
        ASSERT_TRUE(Font::load(bold)) << bold << " is not installed";
        for (const char* ch : {"骨", "，"}) {
            EXPECT_EQ(draw(ch, "NotoSans-Bold"), draw(ch, bold.c_str())) << family << " " << ch;
            EXPECT_EQ(draw(ch, "NotoSans"), draw(ch, family)) << family << " " << ch;
        }
    }
    FontLibrary::setHanFamily("");
    EXPECT_EQ(draw("骨", "NotoSans"), draw("骨", FontLibrary::kDefaultHanFont));
}

TEST_F(HanForms, KeptRenderingsFollowAChangeOfFace) {
    RenderedText kept;
    TextStyle style{Font::load("NotoSans-Bold"), 64};
    FontLibrary::setHanFamily("NotoSansCJKjp");
    Ink japanese = inkOf(kept.get("骨", style));
    const uint32_t before = kept.version();
    kept.get("骨", style);
    EXPECT_EQ(kept.version(), before);  // nothing changed: no new rendering
    FontLibrary::setHanFamily("NotoSansCJKtc");
    Ink traditional = inkOf(kept.get("骨", style));
    EXPECT_GT(kept.version(), before);
    EXPECT_NE(japanese, traditional);
    EXPECT_EQ(traditional, draw("骨", "NotoSansCJKtc-Bold"));
}

TEST_F(HanForms, TheOtherScriptsFillInAtTheTextsWeightToo) {
    struct Case {
        const char* text;
        const char* face;
    };
    for (Case c : {Case{"ด่าน", "NotoSansThai"}, Case{"مرحلة", "NotoSansArabic"}, Case{"레벨", "NotoSansCJKkr"}}) {
        const std::string bold = std::string(c.face) + "-Bold";
        EXPECT_EQ(draw(c.text, "NotoSans-Bold"), draw(c.text, bold.c_str())) << c.text;
        EXPECT_EQ(draw(c.text, "NotoSans"), draw(c.text, c.face)) << c.text;
    }
    // A family without a bold face fills in with itself.
    EXPECT_EQ(FontLibrary::withWeight("NotoSans-Bold", true)->name(), "NotoSans-Bold");
    EXPECT_EQ(FontLibrary::withWeight("NotoSansThai", true)->name(), "NotoSansThai-Bold");
    EXPECT_EQ(FontLibrary::withWeight("NotoSansThai", false)->name(), "NotoSansThai");
}

}  // namespace
}  // namespace eng
