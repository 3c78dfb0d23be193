#pragma once
// Whole-file writes that never leave a half-written file behind: the bytes go
// to a temporary file beside the target, are flushed, and the temporary file
// is renamed over the target (atomic on POSIX file systems).
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace eng {

struct AtomicFile {
    // durable = also fsync the file and its folder (slower; survives power loss,
    // not only a killed process).
    static bool write(const std::filesystem::path& target, std::string_view bytes, bool durable = false);
    static std::optional<std::string> read(const std::filesystem::path& file);
};

} // namespace eng
