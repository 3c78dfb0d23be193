#pragma once
// The save file "data.escape" in the persistent data folder: an ordered list
// of data sets (tag, data), stored as compact JSON
//   {"target":[{"tag":"GameData","data":"{\"target\":[\"...\"]}"}, ...]}
// where each data text wraps one value (text, float or flag) the same way.
// Every operation reads the whole file; every change rewrites it whole and
// atomically (temporary file, flush, rename), so a killed process leaves
// either the old or the new file. Also keeps backup texts in the preference
// store under "data?tag=" + tag.
//
// Only a regular file of at most MaxFileBytes is read (never a FIFO or a
// link); anything else at the file's place is damaged, and a damaged file is
// kept aside (KeptAside) the moment it is found, before any write could
// replace it. The parsed file is kept between operations while the file on
// disk stays the same one, so a value written by anyone is still seen at once.
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

class StorageMgr {
public:
    static constexpr const char* FileName = "data.escape";
    static constexpr const char* BackupKeyPrefix = "data?tag=";
    static constexpr size_t MaxFileBytes = size_t(4) << 20;

    struct DataSet {
        std::string tag;
        std::string data;
    };

    // A missing tag, a damaged file or a value of another type, for Load.
    struct Error : std::runtime_error {
        using std::runtime_error::runtime_error;
    };

    enum class FindResult { Missing, Found, Unreadable };

    // Replaces the data set with that tag in place, or appends it. A damaged
    // file is replaced (it could never be read again anyway). False when the
    // file could not be written.
    static bool Save(std::string_view tag, bool value);
    static bool Save(std::string_view tag, float value);
    static bool Save(std::string_view tag, const std::string& value);
    static bool Save(std::string_view tag, const char* value) { return Save(tag, std::string(value)); }

    // T is bool, float or std::string. Load throws Error; LoadOrDefault never does.
    template <class T>
    static T Load(std::string_view tag);
    template <class T>
    static T LoadOrDefault(std::string_view tag, T defaultValue);

    // False when the file is missing or damaged.
    static bool Exists(std::string_view tag);
    // Removes the first data set with that tag; true when one was removed.
    static bool Remove(std::string_view tag);

    // The text value of a data set, telling a missing tag from a damaged file.
    static FindResult FindText(std::string_view tag, std::string& text);
    static FindResult FindTextIn(const std::vector<DataSet>& sets, std::string_view tag, std::string& text);

    static bool SaveBackup(std::string_view tag, std::string_view value);
    static bool ExistsBackup(std::string_view tag);
    static std::string LoadBackup(std::string_view tag);

    static std::filesystem::path FilePath();
    // Why the last write failed (which file, the system's reason).
    static const std::string& LastError();
    // Keeps the save file aside (a record in it that does not decode); the
    // kept path, or nullopt when there is no file or the process is read-only.
    static std::optional<std::filesystem::path> KeepAside(std::string_view reason);
    static void ForgetCacheForTests();
    // fsync on every write (default on).
    static void SetDurableWrites(bool durable);

    // The file format, exposed for the save tool and the fuzz target.
    static std::optional<std::vector<DataSet>> ParseFile(std::string_view text);
    static std::string FormatFile(const std::vector<DataSet>& sets);
};

extern template bool StorageMgr::Load<bool>(std::string_view);
extern template float StorageMgr::Load<float>(std::string_view);
extern template std::string StorageMgr::Load<std::string>(std::string_view);
extern template bool StorageMgr::LoadOrDefault<bool>(std::string_view, bool);
extern template float StorageMgr::LoadOrDefault<float>(std::string_view, float);
extern template std::string StorageMgr::LoadOrDefault<std::string>(std::string_view, std::string);
