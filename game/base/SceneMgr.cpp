/*
 * Loads and unloads scenes by name in routines and keeps loadedSceneList in step. LoadScene swaps
 * the Default scenes for a new active one; LoadSceneAdditive puts a scene on top and, on failure,
 * runs onFailed or releases the dialog queue that asked for it. UnloadScene waits for the unload
 * before it updates the list and calls back. These calls do not wait for their routines, so
 * callers must not expect the result on return.
 */
#include "game/base/SceneMgr.h"

#include <string>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "game/base/DialogManager.h"

ENGINE_REGISTER_COMPONENT(SceneMgr);

namespace {
std::string nameOf(GameScenes s) { return std::string(GameScenesName(s)); }

bool activeSceneIs(const char* name) {
    eng::World* w = eng::World::current();
    return w && w->activeScene() && w->activeScene()->name() == name;
}
}  // namespace

void SceneMgr::onCreate() {
    if (loadHomeOnCreate) LoadScene(GameScenes::Home);
}

void SceneMgr::LoadScene(GameScenes scene) {
    // Only waiting openers go; if a dialog is open, the queue stays busy until HideDialog.
    DialogManager::RemoveAllCallback();
    startRoutine(IeLoadScene(scene));
}

eng::Routine SceneMgr::IeLoadScene(GameScenes scene) {
    eng::World& w = world();
    // Walks backwards so that erasing an entry does not shift those still to be visited.
    for (size_t i = loadedSceneList.size(); i-- > 0;) {
        if (loadedSceneList[i].first == SceneType::ManualUnloadOnly) continue;
        w.unloadSceneAsync(nameOf(loadedSceneList[i].second));  // not awaited
        loadedSceneList.erase(loadedSceneList.begin() + static_cast<long>(i));
    }
    eng::Resources::unloadUnused();
    auto op = w.loadSceneAsync(nameOf(scene));
    // Listed before the load is known to be done, so Exists() can be true while the scene is still
    // coming.
    loadedSceneList.emplace_back(SceneType::Default, scene);
    co_await eng::NextFrame{};
    // A scene that failed to load cannot become active; that is swallowed.
    if (op->scene) w.setActiveScene(op->scene);
}

void SceneMgr::LoadSceneAdditive(GameScenes scene, SceneType sceneType) { LoadSceneAdditive(scene, sceneType, {}); }

void SceneMgr::LoadSceneAdditive(GameScenes scene, SceneType sceneType, std::function<void()> onFailed) {
    // The ticket is read now, while the opener is still running; once it returns, Opening() no
    // longer gives it.
    startRoutine(IeLoadSceneAdditive(scene, sceneType, DialogManager::Opening(), std::move(onFailed)));
}

eng::Routine SceneMgr::IeLoadSceneAdditive(GameScenes scene, SceneType sceneType, DialogTicket ticket,
                                           std::function<void()> onFailed) {
    auto op = world().loadSceneAsync(nameOf(scene));
    eng::WaitUntil loaded{[op] { return op->done; }};
    co_await loaded;
    if (!op->failed) {
        // Unlike in a screen switch, the scene is listed only after it has loaded, so a failed
        // load leaves no entry.
        loadedSceneList.emplace_back(sceneType, scene);
        co_return;
    }
    if (onFailed) {
        onFailed();
    } else if (ticket) {
        eng::Log::warn("dialog '" + nameOf(scene) + "' did not load; its dialog queue moves on");
        ticket.Release();
    }
}

void SceneMgr::UnloadScene(GameScenes scene) {
    UnloadScene(scene, [] {});
}

void SceneMgr::UnloadScene(GameScenes scene, std::function<void()> callback) {
    startRoutine(IeUnloadScene(scene, std::move(callback)));
}

eng::Routine SceneMgr::IeUnloadScene(GameScenes scene, std::function<void()> callback) {
    auto op = world().unloadSceneAsync(nameOf(scene));
    eng::WaitUntil unloaded{[op] { return op->done; }};
    co_await unloaded;
    for (auto it = loadedSceneList.begin(); it != loadedSceneList.end(); ++it) {
        // Only the first match goes, so a scene loaded twice keeps its other entry. With no match
        // the callback still runs.
        if (it->second == scene) {
            loadedSceneList.erase(it);
            break;
        }
    }
    if (callback) callback();
}

bool SceneMgr::Exists(GameScenes scene) const {
    for (auto& e : loadedSceneList) {
        if (e.second == scene) return true;
    }
    return false;
}

eng::Routine SceneMgr::_ResetScene() {
    std::vector<eng::RoutineHandle> started;
    for (size_t i = loadedSceneList.size(); i-- > 0;) {
        if (loadedSceneList[i].first == SceneType::ManualUnloadOnly) continue;
        started.push_back(startRoutine(IeUnloadScene(loadedSceneList[i].second, [] {})));
        loadedSceneList.erase(loadedSceneList.begin() + static_cast<long>(i));
    }
    // The unloads were started together above; waiting on each in turn ends when the slowest has
    // finished.
    for (auto& h : started) {
        eng::WaitUntil finished{[h] { return !h.running(); }};
        co_await finished;
    }
}

void SceneMgr::SetTimeScale(float scale) {
    if (auto* w = eng::World::current()) w->setTimeScale(scale);
}

bool SceneMgr::IsInGaming_Level() { return activeSceneIs("Gaming_Level"); }
bool SceneMgr::IsInGaming_Survival() { return activeSceneIs("Gaming_Survival"); }
