#pragma once
// How a skin is obtained; a skin row's `value` is the number that goes with it.
#include <string_view>

enum class ObtainType : int {
    Default = 0,      // owned from the start, or not obtainable otherwise
    Date = 1,         // value: daily logins needed
    Level = 2,        // value: the level whose clearing grants it
    HighScore_n = 3,  // value: survival high score needed
    GiftBox = 4,
    Shop = 5,
    DailyGift = 6,
    ActivityLevel = 7,  // value: levels cleared during the activity
    ActivityCoin = 8,   // value: price in coins
    ActivityRv = 9,     // value: rewarded videos watched during the activity
    NotAvailable = 99,
};

struct ObtainTypeExtensions {
    static bool IsActivity(ObtainType type) {
        return type == ObtainType::ActivityLevel || type == ObtainType::ActivityCoin || type == ObtainType::ActivityRv;
    }
    // The member's name ("HighScore_n"); empty for values outside the enumeration.
    static std::string_view Name(ObtainType type);
};
