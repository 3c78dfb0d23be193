#pragma once
// The persistent per-user data folder (save files, preferences, event logs).
// Chosen once: an explicit setPath() (the --data-dir flag, each test's own
// temporary folder), else $GAME_DATA_DIR, else the platform's per-user folder.
#include <filesystem>

namespace eng {

class DataDir {
public:
    static const std::filesystem::path& path();
    // Creates the folder if needed.
    static void setPath(const std::filesystem::path& p);
};

} // namespace eng
