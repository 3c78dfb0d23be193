// The game draws every term of every language with the fonts the build
// bundles (subsets cut to the content), never needing a system font.
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/resources/Resources.h"
#include "engine/text/Font.h"
#include "engine/text/FontLibrary.h"
#include "engine/text/Utf8.h"

namespace eng {
namespace {

const std::filesystem::path kBundled = std::filesystem::path(ENGINE_DEFAULT_GENERATED_DIR) / "Fonts";

constexpr const char* kLanguages[] = {
    "Arabic", "Brazil",  "ChineseTraditional", "English", "Indonesian", "Japanese", "Korean", "Russian", "Tagalog",
    "Thai",   "Turkish", "Vietnamese"};

// The face that draws Han for a UI language (as the language manager sets it).
const char* hanFaceOf(std::string_view language) {
    if (language == "ChineseTraditional") return "NotoSansCJKtc";
    if (language == "Korean") return "NotoSansCJKkr";
    return "NotoSansCJKjp";
}

TEST(BundledFonts, EveryFamilyIsFoundInTheBuildsOwnFonts) {
    for (const char* family :
         {"NotoSans", "NotoSans-Bold", "NotoSansThai", "NotoSansThai-Bold", "NotoSansArabic", "NotoSansArabic-Bold",
          "NotoNaskhArabic", "NotoNaskhArabic-Bold", "NotoSansCJKjp", "NotoSansCJKjp-Bold", "NotoSansCJKtc",
          "NotoSansCJKtc-Bold", "NotoSansCJKkr", "NotoSansCJKkr-Bold", "NotoSansCJKsc", "NotoSansCJKsc-Bold"}) {
        auto file = FontLibrary::find(family);
        ASSERT_TRUE(file) << family;
        EXPECT_EQ(file->path.parent_path(), kBundled) << family << " comes from " << file->path;
        // A subset, not a whole face: the CJK collections are ~20 MB.
        EXPECT_LT(std::filesystem::file_size(file->path), 2u << 20) << family;
    }
}

TEST(BundledFonts, EveryCharacterOfEveryTermTableHasAGlyph) {
    for (const char* language : kLanguages) {
        auto text = Resources::loadText(std::string("Localization/") + language);
        ASSERT_TRUE(text) << language;
        FontLibrary::setHanFamily(hanFaceOf(language));
        const auto table = nlohmann::json::parse(*text);
        std::u32string seen;
        for (const auto& value : table) {
            if (!value.is_string()) continue;
            for (char32_t cp : utf8::decode(value.get<std::string>())) {
                if (cp < 0x20 || utf8::isSpace(cp) || seen.find(cp) != std::u32string::npos) continue;
                seen.push_back(cp);
                for (bool bold : {false, true}) {
                    // The text's own face, else the face its script falls back to.
                    auto own = FontLibrary::withWeight(FontLibrary::kDefaultFont, bold);
                    auto fallback = FontLibrary::fallbackFor(cp, bold);
                    ASSERT_TRUE(own && fallback);
                    EXPECT_TRUE(own->hasGlyph(cp) || fallback->hasGlyph(cp))
                        << language << ": U+" << std::hex << static_cast<uint32_t>(cp) << (bold ? " bold" : "");
                    if (utf8::scriptOf(cp) == Script::Arabic) {
                        // Arabic screens may name the Naskh face.
                        EXPECT_TRUE(FontLibrary::withWeight("NotoNaskhArabic", bold)->hasGlyph(cp))
                            << language << ": U+" << std::hex << static_cast<uint32_t>(cp);
                    }
                }
            }
        }
        EXPECT_GT(seen.size(), 20u) << language;
    }
    FontLibrary::setHanFamily("");
}

}  // namespace
}  // namespace eng
