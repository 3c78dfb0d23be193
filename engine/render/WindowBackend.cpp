/*
 * Answers size, read-back and driver questions about a borrowed SDL_Renderer by querying it on
 * each call.
 */
#include "engine/render/WindowBackend.h"

namespace eng {

Size2i WindowBackend::viewSize() const {
    Size2i s;
    SDL_RenderGetLogicalSize(renderer_, &s.w, &s.h);
    // SDL reports a logical size of 0x0 when none is set, so the output size stands in.
    if (s.w <= 0 || s.h <= 0) SDL_GetRendererOutputSize(renderer_, &s.w, &s.h);
    return s;
}

SDL_Surface* WindowBackend::readFrame() {
    // The drawn area: the viewport, which logical scaling sets to the
    // letterboxed picture, in output pixels.
    SDL_Rect vp;
    SDL_RenderGetViewport(renderer_, &vp);
    float sx = 1, sy = 1;
    SDL_RenderGetScale(renderer_, &sx, &sy);
    // The viewport is in logical units: 640x360 at scale 1.5 gives 960x540. Adding 0.5 rounds to
    // nearest.
    int w = static_cast<int>(vp.w * sx + 0.5f), h = static_cast<int>(vp.h * sy + 0.5f);
    if (w <= 0 || h <= 0) return nullptr;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    if (!s) return nullptr;
    if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, s->pixels, s->pitch) != 0) {
        SDL_FreeSurface(s);
        return nullptr;
    }
    // The caller owns the returned surface.
    return s;
}

bool WindowBackend::isSoftware() const {
    SDL_RendererInfo info{};
    return SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
}

}  // namespace eng
