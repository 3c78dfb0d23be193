#include "game/ui/DialogManager.h"

bool DialogManager::isShowing = false;
std::deque<ShowActionData> DialogManager::closeCallbackS;

namespace {
void run(const std::function<void()>& f) {
    if (f) f();
}
} // namespace

void DialogManager::ShowDialog(std::function<void()> open) {
    if (isShowing) {
        closeCallbackS.push_back({std::move(open)});
        return;
    }
    isShowing = true;
    run(open);
}

void DialogManager::ShowDialogFastest(std::function<void()> open) {
    if (isShowing) {
        closeCallbackS.push_front({std::move(open)});
        return;
    }
    isShowing = true;
    run(open);
}

void DialogManager::HideDialog() {
    if (!closeCallbackS.empty()) {
        auto next = std::move(closeCallbackS.front());
        closeCallbackS.pop_front();
        run(next.action); // the queue stays busy with the next dialog
        return;
    }
    isShowing = false;
}

void DialogManager::ResetAll() {
    closeCallbackS.clear();
    isShowing = false;
}

void DialogManager::RemoveAllCallback() { closeCallbackS.clear(); }
