#pragma once
// The game's UI languages. A member's name is also the language's name in the
// localization service (and its term table, "Localization/<name>").
#include <cstdint>
#include <optional>
#include <string_view>

enum class LanguageType : int32_t {
    English = 0,
    ChineseTraditional = 1,
    Vietnamese = 2,
    Thai = 3,
    Japanese = 4,
    Turkish = 5,
    Russian = 6,
    Tagalog = 7,
    Indonesian = 8,
    Brazil = 9,
    Korean = 10,
    Arabic = 11,
};

struct LanguageTypeExtensions {
    static constexpr int Count = 12;
    // The member's name; empty for values outside the enumeration.
    static std::string_view Name(LanguageType type);
    static std::optional<LanguageType> FromName(std::string_view name);
    // The member with value i, when there is one.
    static std::optional<LanguageType> FromIndex(int i);
};
