#include "game/data/StorageMgr.h"

#include <cmath>
#include <limits>

#include <nlohmann/json.hpp>

#include "engine/files/AtomicFile.h"
#include "engine/files/DataDir.h"
#include "engine/prefs/PrefStore.h"
#include "game/data/Serialization.h"

namespace {

using json = nlohmann::json;

bool& durableWrites() {
    static bool d = true;
    return d;
}

enum class FileState { Missing, Ok, Damaged };

FileState readSets(std::vector<StorageMgr::DataSet>& sets) {
    sets.clear();
    auto path = StorageMgr::FilePath();
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) return FileState::Missing;
    auto text = eng::AtomicFile::read(path);
    if (!text) return FileState::Damaged;
    auto parsed = StorageMgr::ParseFile(*text);
    if (!parsed) return FileState::Damaged;
    sets = std::move(*parsed);
    return FileState::Ok;
}

bool writeSets(const std::vector<StorageMgr::DataSet>& sets) {
    return eng::AtomicFile::write(StorageMgr::FilePath(), StorageMgr::FormatFile(sets), durableWrites());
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

} // namespace

std::filesystem::path StorageMgr::FilePath() { return eng::DataDir::path() / FileName; }

void StorageMgr::SetDurableWrites(bool durable) { durableWrites() = durable; }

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
    case LoadResult::Ok: return out;
    case LoadResult::Missing: throw Error("save file has no data set \"" + std::string(tag) + "\"");
    case LoadResult::WrongType: throw Error("data set \"" + std::string(tag) + "\" holds another type");
    case LoadResult::Damaged: break;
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

StorageMgr::FindResult StorageMgr::FindText(std::string_view tag, std::string& text) {
    std::vector<DataSet> sets;
    FileState fs = readSets(sets);
    if (fs == FileState::Damaged) return FindResult::Unreadable;
    for (const auto& s : sets) {
        if (s.tag != tag) continue;
        json v = unwrap(s.data);
        if (v.is_discarded() || !v.is_string()) return FindResult::Unreadable;
        text = v.get<std::string>();
        return FindResult::Found;
    }
    return FindResult::Missing;
}

bool StorageMgr::SaveBackup(std::string_view tag, std::string_view value) {
    eng::PrefStore::setString(std::string(BackupKeyPrefix) + std::string(tag), value);
    return eng::PrefStore::save();
}

bool StorageMgr::ExistsBackup(std::string_view tag) {
    return eng::PrefStore::hasKey(std::string(BackupKeyPrefix) + std::string(tag));
}

std::string StorageMgr::LoadBackup(std::string_view tag) {
    return eng::PrefStore::getString(std::string(BackupKeyPrefix) + std::string(tag));
}
