#pragma once
// What differs between the places a RenderDevice can draw: the window's
// SDL_Renderer (owned by the application) or a software renderer on an
// off-screen surface (tests, tools, benchmarks). Everything else is the
// device's own code, the same for both.
#include <SDL.h>

namespace eng {

struct Size2i {
    int w = 0, h = 0;
    constexpr bool operator==(const Size2i&) const = default;
};

class RenderBackend {
public:
    virtual ~RenderBackend() = default;
    virtual SDL_Renderer* renderer() const = 0;
    // The drawing coordinate space: the renderer's logical size when one is
    // set, else its output size in pixels.
    virtual Size2i viewSize() const = 0;
    // The finished frame as a new RGBA32 surface (caller frees); nullptr on failure.
    virtual SDL_Surface* readFrame() = 0;
    virtual bool isSoftware() const = 0;
};

}  // namespace eng
