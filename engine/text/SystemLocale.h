#pragma once
// The device's preferred languages, most preferred first: SDL's list (the
// system settings on Android, LANGUAGE/LANG on the desktop), else the
// LC_ALL, LC_MESSAGES and LANG variables. A setting or GAME_LOCALE replaces
// them, so a desktop run and a test can pose as any device.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

struct LocaleTag {
    std::string language;  // lower case ISO 639 ("zh", "pt"); "" when unknown
    std::string script;    // title case ISO 15924 ("Hant"), often ""
    std::string country;   // upper case ISO 3166 ("TW"), often ""
    bool operator==(const LocaleTag&) const = default;
};

class SystemLocale {
public:
    // Reads "zh_TW.UTF-8", "zh-Hant-HK", "pt_BR@euro", "en"; "C" and "POSIX" read as no language.
    static LocaleTag parse(std::string_view text);

    static std::vector<LocaleTag> preferred();
    // The first preferred locale, or an empty tag.
    static LocaleTag primary();

    // Replaces what the system says (nullopt: ask the system again).
    static void setOverride(std::optional<std::string> locale);
};

}  // namespace eng
