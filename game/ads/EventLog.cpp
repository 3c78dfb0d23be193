/*
 * Writes time-stamped JSON lines to a local file and reads them back. One process-wide Mirror
 * holds the switch, the open stream and a running byte count, and Append does its work under the
 * Mirror's mutex. The file is opened on the first line written, and again when the data folder's
 * path changes or the size limit is reached.
 */
#include "game/ads/EventLog.h"

#include <chrono>
#include <ctime>
#include <fstream>
#include <mutex>
#include <string>

#include "engine/files/DataDir.h"
#include "game/data/CryptoPrefs.h"

namespace {

std::string UtcNowText() {
    using namespace std::chrono;
    const auto now = system_clock::now();
    const std::time_t t = system_clock::to_time_t(now);
    std::tm tm{};
    gmtime_r(&t, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y-%m-%dT%H:%M:%S", &tm);
    const auto ms = duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000;
    char out[40];
    // The milliseconds are padded to three digits, so 5 ms ends in ".005Z" and the texts sort by
    // time.
    std::snprintf(out, sizeof out, "%s.%03dZ", buf, static_cast<int>(ms));
    return out;
}

struct Mirror {
    std::mutex mutex;
#ifdef NDEBUG
    bool enabled = false;
#else
    bool enabled = true;
#endif
    std::ofstream out;
    std::filesystem::path openPath;  // the data folder can change (tests, --data-dir)
    size_t size = 0;

    void Open(const std::filesystem::path& path) {
        out.close();
        std::error_code ec;
        std::filesystem::create_directories(path.parent_path(), ec);
        out.open(path, std::ios::app | std::ios::binary);
        openPath = path;
        // Appending to an existing file must count the bytes already there, or the rotation limit
        // would start afresh with each run.
        const auto bytes = std::filesystem::file_size(path, ec);
        size = ec ? 0 : size_t(bytes);
    }
};

Mirror& TheMirror() {
    static Mirror m;
    return m;
}

}  // namespace

std::filesystem::path EventLog::Path() { return eng::DataDir::path() / "events.log"; }

bool EventLog::Enabled() {
    std::lock_guard lock(TheMirror().mutex);
    return TheMirror().enabled;
}

void EventLog::SetEnabled(bool on) {
    Mirror& m = TheMirror();
    std::lock_guard lock(m.mutex);
    m.enabled = on;
    // Clearing openPath along with the stream makes the next enabled Append open the file again.
    if (!on) m.out.close(), m.openPath.clear();
}

void EventLog::Append(const Line& line) {
    Mirror& m = TheMirror();
    std::lock_guard lock(m.mutex);
    if (!m.enabled) return;
    Line stamped;
    stamped["time"] = UtcNowText();
    // The stamp is set first so that it leads the line; a "time" field in the caller's line would
    // replace its value but keep its place.
    for (auto it = line.begin(); it != line.end(); ++it) stamped[it.key()] = it.value();
    // The replace handler swaps invalid UTF-8 for a substitute character; the default handler
    // would throw out of Append.
    const std::string text = stamped.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace) + "\n";
    const std::filesystem::path path = Path();
    if (!m.out.is_open() || m.openPath != path) m.Open(path);
    // With 1,048,500 bytes written, a 76-byte line still fits the 1,048,576 limit and a 77-byte
    // line rotates first. An empty file takes a line of any length, so one oversized line can't
    // cause endless rotation.
    if (m.size > 0 && m.size + text.size() > kRotateBytes) {
        m.out.close();
        std::error_code ec;
        std::filesystem::rename(path, path.string() + ".1", ec);
        m.Open(path);
    }
    if (!m.out) return;
    m.out << text;
    m.out.flush();
    m.size += text.size();
}

std::vector<EventLog::Line> EventLog::ReadAll() {
    std::vector<Line> lines;
    std::ifstream in(Path(), std::ios::binary);
    std::string text;
    while (std::getline(in, text)) {
        // Parsing without exceptions lets a damaged or half-written line be skipped while the rest
        // is still returned.
        Line parsed = Line::parse(text, nullptr, false);
        if (!parsed.is_discarded() && parsed.is_object()) lines.push_back(std::move(parsed));
    }
    return lines;
}

std::string EventLog::MaskedId(std::string_view id) { return "id-" + CryptoPrefs::GetHash(id).substr(0, 12); }
