#include "engine/resources/ContentFile.h"

#include <SDL.h>

namespace eng {

SDL_RWops* ContentFile::open(const std::filesystem::path& file) {
    // A folder opens as a file under glibc's fopen: only regular files, where there is a file system.
    if (file.is_absolute()) {
        std::error_code ec;
        if (!std::filesystem::is_regular_file(file, ec)) return nullptr;
    }
    return SDL_RWFromFile(file.string().c_str(), "rb");
}

std::optional<std::string> ContentFile::read(const std::filesystem::path& file) {
    SDL_RWops* rw = open(file);
    if (!rw) return std::nullopt;
    std::optional<std::string> out;
    Sint64 size = SDL_RWsize(rw);
    if (size >= 0 && static_cast<uint64_t>(size) <= kMaxBytes) {
        std::string bytes(static_cast<size_t>(size), '\0');
        size_t got = size > 0 ? SDL_RWread(rw, bytes.data(), 1, bytes.size()) : 0;
        if (got == bytes.size()) out = std::move(bytes);
    }
    SDL_RWclose(rw);
    return out;
}

bool ContentFile::exists(const std::filesystem::path& file) {
    std::error_code ec;
    if (std::filesystem::is_regular_file(file, ec)) return true;
#ifdef __ANDROID__
    // Packed assets have no file system entry: ask SDL, which looks in the APK.
    if (!file.is_absolute()) {
        if (SDL_RWops* rw = SDL_RWFromFile(file.string().c_str(), "rb")) {
            SDL_RWclose(rw);
            return true;
        }
    }
#endif
    return false;
}

}  // namespace eng
