#include "game/app/ViewResizeWatch.h"

#include "engine/core/World.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteLoader.h"
#include "engine/ui/Canvas.h"
#include "game/ui/SafeArea.h"

ViewResizeWatch::ViewResizeWatch(std::function<float(eng::Size2i)> scaleFor) : scaleFor_(std::move(scaleFor)) {}

ViewResizeWatch::~ViewResizeWatch() { eng::Canvas::holdRasterScale(false); }

void ViewResizeWatch::frameBegin(eng::World& world) {
    auto* rs = world.system<eng::RenderSystem>();
    if (!rs || !rs->valid() || applied_.w <= 0) return;
    const eng::Size2i view = rs->viewSize();
    if (view != seen_) {
        seen_ = view;
        still_ = 0;
        // Insets are cheap and must match the view from the first frame.
        SafeArea::ApplyToCanvases({static_cast<float>(view.w), static_cast<float>(view.h)});
        eng::Canvas::holdRasterScale(view != applied_);
        return;
    }
    if (view == applied_) return;
    still_ += world.time().unscaledDeltaTime;
    if (still_ < kSettleSeconds) return;
    applied_ = view;
    eng::SpriteLoader::rescaleArt(scaleFor_(view));
    eng::Canvas::holdRasterScale(false);
    ++rescales_;
}
