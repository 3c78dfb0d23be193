/*
 * Runs a second line of dialog openers, with its own busy flag, waiting list and current ticket.
 * An opener runs at once when this queue is idle and otherwise waits for HideDialog, which starts
 * the front one. Ticket ids and the running of openers come from DialogManager, so Opening()
 * serves both queues.
 */
#include "game/base/OverwrapDialogManager.h"

#include "game/base/DialogManager.h"

bool OverwrapDialogManager::isShowing = false;
std::deque<OverwrapShowActionData> OverwrapDialogManager::callbackList;
std::uint64_t OverwrapDialogManager::currentTicket_ = 0;

void OverwrapDialogManager::Open(const std::function<void()>& open) {
    // Ids come from the shared counter, so the two queues do not hand out the same one.
    currentTicket_ = DialogManager::NextTicketId();
    DialogManager::RunOpener(open, "overlay dialog queue", {&OverwrapDialogManager::ReleaseTicket, currentTicket_});
}

void OverwrapDialogManager::ReleaseTicket(std::uint64_t id) {
    if (isShowing && id == currentTicket_) HideDialog();
}

void OverwrapDialogManager::ShowDialog(std::function<void()> open, OverwrapDialogCategory category) {
    if (isShowing) {
        callbackList.push_back({category, std::move(open)});
        return;
    }
    isShowing = true;
    Open(open);
}

void OverwrapDialogManager::ShowDialogFastest(std::function<void()> open, OverwrapDialogCategory category) {
    if (isShowing) {
        callbackList.push_front({category, std::move(open)});
        return;
    }
    isShowing = true;
    Open(open);
}

void OverwrapDialogManager::HideDialog() {
    if (!callbackList.empty()) {
        auto next = std::move(callbackList.front());
        callbackList.pop_front();
        Open(next.action);
        return;
    }
    // From here a late release of the closed dialog does nothing, and the next ShowDialog opens at
    // once.
    isShowing = false;
    currentTicket_ = 0;
}

void OverwrapDialogManager::ResetAll() {
    callbackList.clear();
    isShowing = false;
    currentTicket_ = 0;
}

void OverwrapDialogManager::RemoveAllCallback() { callbackList.clear(); }
