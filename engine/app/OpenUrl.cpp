/*
 * Filters an address through isWebUrl(), then gives it to the installed opener or, when none is
 * set, to SDL.
 */
#include "engine/app/OpenUrl.h"

#include <SDL.h>

#include <cctype>

namespace eng {
namespace {
UrlOpener& opener() {
    static UrlOpener o;
    return o;
}
bool startsWithNoCase(const std::string& s, const char* prefix) {
    // Only `s` is lowered, so `prefix` must be given in lower case.
    for (size_t i = 0; prefix[i]; ++i) {
        if (i >= s.size() || std::tolower(static_cast<unsigned char>(s[i])) != prefix[i]) return false;
    }
    return true;
}
}  // namespace

bool isWebUrl(const std::string& url) {
    const size_t head = startsWithNoCase(url, "https://") ? 8 : startsWithNoCase(url, "http://") ? 7 : 0;
    if (head == 0 || url.size() == head) return false;
    for (unsigned char c : url) {
        if (c <= 0x20 || c == 0x7f) return false;  // no spaces or control characters
    }
    return true;
}

bool openUrl(const std::string& url) {
    if (!isWebUrl(url)) return false;
    if (opener()) return opener()(url);
    return SDL_OpenURL(url.c_str()) == 0;
}

void setUrlOpener(UrlOpener o) { opener() = std::move(o); }

}  // namespace eng
