#include "game/ui/OverwrapDialogManager.h"

#include "game/ui/DialogManager.h"

bool OverwrapDialogManager::isShowing = false;
std::deque<OverwrapShowActionData> OverwrapDialogManager::callbackList;

namespace {
constexpr const char* kName = "overlay dialog queue";
}

void OverwrapDialogManager::ShowDialog(std::function<void()> open, OverwrapDialogCategory category) {
    if (isShowing) {
        callbackList.push_back({category, std::move(open)});
        return;
    }
    isShowing = true;
    DialogManager::RunOpener(open, kName, &OverwrapDialogManager::HideDialog);
}

void OverwrapDialogManager::ShowDialogFastest(std::function<void()> open, OverwrapDialogCategory category) {
    if (isShowing) {
        callbackList.push_front({category, std::move(open)});
        return;
    }
    isShowing = true;
    DialogManager::RunOpener(open, kName, &OverwrapDialogManager::HideDialog);
}

void OverwrapDialogManager::HideDialog() {
    if (!callbackList.empty()) {
        auto next = std::move(callbackList.front());
        callbackList.pop_front();
        DialogManager::RunOpener(next.action, kName, &OverwrapDialogManager::HideDialog);
        return;
    }
    isShowing = false;
}

void OverwrapDialogManager::ResetAll() {
    callbackList.clear();
    isShowing = false;
}

void OverwrapDialogManager::RemoveAllCallback() { callbackList.clear(); }
