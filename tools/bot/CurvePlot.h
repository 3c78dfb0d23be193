#pragma once
// The difficulty curve over a run of levels as a picture, for designers who
// would rather look than read: one panel per figure of the bot's report
// (searches and gimmicks, spare time, cover width, closest call), levels along
// the bottom, drawn with the engine's off-screen renderer into a PNG.
#include <filesystem>
#include <vector>

#include "game/bot/LevelBotRunner.h"

class CurvePlot {
public:
    // false (with a line on stderr) when the picture cannot be drawn or written.
    static bool Write(const std::vector<LevelBotReport>& levels, const std::filesystem::path& file);
};
