#include "engine/render/MaskCompositor.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"

namespace eng {
namespace {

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

SDL_Rect unite(const SDL_Rect& a, const SDL_Rect& b) {
    if (a.w <= 0 || a.h <= 0) return b;
    if (b.w <= 0 || b.h <= 0) return a;
    SDL_Rect out{};
    SDL_UnionRect(&a, &b, &out);
    return out;
}

void clearRect(SDL_Renderer* r, const SDL_Rect& rect) {
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(r, 0, 0, 0, 0);
    SDL_RenderFillRect(r, &rect);
}

}  // namespace

MaskCompositor::~MaskCompositor() {
    for (SDL_Texture* t : {coverageTarget_, layerTarget_, result_}) {
        if (t) SDL_DestroyTexture(t);
    }
}

void MaskCompositor::releaseTargets() {
    for (SDL_Texture** t : {&coverageTarget_, &layerTarget_, &result_}) {
        if (*t) SDL_DestroyTexture(*t);
        *t = nullptr;
    }
}

bool MaskCompositor::ensureTargets(RenderDevice& device) {
    Size2i view = device.viewSize();
    if (owner_ == device.sdl() && size_ == view && coverageTarget_ && layerTarget_ && result_) return true;
    for (SDL_Texture** t : {&coverageTarget_, &layerTarget_, &result_}) {
        if (*t) SDL_DestroyTexture(*t);
        *t = nullptr;
    }
    owner_ = device.sdl();
    size_ = view;
    SDL_Renderer* r = device.sdl();
    if (!SDL_RenderTargetSupported(r)) {
        Log::warnOnce("mask-targets", "this renderer has no render targets; masked sprites are not drawn");
        return false;
    }
    coverageTarget_ = SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, view.w, view.h);
    layerTarget_ = SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, view.w, view.h);
    result_ = SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, view.w, view.h);
    if (!coverageTarget_ || !layerTarget_ || !result_) {
        Log::warnOnce("mask-targets", std::string("cannot create mask targets: ") + SDL_GetError());
        return false;
    }
    SDL_SetTextureBlendMode(result_, SDL_BLENDMODE_BLEND);
    // Nearest keeps the composited pixels where they were drawn when the frame is scaled.
    SDL_SetTextureScaleMode(result_, SDL_ScaleModeNearest);
    return true;
}

void MaskCompositor::beginCamera(std::span<const MaskDraw> masks, Rect cameraRect) {
    masks_.assign(masks.begin(), masks.end());
    cameraRect_ = outerPixels(cameraRect);
    coverageBuilt_ = false;
    coverageRect_ = {0, 0, 0, 0};
}

void MaskCompositor::buildCoverage(RenderDevice& device) {
    coverageBuilt_ = true;
    SDL_Rect view{0, 0, size_.w, size_.h};
    SDL_Rect area{0, 0, 0, 0};
    float cutoff = 1.0f;
    for (const MaskDraw& m : masks_) {
        area = unite(area, outerPixels(m.box));
        cutoff = std::min(cutoff, m.cutoff);
    }
    coverageRect_ = intersect(intersect(area, cameraRect_), view);
    if (coverageRect_.w <= 0 || coverageRect_.h <= 0) return;

    SDL_Renderer* r = device.sdl();
    SDL_SetRenderTarget(r, coverageTarget_);
    SDL_RenderSetClipRect(r, &coverageRect_);
    clearRect(r, coverageRect_);
    for (const MaskDraw& m : masks_) device.drawSprite(*m.sprite, m.localToView, Color::white());
    pixels_.resize(static_cast<size_t>(coverageRect_.w) * coverageRect_.h);
    SDL_RenderReadPixels(r, &coverageRect_, SDL_PIXELFORMAT_ARGB8888, pixels_.data(), coverageRect_.w * 4);
    SDL_SetRenderTarget(r, nullptr);

    // Strictly above the cutoff; a zero cutoff still leaves transparent pixels out.
    uint32_t limit = static_cast<uint32_t>(std::lround(cutoff * 255.0f));
    coverage_.resize(pixels_.size());
    for (size_t i = 0; i < pixels_.size(); ++i) coverage_[i] = (pixels_[i] >> 24) > limit ? 1 : 0;
}

bool MaskCompositor::coveredAt(int x, int y) const {
    int cx = x - coverageRect_.x, cy = y - coverageRect_.y;
    if (cx < 0 || cy < 0 || cx >= coverageRect_.w || cy >= coverageRect_.h) return false;
    return coverage_[static_cast<size_t>(cy) * coverageRect_.w + cx] != 0;
}

void MaskCompositor::drawRun(RenderDevice& device, std::span<const SpriteDraw> run, bool inside) {
    if (run.empty() || !ensureTargets(device)) return;
    if (!coverageBuilt_) buildCoverage(device);

    SDL_Rect view{0, 0, size_.w, size_.h};
    SDL_Rect region{0, 0, 0, 0};
    for (const SpriteDraw& s : run) region = unite(region, outerPixels(s.box));
    region = intersect(intersect(region, cameraRect_), view);
    // Inside: nothing can show beyond the masks' area.
    if (inside) region = intersect(region, coverageRect_);
    if (region.w <= 0 || region.h <= 0) return;
    ++runs_;

    SDL_Renderer* r = device.sdl();
    SDL_SetRenderTarget(r, layerTarget_);
    SDL_RenderSetClipRect(r, &region);
    clearRect(r, region);
    for (const SpriteDraw& s : run) device.drawSprite(*s.sprite, s.localToView, s.tint, s.flipX, s.flipY);
    pixels_.resize(static_cast<size_t>(region.w) * region.h);
    SDL_RenderReadPixels(r, &region, SDL_PIXELFORMAT_ARGB8888, pixels_.data(), region.w * 4);
    SDL_SetRenderTarget(r, nullptr);

    // The layer holds colours premultiplied by alpha (blended over transparent black).
    for (int y = 0; y < region.h; ++y) {
        uint32_t* row = pixels_.data() + static_cast<size_t>(y) * region.w;
        for (int x = 0; x < region.w; ++x) {
            uint32_t p = row[x];
            uint32_t a = p >> 24;
            if (a == 0 || coveredAt(region.x + x, region.y + y) != inside) {
                row[x] = 0;
                continue;
            }
            if (a == 255) continue;
            uint32_t cr = std::min<uint32_t>(255, ((p >> 16 & 0xff) * 255 + a / 2) / a);
            uint32_t cg = std::min<uint32_t>(255, ((p >> 8 & 0xff) * 255 + a / 2) / a);
            uint32_t cb = std::min<uint32_t>(255, ((p & 0xff) * 255 + a / 2) / a);
            row[x] = a << 24 | cr << 16 | cg << 8 | cb;
        }
    }
    SDL_UpdateTexture(result_, &region, pixels_.data(), region.w * 4);
    SDL_RenderCopy(r, result_, &region, &region);
}

}  // namespace eng
