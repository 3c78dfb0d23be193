#pragma once
// The developer preview screen's entries for the coming-back features: each
// of their screens, and the data clock moved on by an hour or a day so the
// daily features can be walked through by hand.
//
// Names: MenuDate, PopupDateDetail, EntranceGift, MenuActivity, MenuShop,
// ClockHour, ClockDay.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

class ComebackPreview {
public:
    using Say = std::function<void(std::string)>;

    static const std::vector<std::string>& Names();
    // False for a name that is not one of these.
    static bool Open(std::string_view name, const Say& say);
    // The data clock's local time, "yyyy-MM-dd HH:mm".
    static std::string ClockText();
};
