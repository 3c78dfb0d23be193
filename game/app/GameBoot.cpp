#include "game/app/GameBoot.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/app/GameStart.h"

GameBoot::GameBoot(eng::World& world, SDL_Renderer* renderer) : world_(world), renderer_(renderer) {}

bool GameBoot::launch() {
    GameStart::Initialize();
    GameStart::InitializeEditor();
    if (!world_.loadSceneNow("Start")) {
        eng::Log::error("the boot scene 'Start' is missing");
        return false;
    }
    return true;
}

void GameBoot::handleEvent(const SDL_Event&) {}
