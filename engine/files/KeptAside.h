#pragma once
// Damaged files are kept, never overwritten: before a store replaces a file
// that failed to load, the file (whatever it is: text, a folder, a FIFO, a
// link) is renamed beside itself to <name>.damaged-<UTC time>, so the player's
// progress and the evidence stay for support. At most kMaxPerName copies of
// one name are kept; the oldest regular files go first. What was kept in this
// process is remembered until the game has told the player (take()).
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

class KeptAside {
public:
    static constexpr size_t kMaxPerName = 5;
    static constexpr const char* kMarker = ".damaged-";

    struct Entry {
        std::filesystem::path original;
        std::filesystem::path keptAs;
        std::string reason;  // why the original failed to load
    };

    // Renames `file` aside. Nothing happens (nullopt) in a read-only process
    // or when nothing stands at `file`; `error` says why a rename failed.
    static std::optional<std::filesystem::path> keep(const std::filesystem::path& file, std::string_view reason,
                                                     std::string* error = nullptr);
    // Writes `bytes` (a copy that lives inside another file) as a kept-aside
    // file <dir>/<name>.damaged-<UTC time>.
    static std::optional<std::filesystem::path> keepBytes(const std::filesystem::path& dir, std::string_view name,
                                                          std::string_view bytes, std::string_view reason,
                                                          std::string* error = nullptr);

    // Kept-aside copies of `name` in `dir`, oldest first.
    static std::vector<std::filesystem::path> list(const std::filesystem::path& dir, std::string_view name);
    static bool isKeptAsideName(std::string_view fileName);

    // What was kept since the last take(), in order; take() forgets it.
    static const std::vector<Entry>& recent();
    static std::vector<Entry> take();
};

}  // namespace eng
