/*
 * Holds image pixels in SDL surfaces, either handed over complete or drawn on demand by a stored
 * maker function. The factories end in one of two private constructors, and pixels come and go
 * through setPixels(), which keeps the global memory counters in step with surface_. make() fills
 * an empty deferred texture; surface() pins the texture first, which blocks releasePixels() and
 * redrawAt() from then on. SVG text is parsed with pugixml, measured by svg_size and then
 * rasterised by SDL_image.
 */
#include "engine/render/Texture.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <atomic>
#include <charconv>
#include <cmath>

#include <pugixml.hpp>

#include "engine/core/Log.h"
#include "engine/render/SvgSize.h"

namespace eng {
namespace {

std::atomic<uint64_t> gNextId{1};
// Textures live on the main thread, but cheap atomics keep a stray one honest.
std::atomic<int64_t> gLive{0}, gWithPixels{0}, gPixelBytes{0}, gMade{0};

// The pitch includes any row padding, so this counts the memory held rather than w * h * 4.
int64_t bytesOf(const SDL_Surface* s) { return s ? int64_t(s->pitch) * s->h : 0; }

// `s` as exactly w×h RGBA32: padded with transparency or cropped at the
// right and bottom (a rasteriser may round a side differently).
SDL_Surface* fitted(SDL_Surface* s, int w, int h) {
    if (s->format->format != SDL_PIXELFORMAT_RGBA32) {
        SDL_Surface* conv = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
        // The input is consumed on every path: freed here after conversion, freed after the blit
        // below, or returned itself when it already fits.
        SDL_FreeSurface(s);
        if (!conv) return nullptr;
        s = conv;
    }
    if (s->w == w && s->h == h) return s;
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    if (out) {
        SDL_FillRect(out, nullptr, 0);
        // Copies alpha as it is instead of blending it. A 65x40 surface fitted to 64x41 loses its
        // last column and gains a transparent bottom row.
        SDL_SetSurfaceBlendMode(s, SDL_BLENDMODE_NONE);
        SDL_Rect r{0, 0, std::min(w, s->w), std::min(h, s->h)};
        SDL_BlitSurface(s, &r, out, &r);
    }
    SDL_FreeSurface(s);
    return out;
}

}  // namespace

// Reads `s` at once, so it must not be null. maker_ stays empty, which is how releasePixels() and
// redrawAt() know these pixels cannot be made again.
Texture::Texture(SDL_Surface* s, std::string name)
    : width_(s->w), height_(s->h), rasterW_(s->w), rasterH_(s->h), name_(std::move(name)), id_(gNextId++) {
    ++gLive;
    setPixels(s);
}

Texture::Texture(int w, int h, std::string name, Maker make)
    : maker_(std::move(make)), width_(w), height_(h), rasterW_(w), rasterH_(h), name_(std::move(name)), id_(gNextId++) {
    ++gLive;
}

Texture::~Texture() {
    setPixels(nullptr);
    --gLive;
}

// Takes ownership of `s`; null leaves the texture without pixels. The old surface is measured
// before it is freed, because bytesOf() reads it. Never pass the surface already held: it would be
// freed and then kept.
void Texture::setPixels(SDL_Surface* s) const {
    if (surface_) {
        --gWithPixels;
        gPixelBytes -= bytesOf(surface_);
        SDL_FreeSurface(surface_);
    }
    surface_ = s;
    if (s) {
        ++gWithPixels;
        gPixelBytes += bytesOf(s);
    }
}

SDL_Surface* Texture::make() const {
    // The maker runs only while there are no pixels, and it is kept afterwards so that released
    // pixels can be drawn again. If even the transparent substitute cannot be allocated, surface_
    // stays null and the next call tries the maker once more.
    if (surface_ || !maker_) return surface_;
    SDL_Surface* s = maker_();
    // fitted() frees its input when it fails, so a null result leaves nothing to clean up.
    if (s) s = fitted(s, rasterW_, rasterH_);
    if (!s) {
        Log::warnOnce("texture-make:" + name_, "texture '" + name_ + "' could not be drawn; it stays transparent");
        s = SDL_CreateRGBSurfaceWithFormat(0, rasterW_, rasterH_, 32, SDL_PIXELFORMAT_RGBA32);
        if (!s) return nullptr;
        SDL_FillRect(s, nullptr, 0);
    }
    SDL_SetSurfaceBlendMode(s, SDL_BLENDMODE_NONE);
    ++gMade;
    setPixels(s);
    return s;
}

SDL_Surface* Texture::surface() const {
    // Set before the pixels exist, so the texture stays pinned even if make() returns null.
    pinned_ = true;
    return make();
}

SDL_Surface* Texture::pixelsForUpload() const { return make(); }

bool Texture::releasePixels() {
    if (!maker_ || pinned_ || !surface_) return false;
    // version_ is left alone, so freeing the CPU copy gives renderers no cause to upload again.
    setPixels(nullptr);
    return true;
}

bool Texture::redrawAt(int rw, int rh, Maker make) {
    if (!maker_ || pinned_ || rw <= 0 || rh <= 0 || !make) return false;
    // make() returns any surface it finds, so the old pixels must go before the new maker and
    // raster size can take effect. Nothing is drawn here; that waits for the next request.
    setPixels(nullptr);
    maker_ = std::move(make);
    rasterW_ = rw;
    rasterH_ = rh;
    ++version_;
    return true;
}

Texture::Memory Texture::memory() { return {gLive.load(), gWithPixels.load(), gPixelBytes.load(), gMade.load()}; }

std::shared_ptr<Texture> Texture::deferred(int w, int h, std::string name, Maker make) {
    if (w <= 0 || h <= 0 || !make) return nullptr;
    // The constructor is private, which rules out std::make_shared.
    return std::shared_ptr<Texture>(new Texture(w, h, std::move(name), std::move(make)));
}

std::shared_ptr<Texture> Texture::fromSurface(SDL_Surface* surface, std::string name) {
    if (!surface) return nullptr;
    if (surface->format->format != SDL_PIXELFORMAT_RGBA32) {
        SDL_Surface* conv = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(surface);
        if (!conv) return nullptr;
        surface = conv;
    }
    // Blending with the surface itself is never wanted when we copy from it.
    SDL_SetSurfaceBlendMode(surface, SDL_BLENDMODE_NONE);
    return std::shared_ptr<Texture>(new Texture(surface, std::move(name)));
}

std::shared_ptr<Texture> Texture::fromRaster(SDL_Surface* surface, int w, int h, std::string name) {
    auto t = fromSurface(surface, std::move(name));
    if (t && w > 0 && h > 0) {
        // Only the reported size changes. A 128x128 surface passed with w = h = 64 has width() 64
        // and rasterWidth() 128; a non-positive w or h leaves both at 128.
        t->width_ = w;
        t->height_ = h;
    }
    return t;
}

std::shared_ptr<Texture> Texture::blank(int w, int h, std::string name) {
    if (w <= 0 || h <= 0) return nullptr;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    if (!s) return nullptr;
    SDL_FillRect(s, nullptr, 0);
    return fromSurface(s, std::move(name));
}

std::shared_ptr<Texture> Texture::loadImage(const std::filesystem::path& file) {
    SDL_Surface* s = IMG_Load(file.string().c_str());
    return fromSurface(s, file.filename().string());
}

std::shared_ptr<Texture> Texture::fromSvg(std::string_view svgText, float scale, std::string name) {
    return fromSurface(rasteriseSvg(svgText, scale), std::move(name));
}

SDL_Surface* Texture::fitSurface(SDL_Surface* s, int w, int h) { return s ? fitted(s, w, h) : nullptr; }

SDL_Surface* Texture::rasteriseSvg(std::string_view svgText, float scale) {
    // Written as a negation so that a NaN scale is rejected too.
    if (svgText.empty() || !(scale > 0)) return nullptr;
    float w = 0, h = 0;
    // A document that is not well-formed never reaches the rasteriser, which
    // leaks on some broken input.
    pugi::xml_document xml;
    if (!xml.load_buffer(svgText.data(), svgText.size(), pugi::parse_default & ~pugi::parse_escapes)) return nullptr;
    pugi::xml_node root = xml.child("svg");
    if (!root) return nullptr;
    bool sized = svg_size::of(root, w, h) == svg_size::Kind::Sized;
    // The stream reads svgText in place without copying it, so the text must stay alive until
    // SDL_RWclose().
    SDL_RWops* rw = SDL_RWFromConstMem(svgText.data(), static_cast<int>(svgText.size()));
    if (!rw) return nullptr;
    SDL_Surface* s = nullptr;
    if (sized) {
        s = IMG_LoadSizedSVG_RW(rw, svg_size::pixels(w, scale), svg_size::pixels(h, scale));
    } else {
        // Units we do not read ourselves: let the rasteriser size it, then redo at scale.
        s = IMG_LoadSVG_RW(rw);
        // A first raster of 200x100 at scale 0.5 is redone at 100x50. At scale 1 the first one
        // already has the right size.
        if (s && scale != 1.0f) {
            int pw = std::max(1, static_cast<int>(std::lround(s->w * scale)));
            int ph = std::max(1, static_cast<int>(std::lround(s->h * scale)));
            SDL_FreeSurface(s);
            // The first load read the stream to its end, so without rewinding the second would
            // find no data.
            SDL_RWseek(rw, 0, RW_SEEK_SET);
            s = IMG_LoadSizedSVG_RW(rw, pw, ph);
        }
    }
    SDL_RWclose(rw);
    if (!s || s->w <= 0 || s->h <= 0) {
        if (s) SDL_FreeSurface(s);
        return nullptr;
    }
    if (s->format->format != SDL_PIXELFORMAT_RGBA32) {
        SDL_Surface* conv = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(s);
        s = conv;
    }
    return s;
}

std::shared_ptr<Texture> Texture::placeholder() {
    static std::shared_ptr<Texture> tex = [] {
        constexpr int kSize = 64, kCell = 8;
        auto t = blank(kSize, kSize, "placeholder");
        SDL_Surface* s = t->surface();
        for (int y = 0; y < kSize; ++y) {
            auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + y * s->pitch);
            for (int x = 0; x < kSize; ++x) {
                // The parity of cell column plus cell row picks the colour: (0, 0) sums to 0 and
                // is magenta, (8, 0) sums to 1 and is black.
                bool on = ((x / kCell) + (y / kCell)) % 2 == 0;
                row[x] = on ? SDL_MapRGBA(s->format, 255, 0, 255, 255) : SDL_MapRGBA(s->format, 0, 0, 0, 255);
            }
        }
        t->filter_ = TextureFilter::Nearest;
        return t;
    }();
    return tex;
}

uint32_t Texture::pixel(int x, int y) const {
    // Coordinates count raster pixels, not width() units. The check precedes surface(), so a point
    // outside neither makes nor pins the pixels, while a point inside does both.
    if (x < 0 || y < 0 || x >= rasterW_ || y >= rasterH_) return 0;
    const SDL_Surface* s = surface();
    if (!s) return 0;
    const auto* p = static_cast<const uint8_t*>(s->pixels) + y * s->pitch + x * 4;
    // Combining the bytes in memory order gives the same value on either endianness: opaque red is
    // 0xFF0000FF.
    return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | p[3];
}

}  // namespace eng
