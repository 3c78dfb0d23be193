/*
 * Ties the SDL window, its event queue and the clock to a World. open() comes first; run() then
 * repeats frame(), which drains the events, steps and draws the world, and presents the picture.
 * Lifecycle events go to the world's lifecycle, whose background state stops frames and makes
 * run() restart its clock, so a long absence never arrives as one huge time step. A quit event
 * only sets a request on the world, which frame() and run() both test.
 */
#include "engine/app/AppHost.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/render/RenderSystem.h"

namespace eng {

namespace {
// The platform's word for going away and coming back. A minimised desktop
// window counts as the background; one that only lost focus is still seen
// and plays on.
bool lifecycleEventOf(const SDL_Event& e, AppEvent& out) {
    switch (e.type) {
        // Going away can raise both of these, so one trip may notify EnterBackground twice. `out`
        // is written only on the paths that return true.
        case SDL_APP_WILLENTERBACKGROUND:
        case SDL_APP_DIDENTERBACKGROUND:
            out = AppEvent::EnterBackground;
            return true;
        case SDL_APP_DIDENTERFOREGROUND:
            out = AppEvent::EnterForeground;
            return true;
        case SDL_APP_TERMINATING:
            out = AppEvent::Quit;
            return true;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_MINIMIZED || e.window.event == SDL_WINDOWEVENT_HIDDEN) {
                out = AppEvent::EnterBackground;
                return true;
            }
            if (e.window.event == SDL_WINDOWEVENT_RESTORED || e.window.event == SDL_WINDOWEVENT_SHOWN) {
                out = AppEvent::EnterForeground;
                return true;
            }
            return false;
        default:
            return false;
    }
}
}  // namespace

AppHost::AppHost(AppHostConfig cfg) : cfg_(std::move(cfg)) {}

AppHost::~AppHost() {
    // The renderer draws into the window, so it goes first. Either pointer is still null when
    // open() failed before making it.
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool AppHost::open() {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        Log::error(std::string("cannot start video: ") + SDL_GetError());
        return false;
    }
    // Fit the portrait reference size inside the usable screen area.
    int w = cfg_.referenceWidth, h = cfg_.referenceHeight;
    SDL_Rect usable{0, 0, 1920, 1080};
    const bool sized = cfg_.windowWidth > 0 && cfg_.windowHeight > 0;
    if (sized) {
        w = cfg_.windowWidth;
        h = cfg_.windowHeight;
    } else if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.h > 0) {
        // The smaller ratio wins and 1.0 caps it, so the window keeps its shape and is never
        // enlarged. For 750x1334 on a usable 1920x1040, the height gives 956.8 / 1334 = 0.717 and
        // the window becomes 537x956.
        float scale = std::min(1.0f, std::min((usable.w * 0.95f) / w, (usable.h * 0.92f) / h));
        w = std::max(1, static_cast<int>(w * scale));
        h = std::max(1, static_cast<int>(h * scale));
    }
    window_ = SDL_CreateWindow(cfg_.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                               SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window_) {
        Log::error(std::string("cannot open the window: ") + SDL_GetError());
        return false;
    }
    Uint32 flags = SDL_RENDERER_ACCELERATED | (cfg_.vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
    renderer_ = SDL_CreateRenderer(window_, -1, flags);
    // No accelerated renderer is not fatal: the software one is tried before giving up.
    if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer_) {
        Log::error(std::string("cannot create a renderer: ") + SDL_GetError());
        return false;
    }
    matchViewToOutput();
    return true;
}

void AppHost::matchViewToOutput() {
    // A logical size equal to the output keeps SDL mapping pointer events
    // from window points to drawable pixels, without scaling the picture.
    int w = 0, h = 0;
    // A failed query or an empty output leaves the last good logical size in place.
    if (!renderer_ || SDL_GetRendererOutputSize(renderer_, &w, &h) != 0 || w <= 0 || h <= 0) return;
    int lw = 0, lh = 0;
    SDL_RenderGetLogicalSize(renderer_, &lw, &lh);
    if (lw != w || lh != h) SDL_RenderSetLogicalSize(renderer_, w, h);
}

void AppHost::handleEvent(World& world, const SDL_Event& e) {
    if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
        matchViewToOutput();
    } else if (e.type == SDL_RENDER_TARGETS_RESET || e.type == SDL_RENDER_DEVICE_RESET) {
        Log::info(e.type == SDL_RENDER_DEVICE_RESET ? "render device reset: uploading textures again"
                                                    : "render targets reset: uploading textures again");
        if (auto* rs = world.system<RenderSystem>()) rs->renderReset();
    }
}

void AppHost::showError(const std::string& title, const std::string& text) {
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title.c_str(), text.c_str(), nullptr);
}

void AppHost::pumpEvents(World& world) {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        if (onEvent) onEvent(e);
        handleEvent(world, e);
        if (e.type == SDL_QUIT) world.requestQuit();
        AppEvent app;
        if (lifecycleEventOf(e, app)) world.lifecycle().notify(app);
    }
}

void AppHost::frame(World& world, float dt) {
    pumpEvents(world);
    // Tested after the pump, so a quit that has just arrived draws no further frame.
    if (world.quitRequested()) return;
    if (world.lifecycle().inBackground()) {
        // With a null event SDL leaves what it finds in the queue: the wait ends early when
        // something arrives, and the next pumpEvents() still receives it.
        SDL_WaitEventTimeout(nullptr, 100);  // no frames while away
        return;
    }
    world.runFrame(cfg_.fixedFrameTime > 0 ? cfg_.fixedFrameTime : dt, true);
    if (renderer_) SDL_RenderPresent(renderer_);
}

void AppHost::run(World& world) {
    Uint64 freq = SDL_GetPerformanceFrequency();
    Uint64 last = SDL_GetPerformanceCounter();
    while (!world.quitRequested()) {
        Uint64 now = SDL_GetPerformanceCounter();
        // The ticks are subtracted as integers, so a large counter value costs no precision in the
        // small difference.
        float dt = static_cast<float>(static_cast<double>(now - last) / static_cast<double>(freq));
        last = now;
        frame(world, dt);
        // The time spent away counts for nothing.
        if (world.lifecycle().inBackground()) {
            last = SDL_GetPerformanceCounter();
            continue;
        }
        // Pace to the target rate when vsync does not.
        int fps = world.targetFrameRate();
        if (fps > 0) {
            double period = 1.0 / fps;
            double spent = static_cast<double>(SDL_GetPerformanceCounter() - now) / static_cast<double>(freq);
            // At 60 fps the period is 16.67 ms; a frame that took 10 ms leaves 6.67, which the
            // cast cuts to a 6 ms delay.
            if (spent < period) SDL_Delay(static_cast<Uint32>((period - spent) * 1000.0));
        }
    }
    // Sent after the loop, whichever way the quit request came.
    world.lifecycle().notify(AppEvent::Quit);
}

}  // namespace eng
