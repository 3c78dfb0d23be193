#include "game/home/PopupExit.h"

#include "game/app/SceneMgr.h"
#include "game/ui/DialogManager.h"

void PopupExit::ShowDialog() {
    DialogManager::ShowDialog([] {
        if (auto* mgr = SceneMgr::Ins()) mgr->LoadSceneAdditive(GameScenes::PopupExit, SceneType::ManualUnloadOnly);
    });
}
