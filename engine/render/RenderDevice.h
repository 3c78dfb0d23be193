#pragma once
// The front of rendering: one SDL_Renderer behind a backend (the window's, or
// a software renderer on an off-screen surface), the uploads of the textures
// it draws, and the drawing primitives that sprites, masks and UI share.
//
// Coordinates are view pixels: origin at the top-left, y down, over
// viewSize() (the renderer's logical size when set, else its output size).
// Overlays such as UI canvases draw with the same calls, or through sdl()
// directly, taking their SDL_Textures from textureFor().
#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <unordered_map>
#include <vector>

#include <SDL.h>

#include "engine/core/Math.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"

namespace eng {

struct Color32 {
    uint8_t r = 0, g = 0, b = 0, a = 0;
    constexpr bool operator==(const Color32&) const = default;
};

SDL_Color toSdlColor(Color c);

class RenderDevice {
public:
    explicit RenderDevice(std::unique_ptr<RenderBackend> backend);
    ~RenderDevice();
    RenderDevice(const RenderDevice&) = delete;
    RenderDevice& operator=(const RenderDevice&) = delete;

    // Draws through the application's renderer (not owned; it must outlive the device).
    static std::unique_ptr<RenderDevice> forRenderer(SDL_Renderer* renderer);
    // A software renderer on its own w×h surface; nullptr when SDL refuses.
    static std::unique_ptr<RenderDevice> offscreen(int w, int h);

    SDL_Renderer* sdl() const { return backend_->renderer(); }
    RenderBackend& backend() const { return *backend_; }
    Size2i viewSize() const { return backend_->viewSize(); }
    bool isSoftware() const { return software_; }

    // This renderer's upload of `texture`, made on first use and again after
    // Texture::markModified(); nullptr when the upload fails.
    SDL_Texture* textureFor(const std::shared_ptr<Texture>& texture);
    // Frees the uploads of textures nobody holds any more.
    void releaseUnusedTextures();
    size_t uploadedTextureCount() const { return uploads_.size(); }
    // After the renderer lost its textures (a reset device, a resumed app):
    // every texture is uploaded again on next use, deferred art remade from
    // its raster cache.
    void forgetUploads();
    // What the uploads take in the renderer (4 bytes a pixel).
    int64_t uploadedBytes() const;

    // ---- drawing (view pixels)
    void clear(Color c);
    void fillRect(const Rect& r, Color c);
    // Triangles; a null texture fills with the vertex colours.
    void drawTriangles(const std::shared_ptr<Texture>& texture, std::span<const SDL_Vertex> vertices,
                       std::span<const uint16_t> indices);
    // A texture region (texture pixels) into a view rectangle.
    void drawTexture(const std::shared_ptr<Texture>& texture, const Rect& src, const Rect& dst,
                     Color tint = Color::white());
    // A sprite's geometry placed by localToView (local units → view pixels);
    // flips mirror it about its pivot.
    void drawSprite(const Sprite& sprite, const Affine2& localToView, Color tint, bool flipX = false,
                    bool flipY = false);
    // The view-space box around a sprite's rect under the same placement.
    static Rect spriteBox(const Sprite& sprite, const Affine2& localToView, bool flipX = false, bool flipY = false);

    // ---- reading the finished frame
    // The pixel at view (x, y) of the frame drawn so far; zero outside.
    Color32 readPixel(int x, int y);
    // The frame as a new RGBA32 surface (caller frees).
    SDL_Surface* readFrame();
    // Writes the frame as PNG; false (logged) on failure.
    bool saveScreenshot(const std::filesystem::path& file);

private:
    void blitUpright(const Sprite& sprite, SDL_Texture* t, const Affine2& localToView, Color tint, bool flipX,
                     bool flipY);
    // Cuts a scaled blit to the view; false when nothing of it shows.
    bool clipScaled(SDL_Rect& src, SDL_Rect& dst, bool mirrorX, bool mirrorY) const;
    // False when the placement shears, which only triangles can draw.
    bool blitTurned(const Sprite& sprite, SDL_Texture* t, const Affine2& localToView, Color tint, bool flipX,
                    bool flipY);

    struct Upload {
        std::weak_ptr<Texture> texture;
        SDL_Texture* sdl = nullptr;
        uint32_t version = 0;
    };

    std::unique_ptr<RenderBackend> backend_;
    bool software_ = false;
    std::unordered_map<uint64_t, Upload> uploads_;
    uint64_t lastId_ = 0;  // one-entry cache: consecutive sprites often share a texture
    Upload* last_ = nullptr;
    std::vector<SDL_Vertex> scratch_;  // reused by drawSprite
    std::vector<SDL_Vertex> unshared_;
    std::vector<uint16_t> sequence_;
};

}  // namespace eng
