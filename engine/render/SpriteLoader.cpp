#include "engine/render/SpriteLoader.h"

#include <charconv>
#include <cstdio>
#include <vector>

#include <SDL.h>
#include <pugixml.hpp>

#include "engine/core/Log.h"
#include "engine/files/AtomicFile.h"
#include "engine/render/RasterCache.h"
#include "engine/render/SvgSize.h"
#include "engine/resources/Resources.h"

namespace eng {
namespace {

float gSvgScale = 1.0f;

bool readFile(const std::filesystem::path& file, std::string& out) {
    auto r = AtomicFile::readRegular(file, SpriteLoader::kMaxSvgFileBytes);
    if (!r) return false;
    out = std::move(r.bytes);
    return true;
}

// Reads up to `n` numbers separated by spaces or commas; how many were read.
int readNumbers(std::string_view s, float* out, int n) {
    int count = 0;
    const char* p = s.data();
    const char* e = s.data() + s.size();
    while (p < e && count < n) {
        while (p < e && (*p == ' ' || *p == ',')) ++p;
        auto [next, ec] = std::from_chars(p, e, out[count]);
        if (ec != std::errc{}) break;
        p = next;
        ++count;
    }
    return count;
}

struct SvgMeta {
    float ppu = SpriteLoader::kDefaultPixelsPerUnit;
    Vec2 pivot{0.5f, 0.5f};
};

SvgMeta readMeta(const pugi::xml_node& root, const std::string& name) {
    SvgMeta m;
    float v[2];
    if (auto a = root.attribute("data-ppu")) {
        if (readNumbers(a.value(), v, 1) == 1 && v[0] > 0)
            m.ppu = v[0];
        else
            Log::warnOnce("svg-ppu:" + name, "sprite '" + name + "': bad data-ppu '" + a.value() + "'");
    }
    if (auto a = root.attribute("data-pivot")) {
        if (readNumbers(a.value(), v, 2) == 2)
            m.pivot = {v[0], v[1]};
        else
            Log::warnOnce("svg-pivot:" + name, "sprite '" + name + "': bad data-pivot '" + a.value() + "'");
    }
    return m;
}

// A length in user units (CSS pixels) for the units the rasteriser knows; 0 when unknown or not positive.
double svgLength(std::string_view s) {
    double v = 0;
    while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc{} || !(v > 0)) return 0;
    std::string_view unit(end, s.data() + s.size() - end);
    while (!unit.empty() && unit.back() == ' ') unit.remove_suffix(1);
    struct U {
        const char* name;
        double px;
    } units[] = {{"", 1},           {"px", 1},  {"pt", 96.0 / 72}, {"pc", 16}, {"mm", 96 / 25.4},
                 {"cm", 96 / 2.54}, {"in", 96}, {"em", 16},        {"ex", 8}};
    for (const auto& u : units) {
        if (unit == u.name) return v * u.px;
    }
    return 0;
}

// The raster a document would be drawn at: its width and height (or the viewBox's
// size and aspect for a missing one), times the scale. False when it gives no size.
bool rasterSize(const pugi::xml_node& root, float scale, double& w, double& h) {
    w = svgLength(root.attribute("width").value());
    h = svgLength(root.attribute("height").value());
    float vb[4] = {0, 0, 0, 0};
    bool box = readNumbers(root.attribute("viewBox").value(), vb, 4) == 4 && vb[2] > 0 && vb[3] > 0;
    if (box && w <= 0 && h <= 0) {
        w = vb[2];
        h = vb[3];
    } else if (box && w <= 0) {
        w = h * vb[2] / vb[3];
    } else if (box && h <= 0) {
        h = w * vb[3] / vb[2];
    }
    if (!(w > 0) || !(h > 0)) return false;
    w *= scale;
    h *= scale;
    return true;
}

// Why a document must not be rasterised ("" when it may): huge declared sizes
// would allocate gigabytes, and a document without a size is sized by its
// shapes, which can be anything.
std::string tooLarge(const pugi::xml_node& root, float scale) {
    double w = 0, h = 0;
    if (!rasterSize(root, scale, w, h)) return "declares no size (width and height or a viewBox)";
    const double side = SpriteLoader::kMaxRasterSide;
    if (w > side || h > side || w * h > side * side) {
        char buf[160];
        std::snprintf(buf, sizeof buf, "is too large to draw (%.0f x %.0f pixels; at most %d x %d)", w, h,
                      SpriteLoader::kMaxRasterSide, SpriteLoader::kMaxRasterSide);
        return buf;
    }
    return "";
}

// What the loader learns from one parse of a document, before any pixel is drawn.
struct SvgHead {
    bool parsed = false;
    std::string tooLarge;  // why it must not be rasterised; "" when it may
    SvgMeta meta;
    int pw = 0, ph = 0;  // the raster's size when known without drawing it
    float docW = 0, docH = 0;
};

SvgHead inspect(std::string_view svg, float scale, const std::string& name) {
    SvgHead head;
    pugi::xml_document doc;
    if (!doc.load_buffer(svg.data(), svg.size(), pugi::parse_default & ~pugi::parse_escapes)) return head;
    pugi::xml_node root = doc.child("svg");
    if (!root) return head;
    head.parsed = true;
    head.tooLarge = tooLarge(root, scale);
    head.meta = readMeta(root, name);
    float w = 0, h = 0;
    if (svg_size::of(root, w, h) == svg_size::Kind::Sized) {
        svg_size::rasterOf(w, h, svg_size::pixels(w, scale), svg_size::pixels(h, scale), head.pw, head.ph);
        head.docW = w;
        head.docH = h;
    }
    return head;
}

// Draws a document at `scale` as exactly w×h, from the raster cache when an
// earlier start (or an earlier size of the window) drew it.
Texture::Maker artMaker(std::shared_ptr<const std::string> source, float scale, int w, int h) {
    return [source = std::move(source), scale, w, h]() -> SDL_Surface* {
        if (SDL_Surface* hit = RasterCache::read(*source, scale, w, h)) return hit;
        SDL_Surface* s = Texture::rasteriseSvg(*source, scale);
        if (!s) return nullptr;
        s = Texture::fitSurface(s, w, h);
        if (s) RasterCache::write(*source, scale, s);
        return s;
    };
}

// Art from files that can be drawn again at another scale.
struct LiveArt {
    std::weak_ptr<Texture> texture;
    std::shared_ptr<const std::string> source;
    float docW = 0, docH = 0;  // the document's size in user units
    float scale = 1;           // what its pixels are drawn at now
};
std::vector<LiveArt> gLiveArt;

// Art from a file is drawn when first shown, and read from the raster cache
// when an earlier start drew the same document at the same scale.
std::shared_ptr<Texture> deferredArt(std::string text, const SvgHead& head, float scale, std::string name) {
    auto source = std::make_shared<const std::string>(std::move(text));
    auto tex = Texture::deferred(head.pw, head.ph, std::move(name), artMaker(source, scale, head.pw, head.ph));
    if (tex) {
        // Dropped entries go when the list has doubled since it was last swept.
        static size_t sweepAt = 64;
        if (gLiveArt.size() >= sweepAt) {
            std::erase_if(gLiveArt, [](const LiveArt& a) { return a.texture.expired(); });
            sweepAt = std::max<size_t>(64, gLiveArt.size() * 2);
        }
        gLiveArt.push_back({tex, source, head.docW, head.docH, scale});
    }
    return tex;
}

std::shared_ptr<Sprite> missing(std::string_view path, std::string_view why) {
    std::string p(path);
    Log::warnOnce("sprite:" + p, "sprite '" + p + "' " + std::string(why) + "; showing a placeholder");
    return Sprite::placeholder(p);
}

const bool kRegistered [[maybe_unused]] = [] {
    Resources::registerLoader<Sprite>([](std::string_view p) { return SpriteLoader::load(p); });
    Resources::registerLoader<Texture>([](std::string_view p) { return SpriteLoader::loadTexture(p); });
    return true;
}();

}  // namespace

void SpriteLoader::setSvgScale(float scale) {
    if (scale > 0) gSvgScale = scale;
}
float SpriteLoader::svgScale() { return gSvgScale; }

int SpriteLoader::rescaleArt(float scale) {
    if (!(scale > 0)) return 0;
    gSvgScale = scale;
    int redrawn = 0;
    std::erase_if(gLiveArt, [](const LiveArt& a) { return a.texture.expired(); });
    for (LiveArt& art : gLiveArt) {
        if (art.scale == scale) continue;
        auto tex = art.texture.lock();
        int w = 0, h = 0;
        svg_size::rasterOf(art.docW, art.docH, svg_size::pixels(art.docW, scale), svg_size::pixels(art.docH, scale), w,
                           h);
        // The cap holds at every scale: past it the art keeps the pixels it has.
        if (w > kMaxRasterSide || h > kMaxRasterSide) continue;
        if (!tex->redrawAt(w, h, artMaker(art.source, scale, w, h))) continue;
        art.scale = scale;
        ++redrawn;
    }
    return redrawn;
}

std::shared_ptr<Sprite> SpriteLoader::fromSvgText(std::string_view svg, std::string name, float scale) {
    SvgHead head = inspect(svg, scale, name);
    if (!head.parsed) return nullptr;
    if (!head.tooLarge.empty()) {
        Log::warnOnce("svg-size:" + name, "sprite '" + name + "' " + head.tooLarge);
        return nullptr;
    }
    auto tex = Texture::fromSvg(svg, scale, name);
    if (!tex) return nullptr;
    auto s = Sprite::create(std::move(tex), head.meta.pivot, head.meta.ppu * scale);
    s->setName(std::move(name));
    return s;
}

std::shared_ptr<Sprite> SpriteLoader::load(std::string_view path) {
    auto file = Resources::resolve(path, {".svg", ".png"});
    if (file.empty()) return missing(path, "not found");
    if (file.extension() == ".svg") {
        std::string text;
        if (!readFile(file, text)) return missing(path, "cannot be read (not a regular file, or above the size cap)");
        std::string name(path);
        SvgHead head = inspect(text, gSvgScale, name);
        if (!head.parsed) return missing(path, "does not decode");
        if (!head.tooLarge.empty()) return missing(path, head.tooLarge);
        if (head.pw <= 0) {
            auto s = fromSvgText(text, name, gSvgScale);
            return s ? s : missing(path, "does not decode");
        }
        auto s = Sprite::create(deferredArt(std::move(text), head, gSvgScale, name), head.meta.pivot,
                                head.meta.ppu * gSvgScale);
        s->setName(std::move(name));
        return s;
    }
    auto tex = Texture::loadImage(file);
    if (!tex) return missing(path, "does not decode");
    auto s = Sprite::create(std::move(tex), {0.5f, 0.5f}, kDefaultPixelsPerUnit);
    s->setName(std::string(path));
    return s;
}

std::shared_ptr<Texture> SpriteLoader::loadTexture(std::string_view path) {
    auto file = Resources::resolve(path, {".svg", ".png"});
    if (file.empty()) return nullptr;
    if (file.extension() == ".svg") {
        std::string text;
        if (!readFile(file, text)) return nullptr;
        std::string name(path);
        SvgHead head = inspect(text, gSvgScale, name);
        if (!head.parsed) return nullptr;
        if (!head.tooLarge.empty()) {
            Log::warnOnce("svg-size:" + name, "texture '" + name + "' " + head.tooLarge);
            return nullptr;
        }
        if (head.pw <= 0) return Texture::fromSvg(text, gSvgScale, name);
        return deferredArt(std::move(text), head, gSvgScale, std::move(name));
    }
    return Texture::loadImage(file);
}

}  // namespace eng
