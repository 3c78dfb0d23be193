// One canvas layout pass over a screen of nested panels, as a run's HUD and
// its hidden popups make one: every frame lays out every canvas, so this is a
// per-frame cost. The view alternates between two sizes so that every
// element really moves.
//   Layout_Panels/depth:D   8 panels, each a chain D deep with two leaves per
//                           level, plus a hidden popup 4 deep per panel.
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace {

eng::SceneObject& element(eng::SceneObject& parent, eng::Vec2 anchorMin, eng::Vec2 anchorMax, eng::Vec2 size) {
    eng::SceneObject& o = parent.createChild("e");
    auto* rt = o.addComponent<eng::RectTransform>();
    rt->setAnchors(anchorMin, anchorMax);
    rt->setSizeDelta(size);
    return o;
}

// A chain `depth` deep under `parent`, each level inset a little with two leaves pinned to its corners.
int chain(eng::SceneObject& parent, int depth) {
    int count = 0;
    eng::SceneObject* at = &parent;
    for (int d = 0; d < depth; ++d) {
        at = &element(*at, {0, 0}, {1, 1}, {-8, -8});
        element(*at, {0, 1}, {0, 1}, {40, 40});
        element(*at, {1, 0}, {1, 0}, {40, 40});
        count += 3;
    }
    return count;
}

void Layout_Panels(benchmark::State& state) {
    eng::Log::setEnabled(false);
    auto world = std::make_unique<eng::World>();
    eng::SceneObject& root = world->createObject("Canvas");
    auto* canvas = root.addComponent<eng::Canvas>();
    const int depth = static_cast<int>(state.range(0));
    int elements = 0;
    for (int p = 0; p < 8; ++p) {
        const float y = static_cast<float>(p) / 8;
        eng::SceneObject& panel = element(root, {0, y}, {1, y + 0.125f}, {-20, -10});
        elements += 1 + chain(panel, depth);
        eng::SceneObject& popup = element(panel, {0.25f, 0}, {0.75f, 1}, {0, 0});
        elements += 1 + chain(popup, 4);
        popup.setActive(false);
    }
    const eng::Size2i views[2] = {{750, 1334}, {1080, 2400}};
    int i = 0;
    for (auto _ : state) canvas->layout(views[++i & 1]);
    state.counters["elements"] = elements;
}
BENCHMARK(Layout_Panels)->ArgName("depth")->Arg(4)->Arg(12)->Unit(benchmark::kMicrosecond);

}  // namespace
