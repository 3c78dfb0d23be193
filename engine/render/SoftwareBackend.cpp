/*
 * Renders through SDL into an in-memory surface: the constructor makes the surface and then a
 * renderer bound to it, and readFrame hands out converted copies.
 */
#include "engine/render/SoftwareBackend.h"

#include "engine/core/Log.h"

namespace eng {

SoftwareBackend::SoftwareBackend(int w, int h) : width_(w > 0 ? w : 1), height_(h > 0 ? h : 1) {
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, width_, height_, 32, SDL_PIXELFORMAT_ARGB8888);
    if (surface_) renderer_ = SDL_CreateSoftwareRenderer(surface_);
    if (!renderer_) Log::error(std::string("cannot create the software renderer: ") + SDL_GetError());
}

SoftwareBackend::~SoftwareBackend() {
    // The renderer goes first because it draws into the surface.
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
}

SDL_Surface* SoftwareBackend::readFrame() {
    if (!renderer_) return nullptr;
    // Runs the queued draw commands so the copy holds them; the caller must free the returned
    // surface.
    SDL_RenderFlush(renderer_);
    return SDL_ConvertSurfaceFormat(surface_, SDL_PIXELFORMAT_RGBA32, 0);
}

}  // namespace eng
