#include "game/ui/DialogScene.h"

#include <array>
#include <string>

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "game/base/DialogManager.h"
#include "game/base/SceneMgr.h"

namespace {
std::array<int, kGameScenesCount>& arrivals() {
    static std::array<int, kGameScenesCount> a{};
    return a;
}

void fail(const std::string& msg, const DialogTicket& ticket, const std::function<void()>& onFailed,
          bool alreadyReported = false) {
    if (alreadyReported)
        eng::Log::warn(msg);
    else
        eng::Log::error(msg);
    // The queue first: the caller's decline path may well open the next dialog.
    ticket.Release();
    if (onFailed) onFailed();
}
}  // namespace

void DialogScene::NoteArrived(std::string_view sceneName) {
    if (auto s = GameScenesFromName(sceneName)) ++arrivals()[static_cast<size_t>(*s)];
}

int DialogScene::ArrivalCount(GameScenes scene) { return arrivals()[static_cast<size_t>(scene)]; }

void DialogScene::Open(GameScenes scene, SceneType type, std::function<void()> onFailed) {
    const std::string name(GameScenesName(scene));
    const DialogTicket ticket = DialogManager::Opening();
    SceneMgr* mgr = SceneMgr::Ins();
    if (!mgr) {
        fail("dialog '" + name + "': no scene manager to load it", ticket, onFailed);
        return;
    }
    if (!eng::Resources::exists("Scenes/" + name) && !eng::Resources::exists("Scenes/" + name + ".json")) {
        fail("dialog '" + name + "': the scene file Scenes/" + name + ".json is missing", ticket, onFailed);
        return;
    }
    mgr->LoadSceneAdditive(scene, type, [name, ticket, onFailed] {
        fail("dialog '" + name + "': the scene did not load; the dialog is skipped", ticket, onFailed, true);
    });
}
