#pragma once
// Draws the world once per frame (the World's draw step): for each enabled
// camera by depth, the sprite renderers it sees, sorted (see SpriteRenderer)
// and masked (see SpriteMask); then the overlays (UI canvases) in their
// order, over everything, with the device in view pixels.
//
// Two ways to make one: on the application's SDL_Renderer (the window; the
// application presents), or offscreen() on a software renderer with its own
// surface, for tests and tools, which read pixels and write screenshots.
// The reference size is the game's design resolution (750×1334 portrait):
// UI scales from it. The world itself fills the whole view.
#include <filesystem>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/System.h"
#include "engine/render/MaskCompositor.h"
#include "engine/render/RenderDevice.h"

namespace eng {

class Camera;
class SpriteRenderer;

struct RenderStats {
    int cameras = 0;
    int sprites = 0;     // drawn, masked ones included
    int culled = 0;      // outside every camera's view
    int maskedRuns = 0;  // composited through masks
};

class RenderSystem : public System {
public:
    static constexpr Size2i kReferenceSize{750, 1334};

    // On the application's renderer (not owned). A null renderer makes a
    // system that draws nothing (valid() is false).
    explicit RenderSystem(SDL_Renderer* renderer, Size2i referenceSize = kReferenceSize);
    explicit RenderSystem(std::unique_ptr<RenderDevice> device, Size2i referenceSize = kReferenceSize);
    // A w×h software renderer on its own surface; nullptr when SDL refuses.
    static std::unique_ptr<RenderSystem> offscreen(int w, int h, Size2i referenceSize = kReferenceSize);
    ~RenderSystem() override;

    bool valid() const { return device_ != nullptr; }
    RenderDevice& device() { return *device_; }
    Size2i viewSize() const { return device_ ? device_->viewSize() : referenceSize_; }
    Size2i referenceSize() const { return referenceSize_; }

    // The World's draw step.
    void draw(World& world) override { render(); }
    // Draws one frame now (tools render without stepping the world).
    void render();

    // The renderer lost its textures (SDL_RENDER_TARGETS_RESET or
    // SDL_RENDER_DEVICE_RESET): upload everything again on the next frame.
    void renderReset();

    // What the view shows where no camera draws.
    void setClearColor(Color c) { clearColor_ = c; }

    // Called after all cameras, lowest order first (equal orders in the
    // order added). Returns an id for removeOverlay.
    using Overlay = std::function<void(RenderDevice&)>;
    int addOverlay(Overlay draw, int order = 0);
    void removeOverlay(int id);

    // The finished frame.
    Color32 readPixel(int x, int y) { return device_ ? device_->readPixel(x, y) : Color32{}; }
    bool saveScreenshot(const std::filesystem::path& file) { return device_ && device_->saveScreenshot(file); }
    const RenderStats& stats() const { return stats_; }
    // What the mask compositor holds now (its target and buffers), in bytes.
    int64_t maskBytes() const { return masks_.heldBytes(); }

    // Every sprite the cameras draw, in order, masked ones included (for a
    // benchmark that draws the same list through SDL alone). Null stops it.
    struct SpriteCall {
        const Sprite* sprite;
        Affine2 localToView;
        Color tint;
        bool flipX, flipY;
    };
    void setSpriteLog(std::vector<SpriteCall>* log) { spriteLog_ = log; }

private:
    struct Item {
        int layer;
        int order;
        float depth;
        unsigned seq;
        const SpriteRenderer* renderer;
        Affine2 localToView;
        Rect box;
    };
    struct OverlayEntry {
        int id;
        int order;
        Overlay draw;
    };

    void drawCamera(const Camera& cam, Size2i view);

    std::unique_ptr<RenderDevice> device_;
    Size2i referenceSize_;
    Color clearColor_ = Color::black();
    MaskCompositor masks_;  // declared after device_: its textures go first
    std::vector<OverlayEntry> overlays_;
    int nextOverlayId_ = 1;
    RenderStats stats_;
    std::vector<SpriteCall>* spriteLog_ = nullptr;
    unsigned frames_ = 0;
    // Reused every frame.
    std::vector<Camera*> cameras_;
    std::vector<Item> items_;
    std::vector<MaskCompositor::MaskDraw> maskDraws_;
    std::vector<MaskCompositor::SpriteDraw> run_;
};

}  // namespace eng
