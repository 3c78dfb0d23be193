// Real fonts, real SDL_ttf + HarfBuzz: scripts render with their fonts, runs
// are ordered for right-to-left text, Thai lines break between clusters.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/text/Font.h"
#include "engine/text/FontLibrary.h"
#include "engine/text/TextRenderer.h"
#include "engine/text/Utf8.h"
#include "tests/support/CaseName.h"

namespace eng {
namespace {

// Counts the pixels whose alpha is above 128, that is more than half opaque. It reads byte 3 of
// every 4-byte pixel as alpha. An image without a surface counts as 0, so the callers' lower
// bounds fail cleanly instead of reading through null.
int opaquePixels(const TextImage& img) {
    if (!img.surface) return 0;
    int n = 0;
    SDL_LockSurface(img.surface.get());
    for (int y = 0; y < img.surface->h; ++y) {
        // Rows are stepped by pitch, which is in bytes and may be larger than w * 4 when rows are
        // padded.
        const uint8_t* row = static_cast<const uint8_t*>(img.surface->pixels) + y * img.surface->pitch;
        for (int x = 0; x < img.surface->w; ++x) n += row[x * 4 + 3] > 128;
    }
    SDL_UnlockSurface(img.surface.get());
    return n;
}

// Compares the shape of two renderings: equal size and equal alpha at every pixel, with no
// tolerance. Colour bytes are not looked at, so two texts that differ only in colour count as the
// same. A missing surface on either side gives false, even if both are missing, so two failed
// renderings never pass as equal.
bool samePixels(const TextImage& a, const TextImage& b) {
    if (!a.surface || !b.surface || a.width != b.width || a.height != b.height) return false;
    for (int y = 0; y < a.height; ++y) {
        auto* ra = static_cast<const uint8_t*>(a.surface->pixels) + y * a.surface->pitch;
        auto* rb = static_cast<const uint8_t*>(b.surface->pixels) + y * b.surface->pitch;
        for (int x = 0; x < a.width; ++x) {
            if (ra[x * 4 + 3] != rb[x * 4 + 3]) return false;
        }
    }
    return true;
}

// One row of the table below. The sample is tested on its own because a rendering alone could
// succeed through a fallback font.
struct ScriptCase {
    const char* font;
    const char* text;
    char32_t sample;  // a character the font must have
};

class ScriptRendering : public ::testing::TestWithParam<ScriptCase> {};

TEST_P(ScriptRendering, RendersWithItsOwnFont) {
    const auto& c = GetParam();
    auto font = Font::load(c.font);
    ASSERT_TRUE(font) << c.font << " is not installed";
    EXPECT_TRUE(font->hasGlyph(c.sample));
    TextStyle style{font, 32};
    TextImage img = TextRenderer::render(c.text, style);
    EXPECT_FALSE(img.placeholder);
    EXPECT_GT(img.width, 20);
    EXPECT_GT(opaquePixels(img), 40) << c.text;
}

INSTANTIATE_TEST_SUITE_P(
    Fonts, ScriptRendering,
    ::testing::Values(ScriptCase{"NotoSans", "Level 12", U'L'}, ScriptCase{"NotoSans", "Уровень", U'У'},
                      ScriptCase{"NotoSans", "Cấp độ", U'ấ'}, ScriptCase{"NotoSansCJKjp", "レベル", U'レ'},
                      ScriptCase{"NotoSansCJKtc", "關卡", U'關'}, ScriptCase{"NotoSansCJKkr", "레벨", U'레'},
                      ScriptCase{"NotoSansThai", "ด่าน", U'ด'}, ScriptCase{"NotoSansArabic", "المستوى", U'م'},
                      ScriptCase{"NotoNaskhArabic", "المستوى", U'م'}),
    testing_support::CaseName{});

// A letter rendered alone takes its isolated form, while inside the word it takes a joined form.
// Without shaping, the word would be about as wide as the sum of its four letters.
TEST(TextShaping, ArabicLettersJoinSoTheWordIsNarrowerThanItsLetters) {
    auto font = Font::load("NotoSansArabic");
    ASSERT_TRUE(font);
    TextStyle style{font, 40};
    int joined = TextRenderer::render("سلام", style).width;
    int apart = 0;
    for (const char* letter : {"س", "ل", "ا", "م"}) apart += TextRenderer::render(letter, style).width;
    // An empty rendering of width 0 would satisfy the next check, so it is excluded here.
    EXPECT_GT(joined, 0);
    EXPECT_LT(joined, apart);
}

TEST(TextShaping, CharactersTheFontLacksFallBackToTheirScriptsFont) {
    // The Latin font has no Arabic or Thai: the result must match rendering
    // with the right font, not boxes.
    auto latin = Font::load("NotoSans");
    ASSERT_TRUE(latin);
    // If the Latin font had this letter, the Arabic pair below would be drawn directly and would
    // not exercise the fallback.
    ASSERT_FALSE(latin->hasGlyph(U'م'));
    for (auto [text, own] : {std::pair{"المستوى", "NotoSansArabic"}, std::pair{"ด่าน", "NotoSansThai"},
                             std::pair{"レベル", "NotoSansCJKjp"}}) {
        TextImage viaFallback = TextRenderer::render(text, TextStyle{latin, 30});
        TextImage direct = TextRenderer::render(text, TextStyle{Font::load(own), 30});
        EXPECT_EQ(viaFallback.width, direct.width) << text;
        EXPECT_GT(opaquePixels(viaFallback), 40) << text;
    }
}

TEST(TextShaping, ArabicParagraphIsRightToLeftAndKeepsDigitsInOrder) {
    auto font = Font::load("NotoSansArabic");
    ASSERT_TRUE(font);
    TextImage img = TextRenderer::render("المستوى 12", TextStyle{font, 30});
    EXPECT_TRUE(img.rtl);
    // Digits stay "12" (not "21"): the number run is shaped left to right and
    // placed at the left end of the right-to-left line.
    TextImage num = TextRenderer::render("12", TextStyle{font, 30});
    ASSERT_TRUE(num.surface && img.surface);
    // The line also holds the space between word and number, so it is at least as wide as the two
    // parts rendered separately.
    TextImage word = TextRenderer::render("المستوى", TextStyle{font, 30});
    EXPECT_GE(img.width, num.width + word.width);
    // The left part of the line is the number's picture.
    bool same = true;
    // Compares alpha over the number's rectangle, from the top left corner of both images.
    // Differences up to 8 of 255 are accepted. The break leaves only the column loop; the test of
    // same in the row loop's condition ends the rest.
    for (int y = 0; y < std::min(num.height, img.height) && same; ++y) {
        auto* a = static_cast<const uint8_t*>(img.surface->pixels) + y * img.surface->pitch;
        auto* b = static_cast<const uint8_t*>(num.surface->pixels) + y * num.surface->pitch;
        for (int x = 0; x < num.width; ++x) {
            if (std::abs(int(a[x * 4 + 3]) - int(b[x * 4 + 3])) > 8) {
                same = false;
                break;
            }
        }
    }
    EXPECT_TRUE(same);
}

TEST(TextShaping, ThaiWrapsBetweenClustersAndLosesNothing) {
    auto font = Font::load("NotoSansThai");
    ASSERT_TRUE(font);
    const std::string text = "ดูวิดีโอเพื่อรับรางวัลพิเศษทุกวัน";
    // The third value is the wrap width in pixels; the styles without it below render on a single
    // line.
    TextStyle style{font, 28, 120};
    auto lines = TextRenderer::wrapLines(text, style);
    ASSERT_GE(lines.size(), 2u);
    std::string joined;
    for (const auto& l : lines) {
        auto cps = utf8::decode(l);
        ASSERT_FALSE(cps.empty());
        // A mark at the front would be parted from the base character it sits on, which ended the
        // line before.
        EXPECT_FALSE(utf8::isCombining(cps.front())) << "line starts with a mark: " << l;
        char32_t last = cps.back();
        // U+0E40 to U+0E44 are the Thai vowels written before their consonant, so one at the end
        // of a line would be cut off from the consonant it belongs to.
        EXPECT_FALSE(last >= 0x0E40 && last <= 0x0E44) << "line ends with a leading vowel: " << l;
        // Rendered without a wrap width, so this measures the line as it stands rather than
        // wrapping it again.
        EXPECT_LE(TextRenderer::render(l, TextStyle{font, 28}).width, 120) << l;
        joined += l;
    }
    // The text has no spaces, so no break may swallow a character and plain joining must restore
    // it exactly.
    EXPECT_EQ(joined, text);
    TextImage img = TextRenderer::render(text, style);
    // render must break the text the same way as wrapLines, or the line counts would differ.
    EXPECT_EQ(img.lineCount, static_cast<int>(lines.size()));
    EXPECT_LE(img.width, 120);
}

TEST(TextShaping, LatinWrapsAtSpacesAndCutsOverlongWords) {
    TextStyle style{nullptr, 24, 150};
    auto lines = TextRenderer::wrapLines("Watch a video to get a skin", style);
    ASSERT_GE(lines.size(), 2u);
    for (const auto& l : lines) {
        EXPECT_NE(l.front(), ' ');
        EXPECT_NE(l.back(), ' ');
    }
    // This word has no space to break at and is wider than 100 pixels, so it has to be cut inside.
    auto cut = TextRenderer::wrapLines("Supercalifragilisticexpialidocious", TextStyle{nullptr, 24, 100});
    EXPECT_GE(cut.size(), 2u);
    // A newline forces a break even though both words would fit on one line, and it is kept in
    // neither line.
    EXPECT_EQ(TextRenderer::wrapLines("one\ntwo", style), (std::vector<std::string>{"one", "two"}));
}

TEST(TextShaping, MissingFontWarnsOnceAndTextStillRendersWithTheDefault) {
    int warnings = 0;
    // The sink holds a reference to the local counter, so the old sink has to be put back before
    // this test returns. Filtering on the family name keeps unrelated warnings out of the count.
    auto old = Log::setSink([&](LogLevel l, const std::string& m) {
        if (l == LogLevel::Warning && m.find("NoSuchFontFamily") != std::string::npos) ++warnings;
    });
    auto missing = Font::load("NoSuchFontFamily");
    EXPECT_FALSE(missing);
    // The same family under a folder prefix must fail too, yet add no second warning: the count
    // below covers both calls.
    EXPECT_FALSE(Font::load("Fonts/NoSuchFontFamily"));
    Log::setSink(old);
    EXPECT_EQ(warnings, 1);
    // missing is null here, so this also covers a style without a font.
    TextImage img = TextRenderer::render("Shop", TextStyle{missing, 24});
    EXPECT_FALSE(img.placeholder);
    EXPECT_TRUE(samePixels(img, TextRenderer::render("Shop", TextStyle{FontLibrary::defaultFont(), 24})));
}

}  // namespace
}  // namespace eng
