#pragma once
// The desktop/device host: a portrait window scaled to fit the screen, the
// frame loop paced to the World's target frame rate, and the SDL event pump.
// Headless runs skip the window entirely (see HeadlessDriver).
#include <functional>
#include <string>

#include <SDL.h>

namespace eng {

class World;

struct AppHostConfig {
    std::string title = "Hush Run";
    int referenceWidth = 750;  // logical size of the game's screen
    int referenceHeight = 1334;
    bool vsync = true;
    // > 0: every frame advances the world by this many seconds whatever the
    // clock says, so a slow display slows the game down instead of changing
    // how it plays (a bot's demo plays as its headless checks do).
    float fixedFrameTime = 0;
    // > 0: the window's size in screen points (a phone's shape on the
    // desktop); else the reference size fitted to the screen.
    int windowWidth = 0, windowHeight = 0;
};

class AppHost {
public:
    explicit AppHost(AppHostConfig cfg = {});
    ~AppHost();
    AppHost(const AppHost&) = delete;
    AppHost& operator=(const AppHost&) = delete;

    // Opens the window and renderer; false (with SDL's reason logged) when that fails.
    bool open();
    // A modal error box on the desktop, for faults a windowed player would
    // otherwise never see (stderr is not where they look).
    static void showError(const std::string& title, const std::string& text);
    SDL_Window* window() const { return window_; }
    SDL_Renderer* renderer() const { return renderer_; }

    // Every SDL event goes here first (input, quit).
    std::function<void(const SDL_Event&)> onEvent;

    // Runs frames until the window closes or the world asks to quit.
    void run(World& world);
    // One frame of run() without its pacing: the events, the world's frame
    // with drawing, the present. Tests and tools step the window with it.
    void frame(World& world, float dt);
    // Hands every waiting event to onEvent; a quit event asks the world to quit.
    void pumpEvents(World& world);
    // What one event means to the host: a resized window draws at its new
    // pixel size, a reset renderer uploads its textures again.
    void handleEvent(World& world, const SDL_Event& e);

    // The view is the drawable's own pixels (high-DPI aware), so art and text
    // are rasterised at the real density and the picture fills the window.
    void matchViewToOutput();

private:
    AppHostConfig cfg_;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
};

}  // namespace eng
