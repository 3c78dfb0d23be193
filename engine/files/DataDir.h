#pragma once
// The persistent per-user data folder (save files, preferences, event logs).
// Chosen once: an explicit setPath() (the --data-dir flag, each test's own
// temporary folder), else $GAME_DATA_DIR, else the platform's per-user folder.
#include <filesystem>
#include <string>

namespace eng {

class DataDir {
public:
    static const std::filesystem::path& path();
    // Creates the folder if needed.
    static void setPath(const std::filesystem::path& p);

    // Why the folder cannot keep the game's files, for a person ("" when it
    // can): missing and not creatable, not a folder, or not writable (tried
    // with a real file, so it also holds for root and read-only mounts).
    static std::string problem();

    // A process that only looks (the save inspector's show): the stores then
    // never write, rename or remove anything in the folder.
    static void setReadOnly(bool readOnly);
    static bool readOnly();
};

}  // namespace eng
