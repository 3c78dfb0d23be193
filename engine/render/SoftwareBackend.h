#pragma once
// SDL's software renderer drawing into a surface of its own: no window, no
// display, the same pixels on every machine.
#include "engine/render/RenderBackend.h"

namespace eng {

class SoftwareBackend final : public RenderBackend {
public:
    // w×h pixels; valid() is false when SDL could not make the surface or renderer.
    SoftwareBackend(int w, int h);
    ~SoftwareBackend() override;
    SoftwareBackend(const SoftwareBackend&) = delete;
    SoftwareBackend& operator=(const SoftwareBackend&) = delete;

    bool valid() const { return renderer_ != nullptr; }
    SDL_Renderer* renderer() const override { return renderer_; }
    Size2i viewSize() const override { return {width_, height_}; }
    SDL_Surface* readFrame() override;
    bool isSoftware() const override { return true; }
    // The frame's pixels (ARGB8888), current after SDL_RenderFlush.
    SDL_Surface* surface() const { return surface_; }

private:
    int width_ = 0, height_ = 0;
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
};

}  // namespace eng
