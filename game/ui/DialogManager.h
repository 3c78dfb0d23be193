#pragma once
// Lets one dialog open at a time: openers wait in a queue until the dialog on
// screen reports that it has closed (HideDialog).
#include <deque>
#include <functional>

struct ShowActionData {
    std::function<void()> action;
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

    // Runs an opener; one that throws is reported and the queue moves on, so a
    // broken dialog never leaves the queue busy for good.
    static void RunOpener(const std::function<void()>& open, const char* queueName, void (*hide)());
};
