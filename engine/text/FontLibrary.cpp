/*
 * Maps family names to font files and characters to the family that draws them. A lookup walks the
 * folders from searchDirs in order and tries the known file names, then plain suffixes, in each;
 * Font's loader uses the result when the content bundles no such font. fallbackFor picks a family
 * by script and withWeight turns it into a loaded Font, bold if there is one. The folder setting,
 * the Han family, the remembered bold answers and the fallback version are shared by the whole
 * process, so a change to the folders must also drop the remembered answers.
 */
#include "engine/text/FontLibrary.h"

#include <SDL_ttf.h>

#include <cstdlib>
#include <map>

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "engine/text/Font.h"
#include "engine/text/Utf8.h"

namespace eng {
namespace {

// One candidate file for a family. A family may have several rows, tried from top to bottom, and
// index picks the face inside a collection, as with face 1 of NotoSansCJK-Regular.ttc for
// NotoSansCJKkr.
struct KnownFont {
    const char* name;
    const char* file;
    long index;
};

// Several files per family: Debian ships the CJK faces as one collection,
// Android and the upstream releases as one file per region.
constexpr KnownFont kKnown[] = {
    {"NotoSans", "NotoSans-Regular.ttf", 0},
    {"NotoSans-Bold", "NotoSans-Bold.ttf", 0},
    {"NotoSansThai", "NotoSansThai-Regular.ttf", 0},
    {"NotoSansThai-Bold", "NotoSansThai-Bold.ttf", 0},
    {"NotoSansArabic", "NotoSansArabic-Regular.ttf", 0},
    {"NotoSansArabic-Bold", "NotoSansArabic-Bold.ttf", 0},
    {"NotoNaskhArabic", "NotoNaskhArabic-Regular.ttf", 0},
    {"NotoNaskhArabic-Bold", "NotoNaskhArabic-Bold.ttf", 0},
    {"NotoSansCJKjp", "NotoSansCJK-Regular.ttc", 0},
    {"NotoSansCJKjp", "NotoSansCJKjp-Regular.otf", 0},
    {"NotoSansCJKjp", "NotoSansJP-Regular.otf", 0},
    {"NotoSansCJKkr", "NotoSansCJK-Regular.ttc", 1},
    {"NotoSansCJKkr", "NotoSansCJKkr-Regular.otf", 0},
    {"NotoSansCJKkr", "NotoSansKR-Regular.otf", 0},
    {"NotoSansCJKsc", "NotoSansCJK-Regular.ttc", 2},
    {"NotoSansCJKsc", "NotoSansCJKsc-Regular.otf", 0},
    {"NotoSansCJKtc", "NotoSansCJK-Regular.ttc", 3},
    {"NotoSansCJKtc", "NotoSansCJKtc-Regular.otf", 0},
    {"NotoSansCJKtc", "NotoSansTC-Regular.otf", 0},
    {"NotoSansCJKjp-Bold", "NotoSansCJK-Bold.ttc", 0},
    {"NotoSansCJKkr-Bold", "NotoSansCJK-Bold.ttc", 1},
    {"NotoSansCJKsc-Bold", "NotoSansCJK-Bold.ttc", 2},
    {"NotoSansCJKtc-Bold", "NotoSansCJK-Bold.ttc", 3},
};

std::string& hanSetting() {
    static std::string s = FontLibrary::kDefaultHanFont;
    return s;
}

// RenderedText stores this number with each picture and compares it for equality, so it needs to
// change, not to mean anything.
uint32_t gFallbackVersion = 1;

// Whether a family has a bold face, asked once per family: fallback runs per
// character and a search touches every font folder.
std::map<std::string, bool, std::less<>>& boldKnown() {
    static std::map<std::string, bool, std::less<>> m;
    return m;
}

std::vector<std::filesystem::path>& settingDirs() {
    static std::vector<std::filesystem::path> d;
    return d;
}

// The error_code overload makes a folder that is absent or unreadable count as "no file" instead
// of throwing, which matters because several searched folders exist on one platform only.
bool isFile(const std::filesystem::path& p) {
    std::error_code ec;
    return std::filesystem::is_regular_file(p, ec);
}

}  // namespace

void FontLibrary::setSearchDirs(std::vector<std::filesystem::path> dirs) {
    settingDirs() = std::move(dirs);
    // Both the bold answers and the missing names were found with the old folders. Without
    // clearing them, a font present in a new folder would stay unavailable; the version step makes
    // kept pictures render again.
    boldKnown().clear();
    ++gFallbackVersion;
    Font::forgetMissing();
}

std::vector<std::filesystem::path> FontLibrary::searchDirs() {
    std::vector<std::filesystem::path> out = settingDirs();
    // An empty variable counts as unset, and empty parts are skipped: "/a::/b" adds /a and /b.
    if (const char* env = std::getenv("GAME_FONT_DIRS"); env && *env) {
        std::string_view s(env);
        while (!s.empty()) {
            size_t colon = s.find(':');
            std::string_view part = s.substr(0, colon);
            if (!part.empty()) out.emplace_back(std::string(part));
            // Needed before the step below: with no colon left, npos + 1 wraps to 0, nothing would
            // be removed and the loop would not end.
            if (colon == std::string_view::npos) break;
            s.remove_prefix(colon + 1);
        }
    }
    for (const auto& root : Resources::roots()) out.push_back(root / "Fonts");
    for (const char* d :
         {"/usr/share/fonts/truetype/noto", "/usr/share/fonts/opentype/noto", "/usr/share/fonts/truetype",
          "/usr/share/fonts/opentype", "/usr/local/share/fonts", "/system/fonts"}) {
        out.emplace_back(d);
    }
    if (const char* home = std::getenv("HOME"); home && *home) {
        out.push_back(std::filesystem::path(home) / ".local/share/fonts");
    }
    return out;
}

std::optional<FontFile> FontLibrary::find(std::string_view name) {
    if (name.empty()) return std::nullopt;
    const auto dirs = searchDirs();
    // Folder order wins over file order, so a setting can replace a system font.
    for (const auto& dir : dirs) {
        // Both the table and the plain suffixes are tried before moving to the next folder, so an
        // earlier folder's "NotoSans.ttf" beats a later folder's "NotoSans-Regular.ttf".
        for (const auto& k : kKnown) {
            if (name == k.name && isFile(dir / k.file)) return FontFile{dir / k.file, k.index};
        }
        for (const char* suffix : {".ttf", ".otf", ".ttc", "-Regular.ttf", "-Regular.otf"}) {
            auto p = dir / (std::string(name) + suffix);
            if (isFile(p)) return FontFile{p, 0};
        }
    }
    return std::nullopt;
}

std::shared_ptr<Font> FontLibrary::withWeight(const std::string& family, bool bold) {
    if (bold) {
        auto it = boldKnown().find(family);
        if (it == boldKnown().end()) {
            const std::string name = family + "-Bold";
            // Checks the same two places as Font's loader, but without loading, so a family that
            // has no bold face does not log a missing font. The answer is kept either way, until
            // setSearchDirs clears it.
            bool found = FontLibrary::find(name).has_value() ||
                         !Resources::resolve("Fonts/" + name, {".ttf", ".otf", ".ttc"}).empty();
            it = boldKnown().emplace(family, found).first;
        }
        if (it->second) {
            // If the bold file was found but yields no Font, the regular face below is used
            // instead.
            if (auto f = Font::load(family + "-Bold")) return f;
        }
    }
    return Font::load(family);
}

std::shared_ptr<Font> FontLibrary::defaultFont() { return Font::load(kDefaultFont); }

std::shared_ptr<Font> FontLibrary::fallbackFor(char32_t cp, bool bold) {
    // Han and kana share one face so that Japanese text keeps a single look; Hangul has its own
    // family and does not follow the Han setting.
    switch (utf8::scriptOf(cp)) {
        case Script::Arabic:
            return withWeight("NotoSansArabic", bold);
        case Script::Thai:
            return withWeight("NotoSansThai", bold);
        case Script::Hangul:
            return withWeight("NotoSansCJKkr", bold);
        case Script::Han:
        case Script::Kana:
            return withWeight(hanSetting(), bold);
        default:
            break;
    }
    // Full-width forms and CJK punctuation live in the CJK faces, and their
    // forms differ by region too (a Chinese comma sits in the middle).
    if ((cp >= 0x3000 && cp <= 0x303F) || (cp >= 0xFF00 && cp <= 0xFFEF)) return withWeight(hanSetting(), bold);
    return withWeight(kDefaultFont, bold);
}

void FontLibrary::setHanFamily(std::string family) {
    // Done before the comparison, so clearing a setting that is already the default leaves the
    // version alone and costs no new renderings.
    if (family.empty()) family = kDefaultHanFont;
    if (family == hanSetting()) return;
    hanSetting() = std::move(family);
    ++gFallbackVersion;
}

uint32_t FontLibrary::fallbackVersion() { return gFallbackVersion; }

const std::string& FontLibrary::hanFamily() { return hanSetting(); }

bool FontLibrary::ensureStarted() {
    // SDL_ttf counts its TTF_Init calls, so asking first avoids raising the count on each use. A
    // failed start is tried again on the next call, though logged once.
    if (TTF_WasInit() > 0) return true;
    if (TTF_Init() == 0) return true;
    Log::errorOnce("ttf-init", std::string("text: SDL_ttf does not start: ") + TTF_GetError());
    return false;
}

}  // namespace eng
