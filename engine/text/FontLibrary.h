#pragma once
// Finds font files at run time. Fonts are not part of the content: the game
// uses the Noto families installed on the system (Debian packages on the
// desktop, /system/fonts on Android). A setting and the GAME_FONT_DIRS
// environment variable (':'-separated folders) are searched first, then a
// "Fonts" folder in each content root, then the system folders.
//
// Names are family names without style ("NotoSans", "NotoSansThai",
// "NotoSansArabic", "NotoNaskhArabic", "NotoSansCJKjp", "NotoSansCJKtc",
// "NotoSansCJKkr", "NotoSansCJKsc"; "-Bold" variants); any other name is looked
// up as <name>.ttf/.otf/.ttc or <name>-Regular.ttf/.otf.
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
    long faceIndex = 0; // face inside a .ttc collection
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
    // The family that draws `cp` when the text's own font lacks it, by script.
    static std::shared_ptr<Font> fallbackFor(char32_t cp);

    // Starts SDL_ttf once; false (logged once) when it cannot start.
    static bool ensureStarted();
};

} // namespace eng
