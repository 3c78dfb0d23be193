#include "game/ui/LanguageType.h"

namespace {
constexpr std::string_view kNames[LanguageTypeExtensions::Count] = {
    "English", "ChineseTraditional", "Vietnamese", "Thai",   "Japanese", "Turkish", "Russian",
    "Tagalog", "Indonesian",         "Brazil",     "Korean", "Arabic",
};
}  // namespace

std::string_view LanguageTypeExtensions::Name(LanguageType type) {
    int i = static_cast<int>(type);
    return i >= 0 && i < Count ? kNames[i] : std::string_view();
}

std::optional<LanguageType> LanguageTypeExtensions::FromName(std::string_view name) {
    for (int i = 0; i < Count; ++i) {
        if (kNames[i] == name) return static_cast<LanguageType>(i);
    }
    return std::nullopt;
}

std::optional<LanguageType> LanguageTypeExtensions::FromIndex(int i) {
    if (i < 0 || i >= Count) return std::nullopt;
    return static_cast<LanguageType>(i);
}
