#pragma once
// Draws sprites through the shape of sprite masks, per pixel, with nothing
// but what every SDL renderer has (the software one lacks custom blend
// modes):
//   1. the masks are drawn into a coverage target and read back once per
//      camera: a pixel is covered when its alpha is above the cutoff;
//   2. a run of masked sprites is drawn into a layer target over
//      transparent black, read back, cut by the coverage (or its complement)
//      and un-premultiplied on the CPU;
//   3. the result is uploaded to a streaming texture and blended onto the
//      frame like one sprite.
// All work is limited to the boxes the sprites and masks cover.
#include <cstdint>
#include <span>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/RenderDevice.h"

namespace eng {

class SpriteMask;

class MaskCompositor {
public:
    struct MaskDraw {
        const Sprite* sprite;
        Affine2 localToView;
        Rect box;
        float cutoff;
    };
    struct SpriteDraw {
        const Sprite* sprite;
        Affine2 localToView;
        Color tint;
        bool flipX, flipY;
        Rect box;
    };

    MaskCompositor() = default;
    ~MaskCompositor();
    MaskCompositor(const MaskCompositor&) = delete;
    MaskCompositor& operator=(const MaskCompositor&) = delete;

    // Starts a camera: the masks that camera sees, and its pixel rectangle.
    // The coverage is built on first use.
    void beginCamera(std::span<const MaskDraw> masks, Rect cameraRect);
    // Draws `run` where the masks cover (inside) or do not (outside).
    void drawRun(RenderDevice& device, std::span<const SpriteDraw> run, bool inside);
    // Runs composited since construction (for stats and tests).
    int runs() const { return runs_; }
    // Frees the targets (a reset renderer lost them); made again on next use.
    void releaseTargets();

private:
    bool ensureTargets(RenderDevice& device);
    void buildCoverage(RenderDevice& device);
    bool coveredAt(int x, int y) const;

    SDL_Renderer* owner_ = nullptr;  // the renderer the textures below belong to
    Size2i size_{};
    SDL_Texture* coverageTarget_ = nullptr;
    SDL_Texture* layerTarget_ = nullptr;
    SDL_Texture* result_ = nullptr;  // streaming

    std::vector<MaskDraw> masks_;
    SDL_Rect cameraRect_{};
    bool coverageBuilt_ = false;
    SDL_Rect coverageRect_{};        // view pixels; empty when no mask shows
    std::vector<uint8_t> coverage_;  // 1 per pixel of coverageRect_
    std::vector<uint32_t> pixels_;   // read-back scratch, ARGB8888
    int runs_ = 0;
};

}  // namespace eng
