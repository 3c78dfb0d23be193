/*
 * Answers from fixed tables what a skin box's origin means for its name, title and buttons.
 */
#include "game/economy/EuOpenBoxType.h"

#include <array>

namespace {
// Indexed by the enum's value, so the order here must follow EuOpenBoxType.
constexpr std::array<std::string_view, 9> kNames{
    "level",       "survival",    "skinMenuClickIcon", "skinPanelConditions", "date_NewDay", "date_Click",
    "daily_Click", "unopenedBox", "activity",
};
}  // namespace

std::string_view EuOpenBoxTypeExtensions::Name(EuOpenBoxType type) {
    // A negative value turns into a huge index and so also ends in the empty name.
    auto i = static_cast<size_t>(type);
    return i < kNames.size() ? kNames[i] : std::string_view{};
}

std::string_view EuOpenBoxTypeExtensions::TitleKey(EuOpenBoxType type) {
    switch (type) {
        case EuOpenBoxType::date_NewDay:
        case EuOpenBoxType::date_Click:
            return "getSkinTitleShow_DateLogin";
        case EuOpenBoxType::unopenedBox:
            return "getSkinTitleShow_UnopenedBox";
        case EuOpenBoxType::activity:
            return "getSkinTitleShow_Activity";
        default:
            return "getSkinTitleShow";
    }
}

// date_Click shares its title with date_NewDay but has no buttons; a new origin gets none until it
// is listed here.
bool EuOpenBoxTypeExtensions::HasButtons(EuOpenBoxType type) {
    switch (type) {
        case EuOpenBoxType::level:
        case EuOpenBoxType::survival:
        case EuOpenBoxType::skinPanelConditions:
        case EuOpenBoxType::date_NewDay:
        case EuOpenBoxType::unopenedBox:
            return true;
        default:
            return false;
    }
}
