/*
 * Maps extensionless paths to files under an ordered list of roots, and keeps typed assets in a
 * process-wide cache. load<T>() goes through loadErased(), which checks the cache, then calls the
 * loader registered for the type and stores what it returns. Roots, cache and loaders are
 * function-local statics, created on first use.
 */
#include "engine/resources/Resources.h"

#include <map>

#include "engine/resources/ContentFile.h"
#include "engine/resources/ContentRoots.h"

namespace eng {
namespace {

std::vector<std::filesystem::path>& rootList() {
    static std::vector<std::filesystem::path> r = ContentRoots::defaults();
    return r;
}

// The type is part of the key, so one path can be cached as several kinds of asset.
struct CacheKey {
    std::type_index type;
    std::string path;
    bool operator<(const CacheKey& o) const { return type != o.type ? type < o.type : path < o.path; }
};

std::map<CacheKey, std::shared_ptr<void>>& cache() {
    static std::map<CacheKey, std::shared_ptr<void>> c;
    return c;
}

bool safeRelative(std::string_view path) {
    // Resource paths come from data files: keep them inside the roots.
    if (path.empty() || path.front() == '/' || path.front() == '\\') return false;
    std::filesystem::path p{std::string(path)};
    // Compares whole path parts: "a/../b" is refused, while "a..b" passes.
    for (const auto& part : p) {
        if (part == "..") return false;
    }
    return true;
}

}  // namespace

void Resources::setRoots(std::vector<std::filesystem::path> roots) {
    rootList() = std::move(roots);
    // Cached assets may have come from the old roots.
    clearCache();
}

const std::vector<std::filesystem::path>& Resources::roots() { return rootList(); }

std::filesystem::path Resources::resolve(std::string_view path, std::initializer_list<std::string_view> extensions) {
    if (!safeRelative(path)) return {};
    // Roots form the outer loop, so an earlier root wins with any of the extensions over a later
    // root.
    for (const auto& root : rootList()) {
        for (auto ext : extensions) {
            std::filesystem::path candidate = root / (std::string(path) + std::string(ext));
            if (ContentFile::exists(candidate)) return candidate;
        }
    }
    return {};
}

std::optional<std::string> Resources::loadText(std::string_view path) {
    auto file = resolve(path, {"", ".txt", ".json", ".bytes", ".xml"});
    if (file.empty()) return std::nullopt;
    return ContentFile::read(file);
}

bool Resources::exists(std::string_view path) {
    return !resolve(path, {"", ".txt", ".json", ".bytes", ".xml", ".png", ".svg", ".wav", ".ogg"}).empty();
}

std::unordered_map<std::type_index, Resources::ErasedLoader>& Resources::loaders() {
    static std::unordered_map<std::type_index, ErasedLoader> l;
    return l;
}

std::shared_ptr<void> Resources::loadErased(std::type_index type, std::string_view path) {
    CacheKey key{type, std::string(path)};
    auto& c = cache();
    if (auto it = c.find(key); it != c.end()) return it->second;
    auto lit = loaders().find(type);
    if (lit == loaders().end()) return nullptr;
    auto obj = lit->second(path);
    // A null answer is not cached, so the next request runs the loader again.
    if (obj) c.emplace(std::move(key), obj);
    return obj;
}

void Resources::unloadUnused() {
    auto& c = cache();
    for (auto it = c.begin(); it != c.end();) {
        // A count of 1 means that only the cache holds the asset. One that is held by another
        // cached asset erased later in this pass survives until the next call.
        if (it->second.use_count() == 1)
            it = c.erase(it);
        else
            ++it;
    }
}

void Resources::clearCache() { cache().clear(); }

}  // namespace eng
