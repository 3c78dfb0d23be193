#include "game/ads/EventLog.h"

#include <chrono>
#include <ctime>
#include <fstream>
#include <string>

#include "engine/files/DataDir.h"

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
    std::snprintf(out, sizeof out, "%s.%03dZ", buf, static_cast<int>(ms));
    return out;
}
} // namespace

std::filesystem::path EventLog::Path() { return eng::DataDir::path() / "events.log"; }

void EventLog::Append(const Line& line) {
    Line stamped;
    stamped["time"] = UtcNowText();
    for (auto it = line.begin(); it != line.end(); ++it) stamped[it.key()] = it.value();
    std::error_code ec;
    std::filesystem::create_directories(Path().parent_path(), ec);
    std::ofstream out(Path(), std::ios::app | std::ios::binary);
    if (!out) return;
    out << stamped.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace) << '\n';
}

std::vector<EventLog::Line> EventLog::ReadAll() {
    std::vector<Line> lines;
    std::ifstream in(Path(), std::ios::binary);
    std::string text;
    while (std::getline(in, text)) {
        Line parsed = Line::parse(text, nullptr, false);
        if (!parsed.is_discarded() && parsed.is_object()) lines.push_back(std::move(parsed));
    }
    return lines;
}
