// One drawn frame of level 50 on the offscreen software renderer, 200 frames
// in (the cat up with its light, the stage, the girl, the UI), flushed so that
// SDL's drawing is counted; and, in turns with it, a plain SDL program drawing
// the same sprite list (the same textures, rectangles, turns, mirrors, tints
// and filters) with nothing but SDL_RenderCopy(Ex)F on its own software
// renderer. Counters: ms of each and the ratio, medians over the turns.
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <unordered_map>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/files/DataDir.h"
#include "engine/render/RenderSystem.h"
#include "engine/time/HeadlessDriver.h"
#include "game/app/GameBoot.h"
#include "game/base/SceneMgr.h"
#include "game/data/DataMgr.h"
#include "game/run/Gaming_Level.h"

namespace {

using Clock = std::chrono::steady_clock;

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

// The sprite list drawn the plain way.
class PlainSdl {
public:
    PlainSdl(int w, int h) {
        surface_ = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
        renderer_ = SDL_CreateSoftwareRenderer(surface_);
    }
    ~PlainSdl() {
        for (auto& [tex, t] : textures_) SDL_DestroyTexture(t);
        SDL_DestroyRenderer(renderer_);
        SDL_FreeSurface(surface_);
    }
    void draw(const std::vector<eng::RenderSystem::SpriteCall>& calls) {
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
        SDL_RenderClear(renderer_);
        for (const auto& c : calls) drawOne(c);
        SDL_RenderFlush(renderer_);
    }

private:
    SDL_Texture* textureOf(const std::shared_ptr<eng::Texture>& tex) {
        auto& t = textures_[tex.get()];
        if (!t) {
            t = SDL_CreateTextureFromSurface(renderer_, tex->surface());
            SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
            SDL_SetTextureScaleMode(
                t, tex->filter() == eng::TextureFilter::Nearest ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
        }
        return t;
    }
    void drawOne(const eng::RenderSystem::SpriteCall& c) {
        const eng::Sprite& sprite = *c.sprite;
        const eng::Affine2& m = c.localToView;
        SDL_Texture* t = textureOf(sprite.texture());
        float fx = c.flipX ? -1.0f : 1.0f, fy = c.flipY ? -1.0f : 1.0f;
        eng::Vec2 ax{m.a * fx, m.b * fx}, ay{m.c * fy, m.d * fy};
        float lx = ax.length(), ly = ay.length();
        if (lx <= 0 || ly <= 0) return;
        eng::Rect b = sprite.bounds();
        eng::Vec2 centre = m.apply({(b.x + b.w * 0.5f) * fx, (b.y + b.h * 0.5f) * fy});
        float w = lx * b.w, h = ly * b.h;
        double angle = std::atan2(ax.y, ax.x) * 180.0 / M_PI;
        eng::Vec2 down{-ax.y / lx, ax.x / lx};
        bool mirror = eng::Vec2::dot(ay * -1.0f, down) < 0;
        eng::Rect r = sprite.rect();
        SDL_Rect src{int(std::lround(r.x)), int(std::lround(r.y)), int(std::lround(r.w)), int(std::lround(r.h))};
        SDL_FRect dst{centre.x - w * 0.5f, centre.y - h * 0.5f, w, h};
        SDL_Color col = eng::toSdlColor(c.tint);
        SDL_SetTextureColorMod(t, col.r, col.g, col.b);
        SDL_SetTextureAlphaMod(t, col.a);
        if (std::fabs(angle) < 1e-3 && !mirror)
            SDL_RenderCopyF(renderer_, t, &src, &dst);
        else
            SDL_RenderCopyExF(renderer_, t, &src, &dst, angle, nullptr, mirror ? SDL_FLIP_VERTICAL : SDL_FLIP_NONE);
    }

    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unordered_map<const eng::Texture*, SDL_Texture*> textures_;
};

void LevelFrame_Level50_Offscreen(benchmark::State& state) {
    eng::Log::setEnabled(false);
    auto dir = std::filesystem::temp_directory_path() / "bench_level_frame";
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
    eng::DataDir::setPath(dir);
    DataMgr::UnloadForTests();
    eng::World world;
    GameBootOptions options;
    options.offscreen = true;
    GameBoot boot(world, options);
    eng::HeadlessDriver driver(world);
    if (!boot.launch() || !boot.render()) {
        state.SkipWithError("launch failed");
        return;
    }
    driver.stepUntil([&] { return world.activeScene() && world.activeScene()->name() == "Home"; }, 60);
    DataMgr::Data().stage = 50;
    SceneMgr::Ins()->LoadScene(GameScenes::Gaming_Level);
    driver.stepUntil([&] { return world.findFirst<Gaming_Level>() != nullptr; }, 30);
    // Far enough in that the cat has risen and its light is on.
    for (int i = 0; i < 200; ++i) driver.step();
    eng::RenderSystem& render = *boot.render();
    std::vector<eng::RenderSystem::SpriteCall> calls;
    render.setSpriteLog(&calls);
    render.render();  // the first draw uploads the art and lists the sprites
    render.setSpriteLog(nullptr);
    const eng::Size2i view = render.viewSize();
    PlainSdl plain(view.w, view.h);
    plain.draw(calls);
    std::vector<double> ours, theirs;
    for (auto _ : state) {
        auto t0 = Clock::now();
        render.render();
        SDL_RenderFlush(render.device().sdl());
        auto t1 = Clock::now();
        plain.draw(calls);
        auto t2 = Clock::now();
        ours.push_back(std::chrono::duration<double, std::milli>(t1 - t0).count());
        theirs.push_back(std::chrono::duration<double, std::milli>(t2 - t1).count());
    }
    state.counters["sprites"] = static_cast<double>(calls.size());
    state.counters["engine_ms"] = median(ours);
    state.counters["plain_sdl_ms"] = median(theirs);
    state.counters["x_plain"] = median(theirs) > 0 ? median(ours) / median(theirs) : 0;
}
BENCHMARK(LevelFrame_Level50_Offscreen)->Unit(benchmark::kMillisecond);

}  // namespace
