#include "engine/render/Texture.h"

#include <SDL.h>
#include <SDL_image.h>

#include <atomic>
#include <charconv>
#include <cmath>

#include <pugixml.hpp>

namespace eng {
namespace {

std::atomic<uint64_t> gNextId{1};

// A length attribute in user units ("40", "40px"); 0 for other units, which
// are left to the rasteriser's own reading.
float svgLength(const char* text) {
    if (!text || !*text) return 0;
    std::string_view s(text);
    float v = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc{} || v <= 0) return 0;
    std::string_view unit(end, s.data() + s.size() - end);
    return unit.empty() || unit == "px" ? v : 0;
}

enum class SvgDoc { Broken, Sized, Unsized };

// The document's size in user units: width/height, else the viewBox's.
// A document that is not well-formed never reaches the rasteriser, which
// leaks on some broken input.
SvgDoc svgSize(std::string_view svg, float& w, float& h) {
    pugi::xml_document doc;
    if (!doc.load_buffer(svg.data(), svg.size(), pugi::parse_default & ~pugi::parse_escapes)) return SvgDoc::Broken;
    pugi::xml_node root = doc.child("svg");
    if (!root) return SvgDoc::Broken;
    w = svgLength(root.attribute("width").value());
    h = svgLength(root.attribute("height").value());
    if (w > 0 && h > 0) return SvgDoc::Sized;
    float vb[4] = {0, 0, 0, 0};
    std::string_view box = root.attribute("viewBox").value();
    int n = 0;
    const char* p = box.data();
    const char* e = box.data() + box.size();
    while (p < e && n < 4) {
        while (p < e && (*p == ' ' || *p == ',')) ++p;
        auto [next, ec] = std::from_chars(p, e, vb[n]);
        if (ec != std::errc{}) break;
        p = next;
        ++n;
    }
    if (n == 4 && vb[2] > 0 && vb[3] > 0) {
        if (w <= 0 && h <= 0) {
            w = vb[2];
            h = vb[3];
        } else if (w <= 0) {
            w = h * vb[2] / vb[3];
        } else {
            h = w * vb[3] / vb[2];
        }
        return SvgDoc::Sized;
    }
    return SvgDoc::Unsized;
}

} // namespace

Texture::Texture(SDL_Surface* s, std::string name)
    : surface_(s), width_(s->w), height_(s->h), name_(std::move(name)), id_(gNextId++) {}

Texture::~Texture() {
    if (surface_) SDL_FreeSurface(surface_);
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
    if (svgText.empty() || !(scale > 0)) return nullptr;
    float w = 0, h = 0;
    SvgDoc doc = svgSize(svgText, w, h);
    if (doc == SvgDoc::Broken) return nullptr;
    bool sized = doc == SvgDoc::Sized;
    SDL_RWops* rw = SDL_RWFromConstMem(svgText.data(), static_cast<int>(svgText.size()));
    if (!rw) return nullptr;
    SDL_Surface* s = nullptr;
    if (sized) {
        int pw = std::max(1, static_cast<int>(std::lround(w * scale)));
        int ph = std::max(1, static_cast<int>(std::lround(h * scale)));
        s = IMG_LoadSizedSVG_RW(rw, pw, ph);
    } else {
        // Units we do not read ourselves: let the rasteriser size it, then redo at scale.
        s = IMG_LoadSVG_RW(rw);
        if (s && scale != 1.0f) {
            int pw = std::max(1, static_cast<int>(std::lround(s->w * scale)));
            int ph = std::max(1, static_cast<int>(std::lround(s->h * scale)));
            SDL_FreeSurface(s);
            SDL_RWseek(rw, 0, RW_SEEK_SET);
            s = IMG_LoadSizedSVG_RW(rw, pw, ph);
        }
    }
    SDL_RWclose(rw);
    if (!s || s->w <= 0 || s->h <= 0) {
        if (s) SDL_FreeSurface(s);
        return nullptr;
    }
    return fromSurface(s, std::move(name));
}

std::shared_ptr<Texture> Texture::placeholder() {
    static std::shared_ptr<Texture> tex = [] {
        constexpr int kSize = 64, kCell = 8;
        auto t = blank(kSize, kSize, "placeholder");
        SDL_Surface* s = t->surface();
        for (int y = 0; y < kSize; ++y) {
            auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + y * s->pitch);
            for (int x = 0; x < kSize; ++x) {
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
    if (!surface_ || x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
    const auto* p = static_cast<const uint8_t*>(surface_->pixels) + y * surface_->pitch + x * 4;
    return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | p[3];
}

} // namespace eng
