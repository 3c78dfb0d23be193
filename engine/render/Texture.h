#pragma once
// An image's pixels in memory (RGBA, 8 bits per channel) plus its size.
//
// A Texture does not belong to any renderer: each RenderDevice that draws it
// uploads its own SDL_Texture on first use and keeps it in a cache keyed by
// id(), so the same sprite can be drawn by the window and by an offscreen
// renderer. Code that writes into surface() calls markModified() so that
// renderers upload again.
//
// A deferred texture knows its size but makes its pixels only when first
// asked (art of screens that are never drawn costs nothing). Once a renderer
// has uploaded it and nobody has read its pixels, the renderer may free the
// CPU copy (releasePixels()); it is made again if ever needed.
//
// Its pixels may be drawn at another density than its size (art redrawn for
// a window that changed size, redrawAt()): width() and height() stay, so
// sprites and UI keep their geometry in those units; rasterWidth() and
// rasterHeight() are the pixels a renderer uploads.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

struct SDL_Surface;

namespace eng {

enum class TextureFilter { Linear, Nearest };

class Texture {
public:
    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    // Takes ownership of `surface` (converted to RGBA32 when needed);
    // nullptr when surface is null or cannot be converted.
    static std::shared_ptr<Texture> fromSurface(SDL_Surface* surface, std::string name = {});
    // The same, for pixels drawn at another density than the w×h size it stands for.
    static std::shared_ptr<Texture> fromRaster(SDL_Surface* surface, int w, int h, std::string name = {});
    // A blank (transparent) w×h texture; nullptr for a non-positive size.
    static std::shared_ptr<Texture> blank(int w, int h, std::string name = {});
    // A PNG (or any format SDL_image reads); nullptr when it does not decode.
    static std::shared_ptr<Texture> loadImage(const std::filesystem::path& file);
    // An SVG document rasterised at `scale` (1 = its width/height in pixels);
    // nullptr when it does not parse or has no size.
    static std::shared_ptr<Texture> fromSvg(std::string_view svgText, float scale, std::string name = {});
    // The raster of an SVG document as fromSvg draws it (RGBA32, the caller frees it).
    static SDL_Surface* rasteriseSvg(std::string_view svgText, float scale);
    // `s` (taken) as exactly w×h RGBA32, padded with transparency or cropped at
    // the right and bottom; nullptr when SDL refuses.
    static SDL_Surface* fitSurface(SDL_Surface* s, int w, int h);
    // The shared magenta/black checker shown where an image is missing.
    static std::shared_ptr<Texture> placeholder();
    // A w×h texture whose pixels `make` returns (RGBA32, any size: it is fitted
    // to w×h) when they are first needed; nullptr for a non-positive size. A
    // null answer gives transparent pixels and one warning.
    using Maker = std::function<SDL_Surface*()>;
    static std::shared_ptr<Texture> deferred(int w, int h, std::string name, Maker make);

    int width() const { return width_; }
    int height() const { return height_; }
    // The size of its pixels (surface(), pixel(), the renderer's upload).
    int rasterWidth() const { return rasterW_; }
    int rasterHeight() const { return rasterH_; }
    // From now on its pixels are rw×rh, made by `make` when next needed (the
    // same picture at another density); renderers upload again. False, and
    // nothing changes, for a texture whose pixels someone holds (surface())
    // or that nothing could make again, or a non-positive size.
    bool redrawAt(int rw, int rh, Maker make);
    const std::string& name() const { return name_; }
    // Unique for the life of the process; renderers key their uploads by it.
    uint64_t id() const { return id_; }
    // Bumped by markModified(); a renderer re-uploads when it differs.
    uint32_t version() const { return version_; }
    void markModified() { ++version_; }

    // RGBA32 pixels (bytes R, G, B, A), owned by the texture; made now for a
    // deferred texture. A caller of surface() may read or write them, so the
    // texture keeps them from then on.
    SDL_Surface* surface() const;
    // The pixels for a renderer's upload, without pinning them.
    SDL_Surface* pixelsForUpload() const;
    bool hasPixels() const { return surface_ != nullptr; }
    // Frees the CPU copy when it can be made again and nobody has asked for
    // surface(); true when freed.
    bool releasePixels();

    // Every live texture's CPU pixels, for the developer's memory report.
    struct Memory {
        int64_t textures = 0;  // alive
        int64_t withPixels = 0;
        int64_t pixelBytes = 0;
        int64_t made = 0;  // deferred pixels made (rasterised or read), counting remakes
    };
    static Memory memory();
    // The pixel at (x, y) of its pixels, top-left origin, as 0xRRGGBBAA; 0 outside.
    uint32_t pixel(int x, int y) const;

    TextureFilter filter() const { return filter_; }
    void setFilter(TextureFilter f) {
        filter_ = f;
        ++version_;  // the pixels are the same; renderers upload again with the new filter
    }

private:
    Texture(SDL_Surface* s, std::string name);
    Texture(int w, int h, std::string name, Maker make);
    void setPixels(SDL_Surface* s) const;
    SDL_Surface* make() const;

    mutable SDL_Surface* surface_ = nullptr;
    Maker maker_;
    mutable bool pinned_ = false;  // someone holds surface(): never released
    int width_ = 0;
    int height_ = 0;
    int rasterW_ = 0;
    int rasterH_ = 0;
    std::string name_;
    uint64_t id_ = 0;
    uint32_t version_ = 1;
    TextureFilter filter_ = TextureFilter::Linear;
};

}  // namespace eng
