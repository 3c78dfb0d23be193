/*
 * Carries a queue ticket across a scene load. The queued opener parks the ticket in a map keyed by
 * scene, and the dialog created in that scene takes it out in onCreate. ReleaseQueue gives it back
 * a single time, on close or on teardown.
 */
#include "game/home/HomeDialog.h"

#include <map>

#include "game/ui/DialogScene.h"

namespace {
// The ticket taken when a scene's opener ran, until its dialog comes up.
std::map<GameScenes, DialogTicket>& pending() {
    static std::map<GameScenes, DialogTicket> m;
    return m;
}
}  // namespace

void HomeDialog::Queue(GameScenes scene, std::function<void()> open, std::function<void()> onFailed) {
    DialogManager::ShowDialog([scene, open, onFailed] {
        pending()[scene] = DialogManager::Opening();
        if (open) open();
        DialogScene::Open(scene, SceneType::Default, [scene, onFailed] {
            pending().erase(scene);
            if (onFailed) onFailed();
        });
    });
}

void HomeDialog::onCreate() {
    MenuBase::onCreate();
    auto it = pending().find(scene_);
    if (it == pending().end()) return;
    ticket_ = it->second;
    pending().erase(it);
}

void HomeDialog::ReleaseQueue() {
    if (released_) return;
    released_ = true;
    ticket_.Release();
}

void HomeDialog::onDestroy() { ReleaseQueue(); }

void HomeDialog::Close(std::function<void()> after, bool releaseFirst) {
    if (closing_) return;
    closing_ = true;
    MenuBase::Hide();
    AfterOneFrame([this, after, releaseFirst] {
        // With releaseFirst false the call after the caller's step does the release; with true
        // that later call finds released_ set and does nothing.
        if (releaseFirst) ReleaseQueue();
        if (after) after();
        ReleaseQueue();
        UnloadDialogScene(scene_);
    });
}
