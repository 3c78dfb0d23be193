// One headless frame of a busy stage: 1,000 objects with an idle per-frame
// component, 200 of them trigger colliders touching in pairs (100 dynamic
// characters, each in a static area), so every physics step reports 100
// stays to both sides. Plus the queries a light makes each frame.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/core/World.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody2D.h"
#include "engine/time/HeadlessDriver.h"

namespace {

using namespace eng;

class Idle : public Component {
public:
    void onUpdate() override { benchmark::DoNotOptimize(this); }
    void onTriggerStay(Collider&) override { ++stays; }
    static inline long long stays = 0;
};

struct Stage {
    World world;
    Stage() {
        PhysicsWorld::of(world);
        for (int i = 0; i < 1000; ++i) {
            SceneObject& o = world.createObject("Object" + std::to_string(i));
            o.addComponent<Idle>();
            if (i >= 200) continue;
            int pair = i / 2;
            o.setPosition({static_cast<float>(pair % 10) * 3, static_cast<float>(pair / 10) * 3, 0});
            if (i % 2 == 0) o.addComponent<RigidBody2D>();  // dynamic character
            auto* box = o.addComponent<BoxCollider2D>();
            box->setTrigger(true);
            box->setSize(i % 2 == 0 ? Vec2{1, 1} : Vec2{2, 2});
        }
    }
};

void BM_HeadlessFrame(benchmark::State& state) {
    Stage stage;
    HeadlessDriver driver(stage.world, state.range(0) == 0 ? 0.02f : 1.0f / 60.0f);
    driver.step(3);  // contacts made, starts run
    Idle::stays = 0;
    long long steps0 = static_cast<long long>(stage.world.time().fixedStepCount);
    for (auto _ : state) driver.step(1);
    long long steps = static_cast<long long>(stage.world.time().fixedStepCount) - steps0;
    state.counters["steps/frame"] = static_cast<double>(steps) / static_cast<double>(state.iterations());
    state.counters["stays/step"] = steps ? static_cast<double>(Idle::stays) / static_cast<double>(steps) : 0.0;
    state.SetLabel(state.range(0) == 0 ? "one physics step per frame" : "60 fps, 50 steps/s");
}
BENCHMARK(BM_HeadlessFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// A light's frame: a fan of rays and one reach test, with auto sync off as a
// light does it, and on for comparison.
void BM_LightQueries(benchmark::State& state) {
    World world;
    PhysicsWorld& pw = PhysicsWorld::of(world);
    for (int i = 0; i < 200; ++i) {
        SceneObject& o = world.createObject("Shelter" + std::to_string(i));
        o.setPosition({static_cast<float>(i % 20) * 2 - 20, static_cast<float>(i / 20) * 2 - 10, 0});
        if (i % 2)
            o.addComponent<BoxCollider2D>()->setSize({0.8f, 0.8f});
        else
            o.addComponent<CircleCollider2D>()->setRadius(0.4f);
    }
    const int rays = static_cast<int>(state.range(0));
    const bool autoSync = state.range(1) != 0;
    std::vector<Collider*> buffer(1024);
    for (auto _ : state) {
        pw.setAutoSyncTransforms(autoSync);
        pw.syncTransforms();
        for (int r = 0; r < rays; ++r) {
            Vec2 dir = Vec2{1, 0}.rotated(360.0f * r / rays);
            benchmark::DoNotOptimize(pw.raycast({0.5f, 0.5f}, dir, 10, kAllLayers));
        }
        benchmark::DoNotOptimize(pw.overlapCircle({0.5f, 0.5f}, 10, kAllLayers, buffer.data(), 1024));
        pw.setAutoSyncTransforms(true);
    }
    state.SetItemsProcessed(state.iterations() * rays);
    state.SetLabel(autoSync ? "auto sync on: each query syncs the bodies that moved" : "auto sync off");
}
BENCHMARK(BM_LightQueries)->Args({64, 0})->Args({512, 0})->Args({64, 1})->Unit(benchmark::kMicrosecond);

}  // namespace
