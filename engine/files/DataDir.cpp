#include "engine/files/DataDir.h"

#include <SDL.h>

#include <cstdlib>
#include <optional>

namespace eng {
namespace {

std::optional<std::filesystem::path>& current() {
    static std::optional<std::filesystem::path> p;
    return p;
}

std::filesystem::path platformDefault() {
    if (const char* env = std::getenv("GAME_DATA_DIR"); env && *env) return env;
    if (char* pref = SDL_GetPrefPath("HushStudio", "HushRun")) {
        std::filesystem::path p(pref);
        SDL_free(pref);
        return p;
    }
    return std::filesystem::temp_directory_path() / "hushrun";
}

} // namespace

const std::filesystem::path& DataDir::path() {
    auto& p = current();
    if (!p) {
        p = platformDefault();
        std::error_code ec;
        std::filesystem::create_directories(*p, ec);
    }
    return *p;
}

void DataDir::setPath(const std::filesystem::path& p) {
    std::error_code ec;
    std::filesystem::create_directories(p, ec);
    current() = p;
}

} // namespace eng
