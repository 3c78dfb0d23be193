/*
 * Waits on a persistent object until the active scene is "Home", then loads the survival scene and
 * destroys its own object, so a request starts one run.
 */
#include "game/bot/SurvivalLaunch.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/base/SceneMgr.h"

ENGINE_REGISTER_COMPONENT(SurvivalLaunch);

// Returns null without a current world. The object must survive scene loads to still be waiting
// when home appears.
SurvivalLaunch* SurvivalLaunch::Request() {
    eng::World* w = eng::World::current();
    if (!w) return nullptr;
    eng::SceneObject& o = w->createObject("SurvivalLaunch");
    w->dontDestroyOnLoad(o);
    return o.addComponent<SurvivalLaunch>();
}

void SurvivalLaunch::onUpdate() {
    eng::World& w = world();
    // The start object's managers and the record are ready once home shows.
    SceneMgr* scenes = SceneMgr::Ins();
    if (!scenes || !w.activeScene() || w.activeScene()->name() != "Home") return;
    scenes->LoadScene(GameScenes::Gaming_Survival);
    eng::Log::info("survival run started");
    w.destroy(&object());
}
