#pragma once
// The local log of analytics and attribution calls: one JSON object per line in
// "events.log" of the persistent data folder. It stands in for the outside
// services until their senders exist, and lets a developer see what was sent.
// A write failure is swallowed (analytics never reach the game).
#include <filesystem>
#include <vector>

#include <nlohmann/json.hpp>

class EventLog {
public:
    using Line = nlohmann::ordered_json;

    static void Append(const Line& line);
    static std::filesystem::path Path();
    // Every line that parses, oldest first (tools and tests).
    static std::vector<Line> ReadAll();
};
