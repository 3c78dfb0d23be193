/*
 * Looks up interface texts by key in per-language tables and falls back to English, then to the
 * key itself. Every lookup goes through table(), which reads and flattens a language's JSON the
 * first time it is asked for and keeps the result. The current language, the tables and a version
 * number live in one shared state; changing the language, adding terms or reloading raises the
 * version, which is how holders of translated text learn to refresh.
 */
#include "engine/text/Localization.h"

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"

namespace eng {
namespace {

using Table = std::map<std::string, std::string, std::less<>>;

struct State {
    std::string current = Localization::kFallbackLanguage;
    std::map<std::string, Table, std::less<>> tables;
    uint32_t version = 1;
};

State& state() {
    static State s;
    return s;
}

// Walks nested objects depth first, passing the joined key down as the prefix; at the top level
// the prefix is empty, so keys get no leading '/'. Numbers, arrays, booleans and nulls are skipped
// with a warning, and the other terms still load.
void flatten(const nlohmann::json& node, const std::string& prefix, Table& out, const std::string& file) {
    for (auto it = node.begin(); it != node.end(); ++it) {
        std::string key = prefix.empty() ? it.key() : prefix + "/" + it.key();
        if (it->is_object())
            flatten(*it, key, out, file);
        else if (it->is_string())
            out[key] = it->get<std::string>();
        else
            Log::warn("localization: " + file + ": term '" + key + "' is not text; skipped");
    }
}

Table& table(std::string_view language) {
    auto& s = state();
    if (auto it = s.tables.find(language); it != s.tables.end()) return it->second;
    Table t;
    std::string path = Localization::tablePath(language);
    if (auto text = Resources::loadText(path)) {
        // The last argument turns off exceptions: malformed text gives a discarded value, which is
        // not an object and so takes the same warning path as a valid file of another shape.
        auto json = nlohmann::json::parse(*text, nullptr, false);
        if (json.is_object())
            flatten(json, "", t, path);
        else
            Log::warn("localization: " + path + " is not a JSON object of terms; the language shows English");
    } else {
        Log::warnOnce("loc-missing:" + path, "localization: no term table " + path + "; the language shows English");
    }
    // An empty table is stored too, so a missing or bad file is not read again on each lookup. Map
    // nodes stay put when other languages are added, so the returned reference holds until reload
    // clears the map.
    return s.tables.emplace(std::string(language), std::move(t)).first->second;
}

}  // namespace

void Localization::setCurrentLanguage(std::string_view name) {
    auto& s = state();
    if (s.current == name) return;
    s.current.assign(name);
    ++s.version;
}

const std::string& Localization::currentLanguage() { return state().current; }

std::optional<std::string> Localization::find(std::string_view key, std::string_view language) {
    const Table& t = table(language);
    auto it = t.find(key);
    if (it == t.end() || it->second.empty()) return std::nullopt;
    return it->second;
}

std::string Localization::translate(std::string_view key) {
    const std::string& lang = currentLanguage();
    if (auto s = find(key, lang)) return *s;
    if (lang != kFallbackLanguage) {
        if (auto s = find(key, kFallbackLanguage)) {
            // The log key is the language, not the term, so a half-translated language gives one
            // line rather than one per missing term.
            Log::warnOnce("loc-fallback:" + lang, "localization: " + lang + " lacks '" + std::string(key) +
                                                      "' (and maybe more); English shown");
            return *s;
        }
    }
    Log::warnOnce("loc-term:" + std::string(key), "localization: no term '" + std::string(key) + "'");
    return std::string(key);
}

bool Localization::has(std::string_view key) {
    return find(key, currentLanguage()).has_value() || find(key, kFallbackLanguage).has_value();
}

std::vector<std::string> Localization::keys(std::string_view language) {
    std::vector<std::string> out;
    // Includes terms whose text is empty, although find treats those as absent.
    for (const auto& [k, v] : table(language)) out.push_back(k);
    return out;
}

uint32_t Localization::version() { return state().version; }

void Localization::addTerms(std::string_view language, const std::map<std::string, std::string>& terms) {
    // Loads the language's own file first, so the given terms win over it. They exist in memory
    // only and are gone after reload.
    Table& t = table(language);
    for (const auto& [k, v] : terms) t[k] = v;
    ++state().version;
}

void Localization::reload() {
    state().tables.clear();
    ++state().version;
}

}  // namespace eng
