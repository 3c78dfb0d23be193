#pragma once
// Finds font files at run time. The build bundles the Noto families it needs
// as subsets cut to the content's characters (the generated "Fonts" folder);
// installed system fonts are only a last resort. A setting and the
// GAME_FONT_DIRS environment variable (':'-separated folders) are searched
// first, then a "Fonts" folder in each content root, then the system folders.
//
// Names are family names without style ("NotoSans", "NotoSansThai",
// "NotoSansArabic", "NotoNaskhArabic", "NotoSansCJKjp", "NotoSansCJKtc",
// "NotoSansCJKkr", "NotoSansCJKsc"; "-Bold" variants); any other name is looked
// up as <name>.ttf/.otf/.ttc or <name>-Regular.ttf/.otf.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

class Font;

struct FontFile {
    std::filesystem::path path;
    long faceIndex = 0;  // face inside a .ttc collection
};

class FontLibrary {
public:
    // The setting: folders searched before everything else (replaces earlier ones).
    static void setSearchDirs(std::vector<std::filesystem::path> dirs);
    // Every folder searched, in order.
    static std::vector<std::filesystem::path> searchDirs();

    // The file of a named font; nullopt when no folder has it.
    static std::optional<FontFile> find(std::string_view name);

    // The family used when a text names no font or a missing one.
    static constexpr const char* kDefaultFont = "NotoSans";
    static std::shared_ptr<Font> defaultFont();
    // The family's "-Bold" face when `bold` and one is installed, else the family.
    static std::shared_ptr<Font> withWeight(const std::string& family, bool bold);
    // The family that draws `cp` when the text's own font lacks it, by script;
    // with `bold`, its "-Bold" face when one is installed.
    static std::shared_ptr<Font> fallbackFor(char32_t cp, bool bold = false);

    // Chinese, Japanese and Korean share the ideographs' code points but not
    // their glyph forms, so which face draws Han (with kana, CJK punctuation
    // and full-width forms) is a setting: the UI language's face. Empty
    // restores the default, kDefaultHanFont.
    static constexpr const char* kDefaultHanFont = "NotoSansCJKjp";
    static void setHanFamily(std::string family);
    static const std::string& hanFamily();
    // Moves on whenever a setting changes which face draws a character, so
    // kept renderings know to render again.
    static uint32_t fallbackVersion();

    // Starts SDL_ttf once; false (logged once) when it cannot start.
    static bool ensureStarted();
};

}  // namespace eng
