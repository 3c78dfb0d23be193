#pragma once
// The events waiting to be sent, and their file in the data folder, so that
// what could not be sent survives going offline and a restart. The file is one
// JSON object per line: a header with the count of events dropped for room,
// then the events, oldest first. It is always replaced whole (atomic write).
#include <cstdint>
#include <deque>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

struct AnalyticsItem {
    enum class Kind { Track, Engage };
    using Props = std::vector<std::pair<std::string, std::string>>;

    Kind kind = Kind::Track;
    std::string name;  // the event; the people property for Engage
    Props props;       // Track: the event's properties in order; Engage: one pair (name, value)
    std::string distinctId;
    int64_t timeMs = 0;    // Unix time
    std::string insertId;  // unique per event: the service drops repeats of it
};

struct AnalyticsQueueFile {
    std::deque<AnalyticsItem> items;
    uint64_t dropped = 0;  // events let go over the file's life to stay within bounds
    int damagedLines = 0;  // lines that did not read back (left out)

    static AnalyticsQueueFile Read(const std::filesystem::path& file);
    static bool Write(const std::filesystem::path& file, const std::deque<AnalyticsItem>& items, uint64_t dropped);
};
