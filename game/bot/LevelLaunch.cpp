/*
 * Opens a level inside the running game and, if asked, lets the bot play it. The component works
 * as a small state machine driven by its update: wait for home, load the level scene, wait for the
 * run to appear, then step the bot until the run ends. It removes its own object when done, at
 * once if no bot was wanted.
 */
#include "game/bot/LevelLaunch.h"

#include <string>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "game/base/SceneMgr.h"
#include "game/bot/LevelBot.h"
#include "game/data/DataMgr.h"
#include "game/run/Gaming_Level.h"

ENGINE_REGISTER_COMPONENT(LevelLaunch);

LevelLaunch* LevelLaunch::Request(int level, bool bot) {
    eng::World* w = eng::World::current();
    if (!w) return nullptr;
    eng::SceneObject& o = w->createObject("LevelLaunch");
    // The object must outlive the scene change it triggers itself, or nothing would be left to
    // start the bot.
    w->dontDestroyOnLoad(o);
    auto* launch = o.addComponent<LevelLaunch>();
    launch->level = level;
    launch->bot = bot;
    return launch;
}

LevelLaunch::~LevelLaunch() = default;

void LevelLaunch::onUpdate() {
    eng::World& w = world();
    if (!opened_) {
        // The start object's managers and the record are ready once home shows.
        SceneMgr* scenes = SceneMgr::Ins();
        if (!scenes || !w.activeScene() || w.activeScene()->name() != "Home") return;
        opened_ = true;
        // Set before the load, because the scene request carries no level number.
        DataMgr::Data().stage = level;
        scenes->LoadScene(GameScenes::Gaming_Level);
        return;
    }
    if (!started_) {
        Gaming_Level* g = w.findFirst<Gaming_Level>();
        if (!g) return;
        started_ = true;
        game_ = g->ref<Gaming_Level>();
        eng::Log::info("level " + std::to_string(level) + " started" + (bot ? " (the bot plays)" : ""));
        if (!bot) {
            w.destroy(&object());
            return;
        }
        // Without an input system there is no bot, but the run is still watched and its outcome
        // logged.
        if (auto* input = w.system<eng::InputSystem>()) bot_ = std::make_unique<LevelBot>(*input);
    }
    Gaming_Level* g = game_.get();
    if (!g) return Finish("left");
    if (g->gameState == GameState::Goal) return Finish("won");
    if (g->gameState == GameState::Found) return Finish("found");
    if (bot_) bot_->Step(w);
}

void LevelLaunch::Finish(const char* outcome) {
    // A finger left down would carry over into the next screen, and the bot has to be asked before
    // it is dropped.
    if (bot_ && bot_->holding()) {
        if (auto* input = world().system<eng::InputSystem>()) input->releasePointer();
    }
    bot_.reset();
    eng::Log::info("bot: level " + std::to_string(level) + " " + outcome);
    world().destroy(&object());
}
