#pragma once
// The bot's figures per level as a table: CSV for spreadsheets, one row per level.
#include <filesystem>
#include <vector>

#include "game/bot/LevelBotRunner.h"

class CurveReport {
public:
    static const char* Result(const LevelBotReport& r) { return r.won ? "won" : r.found ? "found" : "timeout"; }
    // false (with a line on stderr) when the file cannot be written.
    static bool WriteCsv(const std::vector<LevelBotReport>& levels, const std::filesystem::path& file);
};
