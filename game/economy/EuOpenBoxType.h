#pragma once
// Where a skin box was opened from. It decides the box's title and whether
// the box offers its two buttons (see EuOpenBoxTypeHasButtons).
#include <cstdint>
#include <string_view>

enum class EuOpenBoxType : int32_t {
    level = 0,
    survival = 1,
    skinMenuClickIcon = 2,
    skinPanelConditions = 3,
    date_NewDay = 4,
    date_Click = 5,
    daily_Click = 6,
    unopenedBox = 7,
    activity = 8,
};

struct EuOpenBoxTypeExtensions {
    // The member's name; empty outside the enumeration.
    static std::string_view Name(EuOpenBoxType type);
    // The word-list key of the box's first title.
    static std::string_view TitleKey(EuOpenBoxType type);
    // Whether boxes from there offer claim and decline (the others only reveal).
    static bool HasButtons(EuOpenBoxType type);
};
