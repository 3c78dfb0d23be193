#pragma once
// A second dialog queue, independent of DialogManager's, for skin boxes: a
// box may open above an ordinary dialog while boxes wait for each other.
#include <cstdint>
#include <deque>
#include <functional>

enum class OverwrapDialogCategory : int { Other = 0 };

struct OverwrapShowActionData {
    OverwrapDialogCategory category = OverwrapDialogCategory::Other;
    std::function<void()> action;
};

class OverwrapDialogManager {
public:
    static bool isShowing;
    static std::deque<OverwrapShowActionData> callbackList;

    static void ShowDialog(std::function<void()> open, OverwrapDialogCategory category);
    static void ShowDialogFastest(std::function<void()> open, OverwrapDialogCategory category);
    static void HideDialog();
    static void ResetAll();
    static void RemoveAllCallback();
    static bool ExistsDialog() { return !callbackList.empty(); }
    // As DialogManager::ReleaseTicket, for this queue.
    static void ReleaseTicket(std::uint64_t id);

private:
    static void Open(const std::function<void()>& open);
    static std::uint64_t currentTicket_;
};
