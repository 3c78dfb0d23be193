#pragma once
// Draws sprites through the shape of sprite masks, per pixel, with nothing
// but what every SDL renderer has (the software one lacks custom blend
// modes), in one view-sized target:
//   1. the masks are drawn at 1/kCoverageScale of the view's resolution and
//      read back once per camera: a cell is covered when its alpha is above
//      the cutoff; pixels take the cells' coverage linearly interpolated, so
//      the edge stays smooth at a sixteenth of the memory;
//   2. a run of masked sprites is drawn into the target over transparent
//      black, read back in strips of rows, scaled by the coverage (or its
//      complement), un-premultiplied and written back in place;
//   3. the target is blended onto the frame like one sprite.
// All work is limited to the boxes the sprites and masks cover; the target
// goes after a while without masked sprites.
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
    // View pixels per coverage cell along each axis.
    static constexpr int kCoverageScale = 2;
    // Frames without a masked run before the target is freed.
    static constexpr int kIdleFrames = 90;

    MaskCompositor() = default;
    ~MaskCompositor();
    MaskCompositor(const MaskCompositor&) = delete;
    MaskCompositor& operator=(const MaskCompositor&) = delete;

    // Starts a camera: the masks that camera sees, and its pixel rectangle.
    // The coverage is built on first use.
    void beginCamera(std::span<const MaskDraw> masks, Rect cameraRect);
    // Draws `run` where the masks cover (inside) or do not (outside).
    void drawRun(RenderDevice& device, std::span<const SpriteDraw> run, bool inside);
    // Ends a frame; frees the target once no run was drawn for kIdleFrames.
    void endFrame();
    // Runs composited since construction (for stats and tests).
    int runs() const { return runs_; }
    // What the target and the buffers hold now, in bytes.
    int64_t heldBytes() const;
    // Frees the target (a reset renderer lost it); made again on next use.
    void releaseTargets();

private:
    bool ensureTarget(RenderDevice& device);
    void buildCoverage(RenderDevice& device);
    // Reads `rect` of the target in strips of rows into pixels_, calling
    // use(firstRow, rows) for each.
    template <class F>
    void readStrips(SDL_Renderer* r, const SDL_Rect& rect, F use);
    // The coverage (0..255) of the view pixels [x0, x0 + n) of row y into cov_.
    void coverageRow(int y, int x0, int n);

    SDL_Renderer* owner_ = nullptr;  // the renderer the target belongs to
    Size2i size_{};
    SDL_Texture* target_ = nullptr;

    std::vector<MaskDraw> masks_;
    SDL_Rect cameraRect_{};
    bool coverageBuilt_ = false;
    SDL_Rect coverageRect_{};        // view pixels the coverage can reach; empty when no mask shows
    SDL_Rect grid_{};                // coverage cells (view pixels / kCoverageScale)
    std::vector<uint8_t> coverage_;  // 0 or 255 per cell of grid_
    std::vector<uint32_t> pixels_;   // read-back strip, ARGB8888
    std::vector<int> column_;        // one row of cells blended vertically, padded by a zero each side
    std::vector<uint8_t> cov_;       // one row of pixel coverage
    int runs_ = 0;
    bool drewThisFrame_ = false;
    int idleFrames_ = 0;
};

}  // namespace eng
