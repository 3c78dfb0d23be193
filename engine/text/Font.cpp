/*
 * Turns a font name into a shared Font and keeps its face open at several pixel sizes. Font::load
 * settles the resource path, skips names already known to be missing and asks Resources, which
 * uses the loader registered here; that loader tries bundled content before FontLibrary.
 * Constructing a Font opens nothing: the file is first opened by atSize, which keeps up to twelve
 * sizes. A later atSize call can close a handle returned earlier, so callers should ask again
 * rather than keep the pointer.
 */
#include "engine/text/Font.h"

#include <SDL_ttf.h>
#include <set>

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "engine/text/FontLibrary.h"

namespace eng {
namespace {

constexpr size_t kMaxSizes = 12;
constexpr std::string_view kPrefix = "Fonts/";

std::set<std::string, std::less<>>& missingNames() {
    static std::set<std::string, std::less<>> s;
    return s;
}

// The name is what follows the last '/', so "Fonts/NotoSans" is looked up as "NotoSans". A bundled
// file opens at face 0, while an installed one may be a later face of a collection.
std::shared_ptr<Font> loadFromPath(std::string_view path) {
    std::string name(path.substr(path.rfind('/') == std::string_view::npos ? 0 : path.rfind('/') + 1));
    auto bundled = Resources::resolve(path, {".ttf", ".otf", ".ttc"});
    if (!bundled.empty()) return std::make_shared<Font>(name, bundled, 0);
    if (auto found = FontLibrary::find(name)) return std::make_shared<Font>(name, found->path, found->faceIndex);
    return nullptr;
}

const bool kLoaderRegistered [[maybe_unused]] = [] {
    Resources::registerLoader<Font>([](std::string_view path) { return loadFromPath(path); });
    return true;
}();

}  // namespace

Font::Font(std::string name, std::filesystem::path file, long faceIndex)
    : name_(std::move(name)), file_(std::move(file)), faceIndex_(faceIndex) {}

Font::~Font() {
    // Fonts cached in statics may outlive SDL_ttf at exit.
    if (TTF_WasInit() <= 0) return;
    for (auto& s : sizes_) TTF_CloseFont(s.font);
}

TTF_Font* Font::atSize(int pixels) {
    if (broken_ || !FontLibrary::ensureStarted()) return nullptr;
    pixels = pixels < 1 ? 1 : (pixels > 512 ? 512 : pixels);
    // A use counter, not a time: the smallest lastUse marks the size that was asked for longest
    // ago.
    ++useClock_;
    for (auto& s : sizes_) {
        if (s.pixels == pixels) {
            s.lastUse = useClock_;
            return s.font;
        }
    }
    TTF_Font* f = TTF_OpenFontIndex(file_.string().c_str(), pixels, faceIndex_);
    if (!f) {
        // One failed size marks the whole Font, so later calls return nullptr for every size, even
        // those already open.
        broken_ = true;
        Log::warnOnce("font-open:" + file_.string(),
                      "text: font '" + name_ + "' does not open (" + file_.string() + "): " + TTF_GetError());
        return nullptr;
    }
    TTF_SetFontHinting(f, TTF_HINTING_LIGHT);
    if (sizes_.size() >= kMaxSizes) {
        auto oldest = sizes_.begin();
        for (auto it = sizes_.begin(); it != sizes_.end(); ++it) {
            if (it->lastUse < oldest->lastUse) oldest = it;
        }
        TTF_CloseFont(oldest->font);
        sizes_.erase(oldest);
    }
    sizes_.push_back({pixels, f, useClock_});
    return f;
}

bool Font::hasGlyph(char32_t cp) {
    // Coverage does not depend on the size, so any one would do; this one takes a place among the
    // kept sizes.
    TTF_Font* f = atSize(32);
    return f && TTF_GlyphIsProvided32(f, cp) != 0;
}

std::shared_ptr<Font> Font::load(std::string_view nameOrPath) {
    std::string path = nameOrPath.substr(0, kPrefix.size()) == kPrefix ? std::string(nameOrPath)
                                                                       : std::string(kPrefix) + std::string(nameOrPath);
    // The key carries the prefix, so "NotoSans" and "Fonts/NotoSans" share one entry.
    if (missingNames().count(path)) return nullptr;
    auto font = Resources::load<Font>(path);
    if (!font) {
        missingNames().insert(path);
        Log::warnOnce("font-missing:" + path, "text: font '" + path + "' is not installed; using the default font");
    }
    return font;
}

void Font::forgetMissing() { missingNames().clear(); }

}  // namespace eng
