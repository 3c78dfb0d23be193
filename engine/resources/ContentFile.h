#pragma once
// Whole-file reads of content through SDL's file abstraction, so the same code
// reads a folder on the desktop and the assets packed in an APK (where content
// paths are relative and no file system path exists).
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>

struct SDL_RWops;

namespace eng {

class ContentFile {
public:
    // Largest content file read whole; anything bigger is a broken file.
    static constexpr size_t kMaxBytes = size_t(64) << 20;

    // The bytes of `file`; nullopt when it cannot be opened or read whole.
    static std::optional<std::string> read(const std::filesystem::path& file);
    // `file` opened for reading in pieces (the caller closes it); nullptr when
    // it is not a readable file.
    static SDL_RWops* open(const std::filesystem::path& file);
    // A regular file on disk, or a packed asset where content is packed.
    static bool exists(const std::filesystem::path& file);
};

}  // namespace eng
