#pragma once
// Resource lookup by path. A path is relative to the content roots and has no
// extension ("Levels/Level_001", "Data/Skin"); each kind of resource tries its
// own extensions. Roots are searched in order (ContentRoots finds them from the
// program's folder: generated content first, then the authored assets); files
// are read through SDL (ContentFile), so APK assets read as folders do. "Not
// found" is an answer (nullopt / nullptr), never a crash.
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace eng {

class Resources {
public:
    // Replaces the search roots (first match wins).
    static void setRoots(std::vector<std::filesystem::path> roots);
    static const std::vector<std::filesystem::path>& roots();

    // The file for `path` with the first of `extensions` that exists under a
    // root ("" means the path as given). Empty when nothing matches.
    static std::filesystem::path resolve(std::string_view path, std::initializer_list<std::string_view> extensions);

    // Text assets: tries "", ".txt", ".json", ".bytes", ".xml".
    static std::optional<std::string> loadText(std::string_view path);
    static bool exists(std::string_view path);

    // Typed, cached assets. A module registers how its type loads from a path
    // (sprites, clips, templates...); load<T> returns the shared cached object
    // or nullptr when the loader answers nothing.
    template <class T>
    using Loader = std::function<std::shared_ptr<T>(std::string_view path)>;

    template <class T>
    static void registerLoader(Loader<T> loader) {
        loaders()[std::type_index(typeid(T))] = [loader](std::string_view p) -> std::shared_ptr<void> {
            return loader(p);
        };
    }

    template <class T>
    static std::shared_ptr<T> load(std::string_view path) {
        return std::static_pointer_cast<T>(loadErased(std::type_index(typeid(T)), path));
    }

    // Drops cached assets nobody else holds.
    static void unloadUnused();
    // Drops every cached asset (tests).
    static void clearCache();

private:
    using ErasedLoader = std::function<std::shared_ptr<void>(std::string_view)>;
    static std::unordered_map<std::type_index, ErasedLoader>& loaders();
    static std::shared_ptr<void> loadErased(std::type_index type, std::string_view path);
};

}  // namespace eng
