/*
 * Runs dialog openers one at a time. An opener runs at once if the queue is idle; otherwise it
 * waits in closeCallbackS until HideDialog starts the front one. Open gives each run a fresh
 * ticket, and RunOpener publishes it through Opening() while the opener runs, so work started
 * there can release the queue later.
 */
#include "game/base/DialogManager.h"

#include <exception>
#include <string>

#include "engine/core/Log.h"

bool DialogManager::isShowing = false;
std::deque<ShowActionData> DialogManager::closeCallbackS;
std::uint64_t DialogManager::currentTicket_ = 0;

namespace {
DialogTicket& openingSlot() {
    static DialogTicket t;
    return t;
}
}  // namespace

std::uint64_t DialogManager::NextTicketId() {
    // Ids start at 1, so 0 in currentTicket_ means no dialog.
    static std::uint64_t last = 0;
    return ++last;
}

DialogTicket DialogManager::Opening() { return openingSlot(); }

void DialogManager::RunOpener(const std::function<void()>& open, const char* queueName, DialogTicket ticket) {
    if (!open) {  // nothing to show: the queue must not wait for it
        ticket.Release();
        return;
    }
    DialogTicket outer = openingSlot();  // an opener may open another queue's dialog
    openingSlot() = ticket;
    try {
        open();
    } catch (const std::exception& e) {
        // Restored before Release(), which may run the next queued opener from inside this call.
        openingSlot() = outer;
        eng::Log::error(std::string(queueName) + ": a dialog failed to open: " + e.what());
        ticket.Release();
        return;
    }
    openingSlot() = outer;
}

void DialogManager::Open(const std::function<void()>& open) {
    // Set before the opener runs, so a release during the opener already matches.
    currentTicket_ = NextTicketId();
    RunOpener(open, "dialog queue", {&DialogManager::ReleaseTicket, currentTicket_});
}

void DialogManager::ReleaseTicket(std::uint64_t id) {
    // If dialog 4 has closed and 5 is showing, a late release of 4 does nothing.
    if (isShowing && id == currentTicket_) HideDialog();
}

void DialogManager::ShowDialog(std::function<void()> open) {
    if (isShowing) {
        closeCallbackS.push_back({std::move(open)});
        return;
    }
    isShowing = true;
    Open(open);
}

void DialogManager::ShowDialogFastest(std::function<void()> open) {
    if (isShowing) {
        closeCallbackS.push_front({std::move(open)});
        return;
    }
    isShowing = true;
    Open(open);
}

void DialogManager::HideDialog() {
    if (!closeCallbackS.empty()) {
        // Taken off the queue before it runs, because the opener may itself change the queue.
        auto next = std::move(closeCallbackS.front());
        closeCallbackS.pop_front();
        Open(next.action);  // the queue stays busy
        return;
    }
    isShowing = false;
    currentTicket_ = 0;
}

void DialogManager::ResetAll() {
    closeCallbackS.clear();
    isShowing = false;
    currentTicket_ = 0;
}

void DialogManager::RemoveAllCallback() { closeCallbackS.clear(); }
