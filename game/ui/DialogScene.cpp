#include "game/ui/DialogScene.h"

#include <array>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/resources/Resources.h"
#include "game/app/SceneMgr.h"
#include "game/timing/TimedCallbacks.h"

namespace {
std::array<int, kGameScenesCount>& arrivals() {
    static std::array<int, kGameScenesCount> a{};
    return a;
}

void fail(const std::string& msg, const std::function<void()>& onFailed, bool alreadyReported = false) {
    // A file that did not load has had its error from the loader, naming the place.
    if (alreadyReported) eng::Log::warn(msg);
    else eng::Log::error(msg);
    if (onFailed) onFailed();
}
} // namespace

void DialogScene::NoteArrived(std::string_view sceneName) {
    if (auto s = GameScenesFromName(sceneName)) ++arrivals()[static_cast<size_t>(*s)];
}

int DialogScene::ArrivalCount(GameScenes scene) { return arrivals()[static_cast<size_t>(scene)]; }

void DialogScene::Open(GameScenes scene, SceneType type, std::function<void()> onFailed) {
    const std::string name(GameScenesName(scene));
    SceneMgr* mgr = SceneMgr::Ins();
    if (!mgr) {
        fail("dialog '" + name + "': no scene manager to load it", onFailed);
        return;
    }
    if (!eng::Resources::exists("Scenes/" + name) && !eng::Resources::exists("Scenes/" + name + ".json")) {
        fail("dialog '" + name + "': the scene file Scenes/" + name + ".json is missing", onFailed);
        return;
    }
    const int before = ArrivalCount(scene);
    mgr->LoadSceneAdditive(scene, type);
    // A load asked for now has completed (or failed) two frames later.
    TimedCallbacks::CallWaitForFrame(*mgr, 2, [scene, name, before, onFailed] {
        if (ArrivalCount(scene) != before) return;
        eng::World* w = eng::World::current();
        if (w && w->findScene(name)) return;
        fail("dialog '" + name + "': the scene did not load; the dialog is skipped", onFailed, true);
    });
}
