#include "game/ui/CanvasFitter.h"

#include <algorithm>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldReader.h"
#include "engine/core/World.h"
#include "engine/render/RenderSystem.h"

ENGINE_REGISTER_COMPONENT(CanvasFitter);

bool CanvasFitter::IsNarrow(eng::Size2i view) {
    int lo = std::min(view.w, view.h), hi = std::max(view.w, view.h);
    return lo > 0 && static_cast<float>(hi) / static_cast<float>(lo) > kNarrowRatio;
}

void CanvasFitter::read(eng::FieldReader& f) { f.readRef("canvasScaler", canvasScaler); }

void CanvasFitter::onCreate() {
    eng::Canvas* canvas = canvasScaler ? canvasScaler.get() : getComponent<eng::Canvas>();
    if (!canvas) return;
    eng::Size2i view = canvas->viewSize();
    if (auto* rs = world().system<eng::RenderSystem>()) view = rs->viewSize();
    if (!IsNarrow(view)) return;
    canvas->setMatchMode(eng::ScreenMatchMode::MatchWidthOrHeight);
    canvas->setMatchWidthOrHeight(0);
}
