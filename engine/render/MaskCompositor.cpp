/*
 * Cuts runs of sprites to the shape of the current camera's masks, using one render target and
 * pixel work on the CPU. beginCamera stores the masks and must precede that camera's runs; the
 * first drawRun then turns them into a grid of coverage cells, which later runs reuse. Each run is
 * drawn to the target, read back, scaled by coverageRow's values, uploaded and blended onto the
 * frame. Masks and runs share the target and the pixels_ buffer, so the coverage is copied out
 * before a run is drawn.
 */
#include "engine/render/MaskCompositor.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"

namespace eng {
namespace {

constexpr int kK = MaskCompositor::kCoverageScale;
// A read-back strip holds about this many pixels (256 KiB), however wide the view.
constexpr int kStripPixels = 1 << 16;

// Rounds outwards so that partly touched pixels count: x 1.5 with width 2 becomes pixels 1 to 3, a
// width of 3. Negative sizes become empty.
SDL_Rect outerPixels(const Rect& r) {
    int x0 = static_cast<int>(std::floor(r.x)), y0 = static_cast<int>(std::floor(r.y));
    int x1 = static_cast<int>(std::ceil(r.x + r.w)), y1 = static_cast<int>(std::ceil(r.y + r.h));
    return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

SDL_Rect intersect(const SDL_Rect& a, const SDL_Rect& b) {
    SDL_Rect out{};
    if (!SDL_IntersectRect(&a, &b, &out)) return {0, 0, 0, 0};
    return out;
}

// An empty side yields the other one, so a union can start from an all-zero rectangle without
// stretching to the origin.
SDL_Rect unite(const SDL_Rect& a, const SDL_Rect& b) {
    if (a.w <= 0 || a.h <= 0) return b;
    if (b.w <= 0 || b.h <= 0) return a;
    SDL_Rect out{};
    SDL_UnionRect(&a, &b, &out);
    return out;
}

void clearRect(SDL_Renderer* r, const SDL_Rect& rect) {
    // Without blending the fill replaces what is there; blended, a colour of alpha 0 would leave
    // the old pixels standing.
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(r, 0, 0, 0, 0);
    SDL_RenderFillRect(r, &rect);
}

// Rounds towards minus infinity for positive b: floorDiv(-1, 2) is -1 where plain division gives
// 0. Cells left of or above the view's origin need this.
int floorDiv(int a, int b) { return a >= 0 ? a / b : -((-a + b - 1) / b); }

}  // namespace

MaskCompositor::~MaskCompositor() {
    if (target_) SDL_DestroyTexture(target_);
}

void MaskCompositor::releaseTargets() {
    if (target_) SDL_DestroyTexture(target_);
    target_ = nullptr;
    // Swapping with an empty vector gives the memory back; clear() would keep the capacity, which
    // heldBytes counts.
    std::vector<uint32_t>().swap(pixels_);
    std::vector<uint8_t>().swap(coverage_);
    std::vector<uint8_t>().swap(cov_);
    std::vector<int>().swap(column_);
    coverageBuilt_ = false;
}

int64_t MaskCompositor::heldBytes() const {
    int64_t target = target_ ? int64_t{4} * size_.w * size_.h : 0;
    return target +
           static_cast<int64_t>(coverage_.capacity() + cov_.capacity() + 4 * (pixels_.capacity() + column_.capacity()));
}

void MaskCompositor::endFrame() {
    if (drewThisFrame_) {
        // Only consecutive idle frames count, so one masked run restarts the wait.
        idleFrames_ = 0;
    } else if (target_ && ++idleFrames_ >= kIdleFrames) {
        releaseTargets();
    }
    drewThisFrame_ = false;
}

bool MaskCompositor::ensureTarget(RenderDevice& device) {
    Size2i view = device.viewSize();
    // A target belongs to one renderer and fits one view size; a change in either makes a new one.
    // After a failure target_ stays null, so the next run tries again while the warning appears
    // once.
    if (owner_ == device.sdl() && size_ == view && target_) return true;
    if (target_) SDL_DestroyTexture(target_);
    target_ = nullptr;
    owner_ = device.sdl();
    size_ = view;
    SDL_Renderer* r = device.sdl();
    if (!SDL_RenderTargetSupported(r)) {
        Log::warnOnce("mask-targets", "this renderer has no render targets; masked sprites are not drawn");
        return false;
    }
    target_ = SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, view.w, view.h);
    if (!target_) {
        Log::warnOnce("mask-targets", std::string("cannot create the mask target: ") + SDL_GetError());
        return false;
    }
    SDL_SetTextureBlendMode(target_, SDL_BLENDMODE_BLEND);
    // Nearest keeps the composited pixels where they were drawn when the frame is scaled.
    SDL_SetTextureScaleMode(target_, SDL_ScaleModeNearest);
    return true;
}

void MaskCompositor::beginCamera(std::span<const MaskDraw> masks, Rect cameraRect) {
    // The list is copied, but the sprites it points to must live until the first run has built the
    // coverage.
    masks_.assign(masks.begin(), masks.end());
    cameraRect_ = outerPixels(cameraRect);
    coverageBuilt_ = false;
    coverageRect_ = {0, 0, 0, 0};
    grid_ = {0, 0, 0, 0};
}

template <class F>
void MaskCompositor::readStrips(SDL_Renderer* r, const SDL_Rect& rect, F use) {
    // A 750-pixel-wide rectangle is read 65536 / 750 = 87 rows at a time, and a very wide one
    // still gets one row. The rectangle must not be empty, or the clamp's bounds would cross.
    int rows = std::clamp(kStripPixels / std::max(1, rect.w), 1, rect.h);
    pixels_.resize(static_cast<size_t>(rect.w) * rows);
    for (int y = 0; y < rect.h; y += rows) {
        SDL_Rect strip{rect.x, rect.y + y, rect.w, std::min(rows, rect.h - y)};
        // This reads from the bound render target, so callers bind target_ first. Rows arrive
        // packed, without padding, as the users of pixels_ index them.
        SDL_RenderReadPixels(r, &strip, SDL_PIXELFORMAT_ARGB8888, pixels_.data(), rect.w * 4);
        use(strip);
    }
}

void MaskCompositor::buildCoverage(RenderDevice& device) {
    // Set before the early return, so that masks out of view are not examined again for each run;
    // the grid then stays empty.
    coverageBuilt_ = true;
    SDL_Rect view{0, 0, size_.w, size_.h};
    SDL_Rect area{0, 0, 0, 0};
    float cutoff = 1.0f;
    for (const MaskDraw& m : masks_) {
        area = unite(area, outerPixels(m.box));
        // The masks are drawn together into one set of cells, so the lowest cutoff among them
        // applies to all.
        cutoff = std::min(cutoff, m.cutoff);
    }
    area = intersect(intersect(area, cameraRect_), view);
    if (area.w <= 0 || area.h <= 0) return;
    int gx = floorDiv(area.x, kK), gy = floorDiv(area.y, kK);
    // The end is rounded up to whole cells: pixels 3 to 6 at scale 2 give gx = 1 and an end of 4,
    // so three cells.
    grid_ = {gx, gy, floorDiv(area.x + area.w + kK - 1, kK) - gx, floorDiv(area.y + area.h + kK - 1, kK) - gy};
    // Interpolation reaches half a cell past the outer cells.
    SDL_Rect reach{grid_.x * kK - kK, grid_.y * kK - kK, (grid_.w + 2) * kK, (grid_.h + 2) * kK};
    coverageRect_ = intersect(intersect(reach, cameraRect_), view);

    // The cells go into the target's top-left corner, drawn at 1/kK scale.
    SDL_Renderer* r = device.sdl();
    SDL_Rect cells{0, 0, grid_.w, grid_.h};
    SDL_SetRenderTarget(r, target_);
    SDL_RenderSetClipRect(r, &cells);
    clearRect(r, cells);
    constexpr float s = 1.0f / kK;
    const Affine2 toCells{s, 0, 0, s, -static_cast<float>(grid_.x), -static_cast<float>(grid_.y)};
    for (const MaskDraw& m : masks_) device.drawSprite(*m.sprite, toCells * m.localToView, Color::white());

    // Strictly above the cutoff; a zero cutoff still leaves transparent pixels out.
    uint32_t limit = static_cast<uint32_t>(std::lround(cutoff * 255.0f));
    coverage_.resize(static_cast<size_t>(grid_.w) * grid_.h);
    readStrips(r, cells, [&](const SDL_Rect& strip) {
        uint8_t* out = coverage_.data() + static_cast<size_t>(strip.y) * grid_.w;
        for (size_t i = 0, n = static_cast<size_t>(strip.w) * strip.h; i < n; ++i)
            out[i] = (pixels_[i] >> 24) > limit ? 255 : 0;
    });
    SDL_SetRenderTarget(r, nullptr);
}

void MaskCompositor::coverageRow(int y, int x0, int n) {
    cov_.assign(static_cast<size_t>(n), 0);
    // With no grid the row stays at zero: inside runs show nothing and outside runs show whole.
    if (grid_.w <= 0) return;
    // Pixel centres in cell units, doubled to stay whole: cell i's centre is
    // at pixel kK * i + kK / 2.
    constexpr int k2 = 2 * kK;
    // At scale 2 the grid's top pixel row gives ty = -1, so j0 = -1 and wy = 192: three quarters
    // of cell row 0 and a quarter of the absent row above, which counts as uncovered.
    int ty = 2 * (y - grid_.y * kK) + 1 - kK;
    int j0 = floorDiv(ty, k2);
    int wy = (ty - j0 * k2) * 256 / k2;
    column_.assign(static_cast<size_t>(grid_.w) + 2, 0);
    auto row = [&](int j) {
        return j >= 0 && j < grid_.h ? coverage_.data() + static_cast<size_t>(j) * grid_.w : nullptr;
    };
    const uint8_t* a = row(j0);
    const uint8_t* b = row(j0 + 1);
    if (!a && !b) return;
    for (int i = 0; i < grid_.w; ++i)
        column_[static_cast<size_t>(i) + 1] = (a ? a[i] * (256 - wy) : 0) + (b ? b[i] * wy : 0);
    // Along the row the weights repeat every kK pixels: step through the
    // phases instead of dividing per pixel.
    const int last = grid_.w + 1;
    int m = floorDiv(x0, kK), q = x0 - m * kK;
    m -= grid_.x;
    for (int x = 0; x < n; ++x) {
        // At scale 2, phase 0 takes 192/256 from its own cell and the rest from the left one;
        // phase 1 takes 64/256 from the right one.
        int tx = 2 * q + 1 - kK;
        int i0 = m + (tx < 0 ? -1 : 0);
        int wx = (tx < 0 ? tx + k2 : tx) * 256 / k2;
        // Cells past the grid are uncovered: both padding entries are zero.
        int c0 = column_[static_cast<size_t>(std::clamp(i0 + 1, 0, last))];
        int c1 = column_[static_cast<size_t>(std::clamp(i0 + 2, 0, last))];
        // Both weights are out of 256, so the sum carries 16 fraction bits; adding half before the
        // shift rounds, and full coverage stays exactly 255.
        cov_[static_cast<size_t>(x)] = static_cast<uint8_t>((c0 * (256 - wx) + c1 * wx + (1 << 15)) >> 16);
        if (++q == kK) {
            q = 0;
            ++m;
        }
    }
}

void MaskCompositor::drawRun(RenderDevice& device, std::span<const SpriteDraw> run, bool inside) {
    if (run.empty() || !ensureTarget(device)) return;
    drewThisFrame_ = true;
    // This has to come before the run is drawn, because it draws the masks into the same target.
    if (!coverageBuilt_) buildCoverage(device);

    SDL_Rect view{0, 0, size_.w, size_.h};
    SDL_Rect region{0, 0, 0, 0};
    for (const SpriteDraw& s : run) region = unite(region, outerPixels(s.box));
    region = intersect(intersect(region, cameraRect_), view);
    // Inside: nothing can show beyond the masks' reach.
    if (inside) region = intersect(region, coverageRect_);
    if (region.w <= 0 || region.h <= 0) return;
    ++runs_;

    SDL_Renderer* r = device.sdl();
    SDL_SetRenderTarget(r, target_);
    SDL_RenderSetClipRect(r, &region);
    clearRect(r, region);
    for (const SpriteDraw& s : run) device.drawSprite(*s.sprite, s.localToView, s.tint, s.flipX, s.flipY);

    // The target holds colours premultiplied by alpha (blended over
    // transparent black); scaling by the coverage and dividing by the old
    // alpha gives straight colours at the new alpha.
    readStrips(r, region, [&](const SDL_Rect& strip) {
        for (int y = 0; y < strip.h; ++y) {
            coverageRow(strip.y + y, strip.x, strip.w);
            uint32_t* px = pixels_.data() + static_cast<size_t>(y) * strip.w;
            for (int x = 0; x < strip.w; ++x) {
                uint32_t p = px[x];
                uint32_t a = p >> 24;
                uint32_t c = inside ? cov_[static_cast<size_t>(x)] : 255u - cov_[static_cast<size_t>(x)];
                // Rounded to nearest: alpha 200 at coverage 128 gives 25727 / 255 = 100.
                uint32_t na = (a * c + 127) / 255;
                if (na == 0) {
                    px[x] = 0;
                    continue;
                }
                // At full alpha premultiplied and straight colours are equal, so the divisions can
                // be skipped.
                if (a == 255) {
                    px[x] = na << 24 | (p & 0xffffff);
                    continue;
                }
                // Alpha 128 with a stored 64 gives 16384 / 128 = 128. The cap catches a colour
                // rounded above its alpha: 11 at alpha 10 would give 281 and spill into the next
                // channel.
                uint32_t cr = std::min<uint32_t>(255, ((p >> 16 & 0xff) * 255 + a / 2) / a);
                uint32_t cg = std::min<uint32_t>(255, ((p >> 8 & 0xff) * 255 + a / 2) / a);
                uint32_t cb = std::min<uint32_t>(255, ((p & 0xff) * 255 + a / 2) / a);
                px[x] = na << 24 | cr << 16 | cg << 8 | cb;
            }
        }
        SDL_UpdateTexture(target_, &strip, pixels_.data(), strip.w * 4);
    });
    // The frame must be the target again before the copy, which uses the same rectangle on both
    // sides so that pixels land where they were drawn.
    SDL_SetRenderTarget(r, nullptr);
    SDL_RenderCopy(r, target_, &region, &region);
}

}  // namespace eng
