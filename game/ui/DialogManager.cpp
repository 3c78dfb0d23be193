#include "game/ui/DialogManager.h"

#include <exception>
#include <string>

#include "engine/core/Log.h"

bool DialogManager::isShowing = false;
std::deque<ShowActionData> DialogManager::closeCallbackS;

void DialogManager::RunOpener(const std::function<void()>& open, const char* queueName, void (*hide)()) {
    if (!open) return;
    try {
        open();
    } catch (const std::exception& e) {
        eng::Log::error(std::string(queueName) + ": a dialog failed to open: " + e.what());
        hide();
    }
}

void DialogManager::ShowDialog(std::function<void()> open) {
    if (isShowing) {
        closeCallbackS.push_back({std::move(open)});
        return;
    }
    isShowing = true;
    RunOpener(open, "dialog queue", &DialogManager::HideDialog);
}

void DialogManager::ShowDialogFastest(std::function<void()> open) {
    if (isShowing) {
        closeCallbackS.push_front({std::move(open)});
        return;
    }
    isShowing = true;
    RunOpener(open, "dialog queue", &DialogManager::HideDialog);
}

void DialogManager::HideDialog() {
    if (!closeCallbackS.empty()) {
        auto next = std::move(closeCallbackS.front());
        closeCallbackS.pop_front();
        RunOpener(next.action, "dialog queue", &DialogManager::HideDialog); // the queue stays busy
        return;
    }
    isShowing = false;
}

void DialogManager::ResetAll() {
    closeCallbackS.clear();
    isShowing = false;
}

void DialogManager::RemoveAllCallback() { closeCallbackS.clear(); }
