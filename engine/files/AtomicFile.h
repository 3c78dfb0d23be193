#pragma once
// Whole-file writes that never leave a half-written file behind: the bytes go
// to a temporary file beside the target, are flushed, and the temporary file
// is renamed over the target (atomic on POSIX file systems).
//
// Reads open regular files only: a FIFO, a device, a folder or a symbolic link
// in place of a file is refused without blocking, and so is a file above the
// caller's size cap (checked before anything is read). Writes never follow a
// link: the temporary file is created fresh, and the rename replaces a link
// in the target's place instead of writing to where it points.
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace eng {

struct AtomicFile {
    static constexpr size_t kDefaultMaxBytes = size_t(64) << 20;

    enum class ReadStatus { Ok, Missing, NotRegular, TooLarge, Failed };
    struct ReadResult {
        ReadStatus status = ReadStatus::Failed;
        std::string bytes;
        // For a person: the file and why ("... is a FIFO, not a regular file").
        std::string error;
        explicit operator bool() const { return status == ReadStatus::Ok; }
    };

    // durable = also fsync the file and its folder (slower; survives power loss,
    // not only a killed process). `error` receives the file and the system's reason.
    static bool write(const std::filesystem::path& target, std::string_view bytes, bool durable = false,
                      std::string* error = nullptr);
    static ReadResult readRegular(const std::filesystem::path& file, size_t maxBytes = kDefaultMaxBytes);
    // readRegular's bytes, or nullopt for any failure.
    static std::optional<std::string> read(const std::filesystem::path& file, size_t maxBytes = kDefaultMaxBytes);

    // What stands at `path` without following a link, for messages: "a folder",
    // "a FIFO", "a symbolic link", ... ; "" for a regular file or nothing.
    static std::string describeSpecial(const std::filesystem::path& path);

    // Temporary files of write() are named <target>.tmp<pid>_<n>. Removes every
    // such file in `dir`; only safe while this process is the folder's one
    // writer (DataDirLock). Returns how many were removed.
    static int sweepTemporaries(const std::filesystem::path& dir);
    static bool isTemporaryName(std::string_view fileName);
};

}  // namespace eng
