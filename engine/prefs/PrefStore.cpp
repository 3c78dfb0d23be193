/*
 * Keeps preferences as text in one process-wide State and stores them as a single JSON object.
 * Access to the values goes through loaded(), which reads the file on first use and again when the
 * data folder changes. Edits only set the dirty flag, and save() then writes the whole map.
 */
#include "engine/prefs/PrefStore.h"

#include <charconv>
#include <cstdio>
#include <map>
#include <optional>

#include <nlohmann/json.hpp>

#include "engine/files/AtomicFile.h"
#include "engine/files/DataDir.h"
#include "engine/files/KeptAside.h"

namespace eng {
namespace {

constexpr const char* kFileName = "prefs.json";

struct State {
    // The folder the values were read from; a different data folder means a different store.
    std::optional<std::filesystem::path> loadedFrom;
    // The transparent comparator lets find() take a string_view without building a string.
    std::map<std::string, std::string, std::less<>> values;
    bool dirty = false;
    bool durable = true;
    std::string lastError;
};

State& state() {
    static State s;
    return s;
}

// A file that fails to load is kept aside before the next save could replace it.
void setAside(const std::filesystem::path& file, const std::string& why) {
    std::string error;
    auto kept = KeptAside::keep(file, why, &error);
    std::string where = kept ? "; kept it as " + kept->string() : error.empty() ? "" : "; " + error;
    std::fprintf(stderr, "warning: preference store %s is damaged (%s); starting with an empty store%s\n", file.c_str(),
                 why.c_str(), where.c_str());
}

void readFile(State& s, const std::filesystem::path& file) {
    // Emptied first, so a missing or damaged file leaves an empty store. After a change of folder
    // this also drops unsaved edits made for the old one.
    s.values.clear();
    s.dirty = false;
    auto read = AtomicFile::readRegular(file, PrefStore::kMaxFileBytes);
    if (read.status == AtomicFile::ReadStatus::Missing) return;
    if (!read) {
        setAside(file, read.error);
        return;
    }
    // The false turns exceptions off; a syntax error comes back as a discarded value.
    auto doc = nlohmann::json::parse(read.bytes, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        setAside(file, "not a JSON object");
        return;
    }
    // Filled on the side and moved in at the end, so one value that is not text leaves the store
    // empty, not half loaded.
    std::map<std::string, std::string, std::less<>> values;
    for (auto it = doc.begin(); it != doc.end(); ++it) {
        if (!it.value().is_string()) {
            setAside(file, "a value is not text");
            return;
        }
        values.emplace(it.key(), it.value().get<std::string>());
    }
    s.values = std::move(values);
}

State& loaded() {
    State& s = state();
    const auto& dir = DataDir::path();
    if (!s.loadedFrom || *s.loadedFrom != dir) {
        readFile(s, dir / kFileName);
        // Set even after a failed read, so a damaged file is reported once and not on every
        // access.
        s.loadedFrom = dir;
    }
    return s;
}

}  // namespace

bool PrefStore::hasKey(std::string_view key) {
    auto& v = loaded().values;
    return v.find(key) != v.end();
}

std::string PrefStore::getString(std::string_view key, std::string_view defaultValue) {
    auto& v = loaded().values;
    auto it = v.find(key);
    return it == v.end() ? std::string(defaultValue) : it->second;
}

void PrefStore::setString(std::string_view key, std::string_view value) {
    State& s = loaded();
    auto it = s.values.find(key);
    if (it == s.values.end()) {
        s.values.emplace(std::string(key), std::string(value));
    } else if (it->second != value) {
        it->second.assign(value);
    } else {
        // Storing the same text again does not make the store dirty, so it causes no write.
        return;
    }
    s.dirty = true;
}

int PrefStore::getInt(std::string_view key, int defaultValue) {
    auto& v = loaded().values;
    auto it = v.find(key);
    if (it == v.end()) return defaultValue;
    int out = 0;
    const std::string& t = it->second;
    auto [p, ec] = std::from_chars(t.data(), t.data() + t.size(), out);
    // The whole text must be a number that fits an int: "12" gives 12, while "12px", " 12", "+12"
    // and "99999999999" all give the default.
    return (ec == std::errc() && p == t.data() + t.size()) ? out : defaultValue;
}

void PrefStore::setInt(std::string_view key, int value) { setString(key, std::to_string(value)); }

void PrefStore::deleteKey(std::string_view key) {
    State& s = loaded();
    auto it = s.values.find(key);
    if (it == s.values.end()) return;
    s.values.erase(it);
    s.dirty = true;
}

void PrefStore::deleteAll() {
    State& s = loaded();
    if (s.values.empty()) return;
    s.values.clear();
    s.dirty = true;
}

bool PrefStore::save() {
    State& s = loaded();
    // With nothing to write this succeeds even in a read-only folder, and lastError keeps its old
    // text.
    if (!s.dirty) return true;
    nlohmann::json doc = nlohmann::json::object();
    // Values go back as JSON strings, integers included, because readFile() refuses a file with
    // any other kind of value.
    for (const auto& [k, v] : s.values) doc[k] = v;
    // Values are text; bytes that are not UTF-8 are replaced rather than failing the save.
    std::string text = doc.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    if (DataDir::readOnly()) {
        s.lastError = "the data folder is open read-only";
        return false;
    }
    // loaded() has just set loadedFrom, so it has a value here and names the current folder. On
    // failure dirty stays set, which is what makes the next save() try again.
    if (!AtomicFile::write(*s.loadedFrom / kFileName, text, s.durable, &s.lastError)) return false;
    s.lastError.clear();
    s.dirty = false;
    return true;
}

// Goes to state() directly, so asking for the error does not read the file.
const std::string& PrefStore::lastError() { return state().lastError; }

void PrefStore::setDurable(bool on) { state().durable = on; }
bool PrefStore::durable() { return state().durable; }

std::filesystem::path PrefStore::filePath() { return DataDir::path() / kFileName; }

void PrefStore::reloadForTests() {
    // Unsaved edits are lost here, while the durable setting and the last error remain.
    State& s = state();
    s.loadedFrom.reset();
    s.values.clear();
    s.dirty = false;
}

}  // namespace eng
