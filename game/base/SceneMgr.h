#pragma once
// Switches screens and opens scenes on top of them. Every scene but the boot
// scene is loaded additively; loadedSceneList describes what this manager has
// loaded, in load order.
#include <functional>
#include <utility>
#include <vector>

#include "game/base/DialogManager.h"
#include "game/base/GameScenes.h"
#include "game/base/SceneSingleton.h"

class SceneMgr : public SceneSingleton<SceneMgr> {
public:
    std::vector<std::pair<SceneType, GameScenes>> loadedSceneList;

    void onCreate() override;

    // Replaces the screen; returns at once, the work runs as a routine here.
    void LoadScene(GameScenes scene);
    // Asked for by a dialog's opener, a load that fails lets go of that
    // dialog's queue (the loader has named the file); `onFailed`, when given,
    // runs instead and owns that step.
    void LoadSceneAdditive(GameScenes scene, SceneType sceneType);
    void LoadSceneAdditive(GameScenes scene, SceneType sceneType, std::function<void()> onFailed);
    void UnloadScene(GameScenes scene);
    void UnloadScene(GameScenes scene, std::function<void()> callback);
    bool Exists(GameScenes scene) const;
    eng::Routine _ResetScene();

    static void SetTimeScale(float scale);
    static bool IsInGaming_Level();
    static bool IsInGaming_Survival();
    static bool IsInGaming() { return IsInGaming_Level() || IsInGaming_Survival(); }

    // Off only for tests that drive the manager by hand.
    static inline bool loadHomeOnCreate = true;

private:
    eng::Routine IeLoadScene(GameScenes scene);
    eng::Routine IeLoadSceneAdditive(GameScenes scene, SceneType sceneType, DialogTicket ticket,
                                     std::function<void()> onFailed);
    eng::Routine IeUnloadScene(GameScenes scene, std::function<void()> callback);
};
