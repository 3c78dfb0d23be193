#pragma once
// Puts the engine's services into the World and starts the game exactly as a
// launch does: start-up hooks, then the boot scene. Shared by the game's main,
// the tests and the bot, so they all start the same way.
#include <SDL.h>

namespace eng {
class World;
}

class GameBoot {
public:
    // renderer: the window's renderer, or null for a headless run.
    GameBoot(eng::World& world, SDL_Renderer* renderer);
    // Start-up hooks and the boot scene; false when the boot scene is missing.
    bool launch();
    void handleEvent(const SDL_Event& e);

private:
    eng::World& world_;
    SDL_Renderer* renderer_;
};
