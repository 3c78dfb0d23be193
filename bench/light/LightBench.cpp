// One update of a detecting light (rays, mesh and enter/exit notifications),
// against the same update with one physics world ray cast per ray and against
// the brute-force reference of the tests (20,000 world rays), plus how the
// cost grows with the colliders in reach and with the size of the stage.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <random>

#include "engine/core/Log.h"
#include "engine/time/HeadlessDriver.h"
#include "tests/game/light/LightScenes.h"

namespace {

using namespace light_test;

// A world with a cat-like event light (radius 10, resolution 64, notifying)
// over a stage of colliders.
struct LightScene {
    std::unique_ptr<eng::World> world = std::make_unique<eng::World>();
    Light2D::Light2DSource* light = nullptr;
    int inReach = 0;

    LightScene(float angle, float rotation) {
        eng::Log::setEnabled(false);
        light = makeLight(*world, {0, 0}, {10, angle, rotation, 64, -1, true});
        light->autoUpdate = false;
    }
    void start(bool naive) {
        eng::HeadlessDriver(*world).step();
        light->updater().setForceWorldRaycasts(naive);
        update();
        inReach = light->updater().overlap().results().length();
    }
    void update() {
        ++world->time().frameCount;  // one update per frame
        light->UpdateGeometry();
    }
};

// 12 colliders in reach: 6 boxes, 3 circles, 2 polygons, 1 edge chain.
constexpr StageMix kReference{6, 3, 2, 1, 0};

void run(benchmark::State& state, LightScene& scene) {
    for (auto _ : state) scene.update();
    state.counters["inReach"] = scene.inReach;
    state.counters["rays"] = scene.light->updater().results().length();
}

void BM_Update12(benchmark::State& state) {
    LightScene s(360, 0);
    buildStage(*s.world, 11, kReference, {0, 0}, 9.2f, 0.8f, true);
    s.start(state.range(0) != 0);
    run(state, s);
}
BENCHMARK(BM_Update12)->ArgName("naive")->Arg(0)->Arg(1);

// The same stage under a 120 degree cone turned to shine downwards.
void BM_Update12Cone(benchmark::State& state) {
    LightScene s(120, 90);
    buildStage(*s.world, 11, kReference, {0, 0}, 9.2f, 0.8f, true);
    s.start(state.range(0) != 0);
    run(state, s);
}
BENCHMARK(BM_Update12Cone)->ArgName("naive")->Arg(0)->Arg(1);

void BM_Update100(benchmark::State& state) {
    LightScene s(360, 0);
    buildStage(*s.world, 12, {50, 25, 17, 8, 0}, {0, 0}, 9.5f, 0.8f, true);
    s.start(state.range(0) != 0);
    run(state, s);
}
BENCHMARK(BM_Update100)->ArgName("naive")->Arg(0)->Arg(1);

// Colliders in reach: the reference mix times k, all within the radius and
// kept apart, smaller as they get more (the same share of the circle covered).
void BM_UpdateInReach(benchmark::State& state) {
    int k = static_cast<int>(state.range(0));
    LightScene s(360, 0);
    buildStage(*s.world, 13, {6 * k, 3 * k, 2 * k, k, 0}, {0, 0}, 9.5f, 0.8f, true,
               1 / std::sqrt(static_cast<float>(k)));
    s.start(false);
    run(state, s);
}
BENCHMARK(BM_UpdateInReach)->ArgName("x12")->Arg(1)->Arg(2)->Arg(4)->Arg(8);

// A stage of N colliders at the density of the reference scene (about 12 in
// reach), spread over a square around the light.
void fillStage(LightScene& s, int n) {
    float density = 12.0f / (eng::kPi * 10 * 10);
    float half = 0.5f * std::sqrt(n / density);
    std::mt19937 rng(5);
    auto uni = [&](float a, float b) { return std::uniform_real_distribution<float>(a, b)(rng); };
    for (int i = 0; i < n; ++i) {
        Vec2 at{uni(-half, half), uni(-half, half)};
        if (at.length() < 1.2f) at = at * (1.2f / std::max(at.length(), 1e-3f));
        auto& o = place(*s.world, "Piece", at, uni(0, 360));
        o.addComponent<LightProbe>();
        switch (i % 12) {
            case 6:
            case 7:
            case 8:
                addCircle(o, uni(0.2f, 1.0f));
                break;
            case 9:
            case 10:
                addPolygon(o, {{-0.5f, -0.4f}, {0.6f, -0.5f}, {0.7f, 0.3f}, {0, 0.7f}, {-0.6f, 0.3f}});
                break;
            case 11:
                addEdge(o, {{-0.8f, 0}, {0, 0.4f}, {0.8f, 0}});
                break;
            default:
                addBox(o, {uni(0.3f, 2.0f), uni(0.3f, 2.0f)});
        }
    }
}

void BM_UpdateStage(benchmark::State& state) {
    LightScene s(360, 0);
    fillStage(s, static_cast<int>(state.range(0)));
    s.start(false);
    run(state, s);
}
BENCHMARK(BM_UpdateStage)->ArgName("colliders")->Arg(60)->Arg(1000);

// The physics layer's transform sync that every light update starts with
// (it visits only the bodies whose objects moved).
void BM_PhysicsSync(benchmark::State& state) {
    LightScene s(360, 0);
    fillStage(s, static_cast<int>(state.range(0)));
    s.start(false);
    auto& physics = eng::PhysicsWorld::of(*s.world);
    for (auto _ : state) physics.syncTransforms();
}
BENCHMARK(BM_PhysicsSync)->ArgName("colliders")->Arg(60)->Arg(1000);

// The brute-force reference of the property test on the reference scene.
void BM_BruteForceFan(benchmark::State& state) {
    LightScene s(360, 0);
    buildStage(*s.world, 11, kReference, {0, 0}, 9.2f, 0.8f, true);
    s.start(false);
    auto& physics = eng::PhysicsWorld::of(*s.world);
    for (auto _ : state) {
        FanReference ref = bruteForceFan(physics, s.light->transform(), 360, 0, 10, -1, 20000);
        benchmark::DoNotOptimize(ref.area);
    }
    state.counters["inReach"] = s.inReach;
}
BENCHMARK(BM_BruteForceFan)->Unit(benchmark::kMicrosecond);

}  // namespace
