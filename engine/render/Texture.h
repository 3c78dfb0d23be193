#pragma once
// An image's pixels in memory (RGBA, 8 bits per channel) plus its size.
//
// A Texture does not belong to any renderer: each RenderDevice that draws it
// uploads its own SDL_Texture on first use and keeps it in a cache keyed by
// id(), so the same sprite can be drawn by the window and by an offscreen
// renderer. Code that writes into surface() calls markModified() so that
// renderers upload again.
#include <cstdint>
#include <filesystem>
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
    // A blank (transparent) w×h texture; nullptr for a non-positive size.
    static std::shared_ptr<Texture> blank(int w, int h, std::string name = {});
    // A PNG (or any format SDL_image reads); nullptr when it does not decode.
    static std::shared_ptr<Texture> loadImage(const std::filesystem::path& file);
    // An SVG document rasterised at `scale` (1 = its width/height in pixels);
    // nullptr when it does not parse or has no size.
    static std::shared_ptr<Texture> fromSvg(std::string_view svgText, float scale, std::string name = {});
    // The shared magenta/black checker shown where an image is missing.
    static std::shared_ptr<Texture> placeholder();

    int width() const { return width_; }
    int height() const { return height_; }
    const std::string& name() const { return name_; }
    // Unique for the life of the process; renderers key their uploads by it.
    uint64_t id() const { return id_; }
    // Bumped by markModified(); a renderer re-uploads when it differs.
    uint32_t version() const { return version_; }
    void markModified() { ++version_; }

    // RGBA32 pixels (bytes R, G, B, A), owned by the texture.
    SDL_Surface* surface() const { return surface_; }
    // The pixel at (x, y), top-left origin, as 0xRRGGBBAA; 0 outside.
    uint32_t pixel(int x, int y) const;

    TextureFilter filter() const { return filter_; }
    void setFilter(TextureFilter f) {
        filter_ = f;
        markModified();
    }

private:
    Texture(SDL_Surface* s, std::string name);

    SDL_Surface* surface_ = nullptr;
    int width_ = 0;
    int height_ = 0;
    std::string name_;
    uint64_t id_ = 0;
    uint32_t version_ = 1;
    TextureFilter filter_ = TextureFilter::Linear;
};

} // namespace eng
