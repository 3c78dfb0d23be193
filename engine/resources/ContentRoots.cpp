#include "engine/resources/ContentRoots.h"

#include <SDL.h>

#include <cstdlib>

namespace eng {
namespace {

bool isDir(const std::filesystem::path& p) {
    std::error_code ec;
    return std::filesystem::is_directory(p, ec);
}

// The build tree's content, compiled in for developers running from it.
std::vector<std::filesystem::path> buildTree() {
#if defined(ENGINE_DEFAULT_GENERATED_DIR) && defined(ENGINE_DEFAULT_ASSETS_DIR)
    return {ENGINE_DEFAULT_GENERATED_DIR, ENGINE_DEFAULT_ASSETS_DIR};
#else
    return {};
#endif
}

}  // namespace

std::vector<std::filesystem::path> ContentRoots::find(const std::filesystem::path& base) {
    std::vector<std::filesystem::path> roots;
    if (const char* env = std::getenv("GAME_ASSETS_DIR"); env && *env) roots.emplace_back(env);
    bool own = false;
    if (!base.empty()) {
        for (auto p : {base / ".." / "share" / "hushrun" / "assets", base / "assets"}) {
            if (!isDir(p)) continue;
            roots.push_back(p.lexically_normal());
            own = true;
        }
    }
    // The build tree's content serves only a program that has none of its own.
    if (!own) {
        for (const auto& p : buildTree()) {
            if (isDir(p)) roots.push_back(p);
        }
    }
    return roots;
}

std::vector<std::filesystem::path> ContentRoots::defaults() {
#ifdef __ANDROID__
    return {std::filesystem::path()};
#else
    std::filesystem::path base;
    if (char* b = SDL_GetBasePath()) {
        base = b;
        SDL_free(b);
    }
    return find(base);
#endif
}

}  // namespace eng
