#pragma once
// The application's SDL_Renderer (usually on the window). Not owned: the
// application creates it, presents each frame and destroys it after the
// RenderDevice is gone.
#include <memory>

#include "engine/render/RenderBackend.h"

namespace eng {

class WindowBackend final : public RenderBackend {
public:
    explicit WindowBackend(SDL_Renderer* r) : renderer_(r) {}
    SDL_Renderer* renderer() const override { return renderer_; }
    Size2i viewSize() const override;
    // In output pixels: a scaled frame reads back at the size it is shown.
    SDL_Surface* readFrame() override;
    bool isSoftware() const override;

private:
    SDL_Renderer* renderer_;
};

}  // namespace eng
