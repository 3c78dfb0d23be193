// Font discovery settings, the rendered-text cache, formats, locale names and
// the reduced bidirectional ordering.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/text/Bidi.h"
#include "engine/text/Font.h"
#include "engine/text/FontLibrary.h"
#include "engine/text/RenderedText.h"
#include "engine/text/SystemLocale.h"
#include "engine/text/TextFormat.h"
#include "engine/text/Utf8.h"
#include "tests/support/TestSupport.h"

namespace eng {
namespace {

TEST(FontLibrary, FindsTheInstalledNotoFamilies) {
    for (const char* name : {"NotoSans", "NotoSansThai", "NotoSansArabic", "NotoNaskhArabic", "NotoSansCJKjp",
                             "NotoSansCJKtc", "NotoSansCJKkr"}) {
        auto f = FontLibrary::find(name);
        ASSERT_TRUE(f) << name;
        EXPECT_TRUE(std::filesystem::exists(f->path)) << name;
    }
    // The Debian collection keeps the regions as faces of one file.
    auto jp = FontLibrary::find("NotoSansCJKjp"), tc = FontLibrary::find("NotoSansCJKtc");
    // Two regions in one file can only be told apart by face index. When they come from separate
    // files the indices may be equal, so nothing is checked then.
    if (jp->path == tc->path) {
        EXPECT_NE(jp->faceIndex, tc->faceIndex);
    }
    EXPECT_FALSE(FontLibrary::find("NoSuchFamily"));
}

// The Thai font is copied under two other names, which shows that a family is matched by file name
// and not by what the font contains. "NotoSans" finds the copy ending in "-Regular", and
// "HouseFont" finds a file with no style suffix.
TEST(FontLibrary, TheSettingIsSearchedBeforeTheSystem) {
    auto dir = testing_support::freshDir("fonts");
    auto thai = FontLibrary::find("NotoSansThai");
    ASSERT_TRUE(thai);
    std::filesystem::copy_file(thai->path, dir / "NotoSans-Regular.ttf");
    std::filesystem::copy_file(thai->path, dir / "HouseFont.ttf");
    FontLibrary::setSearchDirs({dir});
    auto sans = FontLibrary::find("NotoSans");
    auto house = FontLibrary::find("HouseFont");
    // The setting is shared by the whole process, so it is cleared before the assertions: a
    // failing ASSERT returns at once and would leave the directory in place for later tests.
    FontLibrary::setSearchDirs({});
    ASSERT_TRUE(sans && house);
    EXPECT_EQ(sans->path, dir / "NotoSans-Regular.ttf");
    EXPECT_EQ(house->path, dir / "HouseFont.ttf");
    // Once the setting is cleared, the earlier answer must not linger: the same name resolves
    // outside the test directory again.
    EXPECT_NE(FontLibrary::find("NotoSans")->path, dir / "NotoSans-Regular.ttf");
}

TEST(RenderedText, RendersOnlyWhenTextOrStyleChanges) {
    RenderedText cache;
    TextStyle style{Font::load("NotoSans"), 24};
    // This counter is shared by all rendering in the process, so only its growth is meaningful
    // here. The cache's own count starts at zero with the object.
    uint64_t before = TextRenderer::renderCount();
    const TextImage* first = &cache.get("Coins", style);
    // Comparing addresses shows that the second call hands back the same image object, not an
    // equal copy.
    EXPECT_EQ(&cache.get("Coins", style), first);
    cache.get("Coins", style);
    EXPECT_EQ(cache.renderCount(), 1);
    EXPECT_EQ(TextRenderer::renderCount() - before, 1u);

    // Three changes follow, one each to text, size and alignment. Each costs one rendering and one
    // version step, so the count goes from 1 to 4 and the version from v to v + 3.
    uint32_t v = cache.version();
    cache.get("Coins!", style);
    EXPECT_EQ(cache.renderCount(), 2);
    style.pixelSize = 30;
    cache.get("Coins!", style);
    style.align = TextAlign::Right;
    cache.get("Coins!", style);
    EXPECT_EQ(cache.renderCount(), 4);
    EXPECT_EQ(cache.version(), v + 3);
    cache.get("Coins!", style);
    EXPECT_EQ(cache.renderCount(), 4);
}

TEST(TextFormat, FillsNumberedPlaceholders) {
    struct Case {
        const char* fmt;
        std::vector<std::string> args;
        std::optional<std::string> out;
    };
    // Doubled braces stand for one literal brace, and D2 pads to two digits: "5" becomes "05"
    // while "30" stays. The nullopt rows are an index past the arguments, an unclosed brace, a
    // stray closing brace and a name in place of a number.
    const Case cases[] = {
        {"Level {0}", {"7"}, "Level 7"},
        {"{0}/{1}", {"3", "7"}, "3/7"},
        {"{1} before {0}", {"a", "b"}, "b before a"},
        {"{0}{0}", {"x"}, "xx"},
        {"{{literal}} {0}", {"1"}, "{literal} 1"},
        {"{0:D2}:{1:D2}", {"5", "30"}, "05:30"},
        {"no placeholders", {}, "no placeholders"},
        {"{1}", {"only one"}, std::nullopt},
        {"{0", {"x"}, std::nullopt},
        {"}{0}", {"x"}, std::nullopt},
        {"{a}", {"x"}, std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(TextFormat::tryFormat(c.fmt, c.args), c.out) << c.fmt;
    EXPECT_EQ(TextFormat::format("{0} coins, day {1}", 250, 3), "250 coins, day 3");
    // Where tryFormat reports failure, format gives back the pattern unchanged, so a bad pattern
    // still yields visible text.
    EXPECT_EQ(TextFormat::format("{2} broken", 1), "{2} broken");
}

TEST(SystemLocale, ParsesTheSpellingsDevicesUse) {
    struct Case {
        const char* in;
        LocaleTag out;
    };
    // The expected fields are language, script and country. Either separator is accepted, the
    // parts after "." and "@" are dropped, and case is normalized, as "AR_eg" to "ar" and "EG"
    // shows. "C" and "POSIX" name no language and give an empty tag.
    const Case cases[] = {
        {"zh_TW.UTF-8", {"zh", "", "TW"}},
        {"zh-Hant-HK", {"zh", "Hant", "HK"}},
        {"zh_Hans", {"zh", "Hans", ""}},
        {"pt_BR@euro", {"pt", "", "BR"}},
        {"en", {"en", "", ""}},
        {"AR_eg", {"ar", "", "EG"}},
        {"C", {}},
        {"POSIX", {}},
        {"", {}},
    };
    for (const auto& c : cases) EXPECT_EQ(SystemLocale::parse(c.in), c.out) << c.in;
}

TEST(SystemLocale, TheOverrideWinsAndKeepsItsOrder) {
    SystemLocale::setOverride("ja_JP:en_US");
    auto list = SystemLocale::preferred();
    // The override is process-wide, so it is removed before an ASSERT can end the test early.
    SystemLocale::setOverride(std::nullopt);
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].language, "ja");
    EXPECT_EQ(list[1].country, "US");
}

// Pieces in display order, as "text@level".
std::vector<std::string> display(const std::u32string& text) {
    bool rtl = bidi::isRtlParagraph(text);
    auto levels = bidi::resolveLevels(text, rtl);
    // Every character gets the same font number, so pieces split only where the direction level
    // changes.
    std::vector<int> fonts(text.size(), 0);
    auto pieces = bidi::itemize(text, levels, fonts, 0, text.size());
    std::vector<std::string> out;
    for (size_t i : bidi::visualOrder(pieces)) {
        // Each piece's text is copied in logical order, so a right-to-left piece reads normally
        // here; only the order of the pieces is visual.
        out.push_back(utf8::encode(text.substr(pieces[i].begin, pieces[i].end - pieces[i].begin)) + "@" +
                      std::to_string(pieces[i].level));
    }
    return out;
}

TEST(Bidi, RunsAreOrderedForDisplay) {
    using V = std::vector<std::string>;
    EXPECT_EQ(display(U"Level 12"), (V{"Level 12@0"}));
    // The first letter is Arabic, so the paragraph level is 1 and the number inside it gets level
    // 2. Shown from left to right, the number comes first, and the space stays with the word at
    // level 1.
    EXPECT_EQ(display(U"سلام 12"), (V{"12@2", "سلام @1"}));
    EXPECT_EQ(display(U"سلام 3/7"), (V{"3/7@2", "سلام @1"}));
    EXPECT_EQ(display(U"سلام abc"), (V{"abc@2", "سلام @1"}));
    // The closing mark has no direction of its own and nothing after it, so it takes the
    // paragraph's level 0 instead of joining the Arabic word.
    EXPECT_EQ(display(U"Hi سلام!"), (V{"Hi @0", "سلام@1", "!@0"}));
    // The space between two Arabic words takes their level, which keeps them in one piece; the
    // spaces next to Latin stay at level 0.
    EXPECT_EQ(display(U"ab سلام عالم cd"), (V{"ab @0", "سلام عالم@1", " cd@0"}));
}

TEST(Utf8, DecodesAndMarksClusters) {
    EXPECT_EQ(utf8::decode("a\xC3\xA9"), U"aé");
    // The literal is split because "a" is a hex digit and would otherwise be read as part of the
    // \xFF escape.
    EXPECT_EQ(utf8::decode("\xFF"
                           "a"),
              U"\uFFFDa");
    // Every byte of the rejected sequence yields its own replacement character, so three bytes
    // give three.
    EXPECT_EQ(utf8::decode("\xE0\x80\x80"), U"\uFFFD\uFFFD\uFFFD");  // overlong
    EXPECT_EQ(utf8::encode(U"ด่าน"), "ด่าน");
    // ด ่ า น: the tone mark sits on ด, so clusters start at 2 and 3.
    EXPECT_EQ(utf8::clusterStarts(U"ด่าน"), (std::vector<size_t>{2, 3}));
    // เ is written before its consonant: no cluster starts right after it.
    EXPECT_EQ(utf8::clusterStarts(U"เกม"), (std::vector<size_t>{2}));
}

}  // namespace
}  // namespace eng
