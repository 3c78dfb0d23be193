#pragma once
// The local mirror of analytics and attribution calls for developers: one JSON
// object per line in "events.log" of the persistent data folder. On by default
// in debug builds, off in release builds (the analytics settings decide). The
// file is opened once and rotated at kRotateBytes (one older copy,
// "events.log.1"); the install's id is written only masked. A write failure
// is swallowed (analytics never reach the game).
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

class EventLog {
public:
    using Line = nlohmann::ordered_json;
    static constexpr size_t kRotateBytes = size_t(1) << 20;

    static void Append(const Line& line);
    static bool Enabled();
    static void SetEnabled(bool on);
    static std::filesystem::path Path();
    // Every line of the current file that parses, oldest first (tools and tests).
    static std::vector<Line> ReadAll();
    // How the mirror writes an install id: a short digest, never the id.
    static std::string MaskedId(std::string_view id);
};
