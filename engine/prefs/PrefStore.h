#pragma once
// The engine's key-value preference store: text values by text key, kept in
// one file ("prefs.json") in the persistent data folder. The file is read on
// first use and written whole and atomically by save(); until then changes
// live only in memory. A damaged file (not JSON, not a regular file, above
// kMaxFileBytes) reads as an empty store, with one warning on stderr that says
// why, and is kept aside (KeptAside) so that no save overwrites it; a bad
// file never stops the game. Main thread only.
#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

namespace eng {

class PrefStore {
public:
    static constexpr size_t kMaxFileBytes = size_t(4) << 20;

    static bool hasKey(std::string_view key);
    // The stored text, or `defaultValue` when the key is missing.
    static std::string getString(std::string_view key, std::string_view defaultValue = {});
    static void setString(std::string_view key, std::string_view value);

    // Integers stored as decimal text; a text that is not a number reads as the default.
    static int getInt(std::string_view key, int defaultValue = 0);
    static void setInt(std::string_view key, int value);

    static void deleteKey(std::string_view key);
    static void deleteAll();

    // Writes the store to its file if anything changed since the last save.
    // False when the write failed (the values stay in memory; the next save retries).
    static bool save();
    // Why the last save failed (the file and the system's reason); "" after a good one.
    static const std::string& lastError();

    // fsync the file and its folder on save (default on). Off trades power-loss
    // safety for speed; a killed process still never leaves a torn file.
    static void setDurable(bool durable);
    static bool durable();

    static std::filesystem::path filePath();

    // Forgets everything in memory; the next use reads the file again, as after a restart.
    static void reloadForTests();
};

}  // namespace eng
