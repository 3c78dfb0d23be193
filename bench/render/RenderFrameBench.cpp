// One frame of a busy screen drawn with the software renderer at the
// reference resolution (750×1334): sprites rasterised from SVG, scattered over
// and a little past the view, as a run's stage looks. RenderFrame::build is
// where more kinds of content (UI, texts) join the same frame.
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteLoader.h"
#include "engine/render/SpriteMask.h"
#include "engine/render/SpriteRenderer.h"

namespace {

using namespace eng;

std::string svgShape(int w, int h, const char* fill, const char* body) {
    return "<svg xmlns='http://www.w3.org/2000/svg' width='" + std::to_string(w) + "' height='" + std::to_string(h) +
           "'><g fill='" + fill + "' stroke='#20202a' stroke-width='4'>" + body + "</g></svg>";
}

// The camera's size as the game sets it, and the SVG raster scale that draws
// sprites at their own size on the reference view (what the application sets).
constexpr float kCameraSize = 5 * 1.2173913f;
constexpr float kSvgScale = 1334.0f / (2 * kCameraSize) / SpriteLoader::kDefaultPixelsPerUnit;

std::vector<std::shared_ptr<Sprite>> artSet() {
    std::vector<std::shared_ptr<Sprite>> art;
    art.push_back(SpriteLoader::fromSvgText(svgShape(100, 100, "#f2c14e", "<circle cx='50' cy='50' r='44'/>"), "coin",
                                            kSvgScale));
    art.push_back(SpriteLoader::fromSvgText(
        svgShape(160, 120, "#7fb069", "<rect x='4' y='4' width='152' height='112' rx='18'/>"), "box", kSvgScale));
    art.push_back(SpriteLoader::fromSvgText(
        svgShape(80, 140, "#e86a92", "<ellipse cx='40' cy='70' rx='36' ry='66'/><circle cx='40' cy='30' r='20'/>"),
        "figure", kSvgScale));
    art.push_back(SpriteLoader::fromSvgText(svgShape(200, 60, "#5b8def", "<polygon points='4,56 100,4 196,56'/>"),
                                            "roof", kSvgScale));
    return art;
}

struct RenderFrame {
    World world;
    RenderSystem* rs = nullptr;

    RenderFrame() {
        Log::setEnabled(false);
        rs = world.addSystem(RenderSystem::offscreen(750, 1334));
        auto& cam = world.createObject("Camera");
        cam.setLocalPosition({0, 0, -10});
        cam.setTag("MainCamera");
        cam.addComponent<Camera>()->setOrthographicSize(kCameraSize);
    }

    struct Mix {
        int rotateEvery = 0;  // every n-th sprite turned (0: none)
        int scaleEvery = 5;   // every n-th sprite at another size than its own (1: all)
        int maskEvery = 0;    // every n-th sprite masked by a disc in the middle (0: no mask)
    };

    // `sprites` renderers over a region 10% wider and taller than the view.
    void build(int sprites, Mix mix) {
        auto art = artSet();
        std::mt19937 rng(1234);
        std::uniform_real_distribution<float> x(-3.8f, 3.8f), y(-6.7f, 6.7f), s(0.6f, 1.4f), angle(0, 360);
        for (int i = 0; i < sprites; ++i) {
            auto& o = world.createObject("Sprite");
            o.setLocalPosition({x(rng), y(rng), 0});
            if (mix.scaleEvery > 0 && i % mix.scaleEvery == 0) {
                float k = s(rng);
                o.setLocalScale({k, k, 1});
            }
            if (mix.rotateEvery > 0 && i % mix.rotateEvery == 0) o.setLocalRotation(angle(rng));
            auto* r = o.addComponent<SpriteRenderer>();
            r->setSprite(art[i % art.size()]);
            r->setSortingOrder(i % 7);
            r->setFlipX(i % 3 == 0);
            if (mix.maskEvery > 0 && i % mix.maskEvery == 0) r->setMaskInteraction(MaskInteraction::VisibleInsideMask);
        }
        if (mix.maskEvery > 0) {
            auto& m = world.createObject("Mask");
            m.setLocalScale({4, 4, 1});
            m.addComponent<SpriteMask>()->setSprite(art[0]);
        }
    }

    void frame() {
        rs->render();
        SDL_RenderFlush(rs->device().sdl());  // the software renderer works when flushed
    }
};

void runFrames(benchmark::State& state, const char* name, RenderFrame::Mix mix) {
    RenderFrame f;
    f.build(static_cast<int>(state.range(0)), mix);
    f.frame();  // uploads happen once, outside the timing
    // To look at what is measured: RENDER_BENCH_SHOTS=<folder>.
    if (const char* dir = std::getenv("RENDER_BENCH_SHOTS")) {
        f.rs->saveScreenshot(std::filesystem::path(dir) / (std::string(name) + ".png"));
    }
    for (auto _ : state) f.frame();
    state.counters["drawn"] = f.rs->stats().sprites;
    state.counters["culled"] = f.rs->stats().culled;
    state.counters["maskedRuns"] = f.rs->stats().maskedRuns;
}

// Upright sprites, most at their own size, one in five scaled.
void BM_FrameSprites(benchmark::State& state) { runFrames(state, "sprites", {}); }
// Every sprite scaled: SDL's scaling blit for all of them.
void BM_FrameSpritesAllScaled(benchmark::State& state) { runFrames(state, "all_scaled", {.scaleEvery = 1}); }
// A third of them turned: those go through SDL's triangle rasteriser.
void BM_FrameSpritesSomeRotated(benchmark::State& state) { runFrames(state, "some_rotated", {.rotateEvery = 3}); }
// One in ten masked by a disc: the per-pixel mask path.
void BM_FrameSpritesSomeMasked(benchmark::State& state) { runFrames(state, "some_masked", {.maskEvery = 10}); }

BENCHMARK(BM_FrameSprites)->Arg(500)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FrameSpritesAllScaled)->Arg(500)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FrameSpritesSomeRotated)->Arg(500)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FrameSpritesSomeMasked)->Arg(500)->Unit(benchmark::kMillisecond);

}  // namespace
