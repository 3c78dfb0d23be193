#pragma once
// Lets one dialog open at a time: openers wait in a queue until the dialog on
// screen reports that it has closed (HideDialog).
#include <cstdint>
#include <deque>
#include <functional>

struct ShowActionData {
    std::function<void()> action;
};

// One opened dialog's hold on its queue. A failure noticed late (a scene load
// that fails frames after its opener ran) releases the queue only while that
// same dialog still holds it, never the dialog that came after it.
struct DialogTicket {
    void (*release)(std::uint64_t id) = nullptr;
    std::uint64_t id = 0;
    explicit operator bool() const { return release != nullptr; }
    void Release() const {
        if (release) release(id);
    }
};

class DialogManager {
public:
    static bool isShowing;
    static std::deque<ShowActionData> closeCallbackS;

    static void ShowDialog(std::function<void()> open);
    // As ShowDialog, but a queued opener goes ahead of the others.
    static void ShowDialogFastest(std::function<void()> open);
    static void HideDialog();
    static void ResetAll();
    // Drops every waiting opener; a dialog already showing stays.
    static void RemoveAllCallback();
    static bool ExistsDialog() { return !closeCallbackS.empty(); }

    // The dialog whose opener (of either queue) is running right now; empty
    // outside openers. Whatever the opener starts can let go of the queue with it.
    static DialogTicket Opening();
    // Moves the queue on if the dialog of that ticket is still the one shown.
    static void ReleaseTicket(std::uint64_t id);

    // Runs an opener as `ticket`'s dialog; one that throws is reported and
    // the queue moves on, so a broken dialog never leaves the queue busy for good.
    static void RunOpener(const std::function<void()>& open, const char* queueName, DialogTicket ticket);
    static std::uint64_t NextTicketId();

private:
    static void Open(const std::function<void()>& open);
    static std::uint64_t currentTicket_;
};
