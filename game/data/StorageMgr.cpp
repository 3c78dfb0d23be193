#include "game/data/StorageMgr.h"

#include <cmath>
#include <limits>

#include <nlohmann/json.hpp>

#include <sys/stat.h>

#include "engine/files/AtomicFile.h"
#include "engine/files/DataDir.h"
#include "engine/files/KeptAside.h"
#include "engine/prefs/PrefStore.h"
#include "game/data/DataLog.h"
#include "game/data/Serialization.h"

namespace {

using json = nlohmann::json;

bool& durableWrites() {
    static bool d = true;
    return d;
}

enum class FileState { Missing, Ok, Damaged };

struct FileId {
    dev_t dev = 0;
    ino_t ino = 0;
    off_t size = 0;
    timespec mtime{}, ctime{};
    bool operator==(const FileId& o) const {
        return dev == o.dev && ino == o.ino && size == o.size && mtime.tv_sec == o.mtime.tv_sec &&
               mtime.tv_nsec == o.mtime.tv_nsec && ctime.tv_sec == o.ctime.tv_sec && ctime.tv_nsec == o.ctime.tv_nsec;
    }
};

// The parsed file of the last read, reused while the file on disk is the same
// one (every write renames a new file in, so any change shows in the identity).
struct Cache {
    std::filesystem::path path;
    FileId id;
    std::vector<StorageMgr::DataSet> sets;
    bool valid = false;
};

Cache& cache() {
    static Cache c;
    return c;
}

std::string& lastError() {
    static std::string e;
    return e;
}

bool identify(const std::filesystem::path& path, FileId& id) {
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
    id = {st.st_dev, st.st_ino, st.st_size, st.st_mtim, st.st_ctim};
    return true;
}

std::optional<std::filesystem::path> keepAside(const std::filesystem::path& path, std::string_view why) {
    cache().valid = false;
    std::string error;
    auto kept = eng::KeptAside::keep(path, why, &error);
    std::string head = "the save file " + path.string() + " could not be read (" + std::string(why) + ")";
    if (kept) {
        DataLog::Warn(head + "; kept it as " + kept->string());
    } else if (!eng::DataDir::readOnly()) {
        DataLog::Warn(head + (error.empty() ? "" : "; " + error));
    }
    return kept;
}

FileState readSets(std::vector<StorageMgr::DataSet>& sets) {
    sets.clear();
    auto path = StorageMgr::FilePath();
    Cache& c = cache();
    FileId id;
    if (c.valid && c.path == path && identify(path, id) && id == c.id) {
        sets = c.sets;
        return FileState::Ok;
    }
    c.valid = false;
    auto read = eng::AtomicFile::readRegular(path, StorageMgr::MaxFileBytes);
    if (read.status == eng::AtomicFile::ReadStatus::Missing) return FileState::Missing;
    if (!read) {
        keepAside(path, read.error);
        return FileState::Damaged;
    }
    auto parsed = StorageMgr::ParseFile(read.bytes);
    if (!parsed) {
        keepAside(path, "not a save file");
        return FileState::Damaged;
    }
    sets = std::move(*parsed);
    // Identify after reading: a file replaced in between is read again next time.
    if (identify(path, id)) c = Cache{path, id, sets, true};
    return FileState::Ok;
}

bool writeSets(const std::vector<StorageMgr::DataSet>& sets) {
    cache().valid = false;
    if (eng::DataDir::readOnly()) {
        lastError() = "the data folder is open read-only";
        return false;
    }
    if (!eng::AtomicFile::write(StorageMgr::FilePath(), StorageMgr::FormatFile(sets), durableWrites(), &lastError())) {
        return false;
    }
    lastError().clear();
    return true;
}

std::string dump(const json& j) { return j.dump(-1, ' ', false, json::error_handler_t::replace); }

bool saveValue(std::string_view tag, const json& value) {
    std::vector<StorageMgr::DataSet> sets;
    readSets(sets);
    std::vector<json> items;
    items.push_back(value);
    std::string data = dump(Serialization<json>(std::move(items)));
    for (auto& s : sets) {
        if (s.tag == tag) {
            s.data = std::move(data);
            return writeSets(sets);
        }
    }
    sets.push_back({std::string(tag), std::move(data)});
    return writeSets(sets);
}

// The wrapped value of a data text, or a discarded json.
json unwrap(std::string_view data) {
    auto doc = json::parse(data, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) return json(json::value_t::discarded);
    auto it = doc.find("target");
    if (it == doc.end() || !it->is_array() || it->empty()) return json(json::value_t::discarded);
    return (*it)[0];
}

template <class T>
bool convert(const json& v, T& out) {
    if constexpr (std::is_same_v<T, bool>) {
        if (!v.is_boolean()) return false;
        out = v.get<bool>();
    } else if constexpr (std::is_same_v<T, float>) {
        if (!v.is_number()) return false;
        double d = v.get<double>();
        if (!std::isfinite(d) || std::fabs(d) > std::numeric_limits<float>::max()) return false;
        out = float(d);
    } else {
        if (!v.is_string()) return false;
        out = v.get<std::string>();
    }
    return true;
}

enum class LoadResult { Ok, Missing, Damaged, WrongType };

template <class T>
LoadResult loadValue(std::string_view tag, T& out) {
    std::vector<StorageMgr::DataSet> sets;
    FileState fs = readSets(sets);
    if (fs == FileState::Damaged) return LoadResult::Damaged;
    for (const auto& s : sets) {
        if (s.tag != tag) continue;
        json v = unwrap(s.data);
        if (v.is_discarded()) return LoadResult::Damaged;
        return convert(v, out) ? LoadResult::Ok : LoadResult::WrongType;
    }
    return LoadResult::Missing;
}

}  // namespace

std::filesystem::path StorageMgr::FilePath() { return eng::DataDir::path() / FileName; }

void StorageMgr::SetDurableWrites(bool durable) { durableWrites() = durable; }

const std::string& StorageMgr::LastError() { return lastError(); }

std::optional<std::filesystem::path> StorageMgr::KeepAside(std::string_view reason) {
    if (!std::filesystem::exists(std::filesystem::symlink_status(FilePath()))) return std::nullopt;
    return keepAside(FilePath(), reason);
}

void StorageMgr::ForgetCacheForTests() { cache().valid = false; }

std::optional<std::vector<StorageMgr::DataSet>> StorageMgr::ParseFile(std::string_view text) {
    auto doc = json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) return std::nullopt;
    auto target = doc.find("target");
    if (target == doc.end() || !target->is_array()) return std::nullopt;
    std::vector<DataSet> sets;
    sets.reserve(target->size());
    for (const auto& item : *target) {
        if (!item.is_object()) return std::nullopt;
        auto tag = item.find("tag");
        auto data = item.find("data");
        if (tag == item.end() || !tag->is_string() || data == item.end() || !data->is_string()) return std::nullopt;
        sets.push_back({tag->get<std::string>(), data->get<std::string>()});
    }
    return sets;
}

std::string StorageMgr::FormatFile(const std::vector<DataSet>& sets) {
    // Keys in declaration order, as the engine's JSON utility writes them.
    using ordered = nlohmann::ordered_json;
    ordered items = ordered::array();
    for (const auto& s : sets) {
        ordered item = ordered::object();
        item["tag"] = s.tag;
        item["data"] = s.data;
        items.push_back(std::move(item));
    }
    ordered file = ordered::object();
    file["target"] = std::move(items);
    return file.dump(-1, ' ', false, ordered::error_handler_t::replace);
}

bool StorageMgr::Save(std::string_view tag, bool value) { return saveValue(tag, json(value)); }
bool StorageMgr::Save(std::string_view tag, float value) { return saveValue(tag, json(value)); }
bool StorageMgr::Save(std::string_view tag, const std::string& value) { return saveValue(tag, json(value)); }

template <class T>
T StorageMgr::Load(std::string_view tag) {
    T out{};
    switch (loadValue(tag, out)) {
        case LoadResult::Ok:
            return out;
        case LoadResult::Missing:
            throw Error("save file has no data set \"" + std::string(tag) + "\"");
        case LoadResult::WrongType:
            throw Error("data set \"" + std::string(tag) + "\" holds another type");
        case LoadResult::Damaged:
            break;
    }
    throw Error("save file is damaged");
}

template <class T>
T StorageMgr::LoadOrDefault(std::string_view tag, T defaultValue) {
    T out{};
    return loadValue(tag, out) == LoadResult::Ok ? out : defaultValue;
}

template bool StorageMgr::Load<bool>(std::string_view);
template float StorageMgr::Load<float>(std::string_view);
template std::string StorageMgr::Load<std::string>(std::string_view);
template bool StorageMgr::LoadOrDefault<bool>(std::string_view, bool);
template float StorageMgr::LoadOrDefault<float>(std::string_view, float);
template std::string StorageMgr::LoadOrDefault<std::string>(std::string_view, std::string);

bool StorageMgr::Exists(std::string_view tag) {
    std::vector<DataSet> sets;
    if (readSets(sets) != FileState::Ok) return false;
    for (const auto& s : sets) {
        if (s.tag == tag) return true;
    }
    return false;
}

bool StorageMgr::Remove(std::string_view tag) {
    std::vector<DataSet> sets;
    if (readSets(sets) != FileState::Ok) return false;
    for (auto it = sets.begin(); it != sets.end(); ++it) {
        if (it->tag == tag) {
            sets.erase(it);
            return writeSets(sets);
        }
    }
    return false;
}

StorageMgr::FindResult StorageMgr::FindTextIn(const std::vector<DataSet>& sets, std::string_view tag,
                                              std::string& text) {
    for (const auto& s : sets) {
        if (s.tag != tag) continue;
        json v = unwrap(s.data);
        if (v.is_discarded() || !v.is_string()) return FindResult::Unreadable;
        text = v.get<std::string>();
        return FindResult::Found;
    }
    return FindResult::Missing;
}

StorageMgr::FindResult StorageMgr::FindText(std::string_view tag, std::string& text) {
    std::vector<DataSet> sets;
    if (readSets(sets) == FileState::Damaged) return FindResult::Unreadable;
    return FindTextIn(sets, tag, text);
}

bool StorageMgr::SaveBackup(std::string_view tag, std::string_view value) {
    eng::PrefStore::setString(std::string(BackupKeyPrefix) + std::string(tag), value);
    if (eng::PrefStore::save()) return true;
    lastError() = eng::PrefStore::lastError();
    return false;
}

bool StorageMgr::ExistsBackup(std::string_view tag) {
    return eng::PrefStore::hasKey(std::string(BackupKeyPrefix) + std::string(tag));
}

std::string StorageMgr::LoadBackup(std::string_view tag) {
    return eng::PrefStore::getString(std::string(BackupKeyPrefix) + std::string(tag));
}
