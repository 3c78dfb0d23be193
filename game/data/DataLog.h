#pragma once
// The data layer's reports to the log. What happened to a player's files
// (a copy kept aside, the backup used, a write that failed) always reaches
// stderr, also when the game has switched log output off: support reads it.
#include <string_view>

class DataLog {
public:
    static void Warn(std::string_view message);
    static void Info(std::string_view message);
};
