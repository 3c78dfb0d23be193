#pragma once
// Follows the view when the window changes size after start-up: the safe
// area at once, and art and text rasterised again at the new pixel density
// once the size has stopped changing, so dragging a window's edge does not
// rasterise everything again at every step (meanwhile the old pixels are
// drawn scaled). Art is redrawn lazily, through the raster cache, so going
// back to a size seen before reads pixels instead of drawing vectors.
#include <functional>

#include "engine/core/System.h"
#include "engine/render/RenderBackend.h"

class ViewResizeWatch : public eng::System {
public:
    static constexpr float kSettleSeconds = 0.25f;

    // `scaleFor`: the art's raster scale for a view size.
    explicit ViewResizeWatch(std::function<float(eng::Size2i)> scaleFor);
    // The view size the art loaded so far is rasterised for.
    void setDrawnFor(eng::Size2i view) { seen_ = applied_ = view; }
    ~ViewResizeWatch() override;

    void frameBegin(eng::World& world) override;

    // How many times the art was rescaled (a settled new size).
    int rescales() const { return rescales_; }

private:
    eng::Size2i seen_, applied_;
    std::function<float(eng::Size2i)> scaleFor_;
    double still_ = 0;  // real seconds the size has stayed as seen_
    int rescales_ = 0;
};
