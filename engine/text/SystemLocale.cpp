/*
 * Builds an ordered list of language tags from the first source that answers: the override,
 * GAME_LOCALE, SDL's list, then the POSIX variables. Each source's text passes through parse,
 * which gives an empty language for anything it cannot use, and such tags are left out of the
 * list. Nothing is cached, so each call to preferred or primary asks again and sees a changed
 * override at once.
 */
#include "engine/text/SystemLocale.h"

#include <SDL.h>

#include <cctype>
#include <cstdlib>

namespace eng {
namespace {

std::optional<std::string>& overrideValue() {
    static std::optional<std::string> v;
    return v;
}

std::string lower(std::string_view s) {
    std::string o(s);
    // The cast is needed because tolower is undefined for negative values, which a plain char can
    // hold for non-ASCII bytes.
    for (char& c : o) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return o;
}
std::string upper(std::string_view s) {
    std::string o(s);
    for (char& c : o) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return o;
}

void addList(std::vector<LocaleTag>& out, std::string_view list) {
    // LANGUAGE holds several, separated by ':'.
    while (!list.empty()) {
        size_t sep = list.find(':');
        LocaleTag t = SystemLocale::parse(list.substr(0, sep));
        if (!t.language.empty()) out.push_back(t);
        // Without this exit npos + 1 would wrap to 0 and the last entry would be added forever.
        if (sep == std::string_view::npos) break;
        list.remove_prefix(sep + 1);
    }
}

}  // namespace

LocaleTag SystemLocale::parse(std::string_view text) {
    // Drop the encoding and modifier: "pt_BR.UTF-8@euro".
    if (size_t cut = text.find_first_of(".@"); cut != std::string_view::npos) text = text.substr(0, cut);
    LocaleTag tag;
    std::vector<std::string_view> parts;
    while (!text.empty()) {
        size_t sep = text.find_first_of("_-");
        parts.push_back(text.substr(0, sep));
        if (sep == std::string_view::npos) break;
        text.remove_prefix(sep + 1);
    }
    if (parts.empty() || parts[0].empty()) return tag;
    std::string lang = lower(parts[0]);
    // Tested after the encoding is cut off, so "C.UTF-8" also reads as no language.
    if (lang == "c" || lang == "posix") return tag;
    for (char c : lang) {
        if (c < 'a' || c > 'z') return tag;
    }
    tag.language = lang;
    for (size_t i = 1; i < parts.size(); ++i) {
        std::string_view p = parts[i];
        // Parts are told apart by length and order: "zh-Hant-HK" gives script "Hant" and country
        // "HK". A four-letter part after the country is not taken as a script, and parts of other
        // lengths are ignored.
        if (p.size() == 4 && tag.script.empty() && tag.country.empty()) {
            tag.script = lower(p);
            tag.script[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(tag.script[0])));
        } else if ((p.size() == 2 || p.size() == 3) && tag.country.empty()) {
            tag.country = upper(p);
        }
    }
    return tag;
}

std::vector<LocaleTag> SystemLocale::preferred() {
    std::vector<LocaleTag> out;
    // An override, like GAME_LOCALE below, is final: if none of it parses, the list is empty and
    // the system is not asked.
    if (overrideValue()) {
        addList(out, *overrideValue());
        return out;
    }
    if (const char* env = std::getenv("GAME_LOCALE"); env && *env) {
        addList(out, env);
        return out;
    }
    if (SDL_Locale* list = SDL_GetPreferredLocales()) {
        // SDL ends the array with an entry whose language is null, and the whole list is released
        // by one SDL_free.
        for (SDL_Locale* l = list; l->language; ++l) {
            LocaleTag t = parse(l->language);
            if (t.language.empty()) continue;
            // SDL gives the country separately; it is used only when the language text did not
            // already contain one.
            if (l->country && t.country.empty()) t.country = upper(l->country);
            out.push_back(t);
        }
        SDL_free(list);
    }
    if (!out.empty()) return out;
    for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        if (const char* v = std::getenv(var); v && *v) {
            addList(out, v);
            // Stops at the first variable that yields a language, not the first that is set: with
            // LC_ALL=C and LANG=pt_BR.UTF-8, the result is pt with country BR.
            if (!out.empty()) break;
        }
    }
    return out;
}

LocaleTag SystemLocale::primary() {
    auto all = preferred();
    return all.empty() ? LocaleTag{} : all.front();
}

void SystemLocale::setOverride(std::optional<std::string> locale) { overrideValue() = std::move(locale); }

}  // namespace eng
