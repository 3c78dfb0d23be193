#pragma once
// The term store: one table per language, a current language, translation by
// key. Tables are UTF-8 JSON resources "Localization/<Language>" holding
// "key": "text" pairs; nested objects are read as key paths, so
// {"UI": {"homeLevel": "Level {0}"}} defines "UI/homeLevel". Tables load on
// first use.
//
// A term that is missing (or empty) in the current language shows its English
// text instead of nothing; a term that English lacks too shows the key itself,
// so the gap is visible on screen, and is logged once.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

class Localization {
public:
    static constexpr const char* kFallbackLanguage = "English";

    static void setCurrentLanguage(std::string_view name);
    static const std::string& currentLanguage();

    // The text of `key` in the current language, with the fallbacks above.
    static std::string translate(std::string_view key);
    // The text of `key` in `language` only; nullopt when absent or empty.
    static std::optional<std::string> find(std::string_view key, std::string_view language);
    // Whether the current language or English has the term.
    static bool has(std::string_view key);
    // Every key of a language's table, sorted.
    static std::vector<std::string> keys(std::string_view language);

    // Moves on whenever the language or a table changes, so texts that show a
    // term can refresh themselves cheaply.
    static uint32_t version();

    // Adds or replaces terms of a language (tools and tests).
    static void addTerms(std::string_view language, const std::map<std::string, std::string>& terms);
    // Forgets every loaded table; they load again on use.
    static void reload();

    static std::string tablePath(std::string_view language) { return "Localization/" + std::string(language); }
};

}  // namespace eng
