// Plays levels with the bot, headless, and prints one line per level: won or
// lost, the simulated play time, the searches survived and the closest call
// (the smallest distance between the girl and the lit beam during a search).
//   level_bot                       levels 1 to 100
//   level_bot --levels 1-10,42,77   a selection
//   level_bot --never-sit           the player who never hides (should lose every level with a cat)
//   level_bot --data-dir DIR        the persistent data folder (default: a fresh temporary one);
//                                   one booted game plays every level in it, one after another
//   level_bot --report out.csv      also the figures per level as CSV, with spare time and cover width
//   level_bot --plot curve.png      and the difficulty curve as a picture
//   level_bot --replays             also play each recorded run back and check its events
// Exit status: 0 when every level went the expected way, 1 otherwise.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <unistd.h>

#include "engine/core/Log.h"
#include "engine/files/DataDir.h"
#include "game/base/Const.h"
#include "game/bot/BotSession.h"
#include "game/bot/LevelBotRunner.h"
#include "game/bot/ReplayRunner.h"
#include "tools/bot/CurvePlot.h"
#include "tools/bot/CurveReport.h"

namespace {
bool parseLevels(const std::string& text, std::vector<int>& out) {
    size_t i = 0;
    while (i < text.size()) {
        size_t comma = text.find(',', i);
        std::string part = text.substr(i, comma == std::string::npos ? std::string::npos : comma - i);
        size_t dash = part.find('-');
        char* end = nullptr;
        long a = std::strtol(part.c_str(), &end, 10);
        long b = a;
        if (dash != std::string::npos) b = std::strtol(part.c_str() + dash + 1, &end, 10);
        if (a < 1 || b < a) return false;
        for (long n = a; n <= b; ++n) out.push_back(static_cast<int>(n));
        if (comma == std::string::npos) break;
        i = comma + 1;
    }
    return !out.empty();
}
}  // namespace

int main(int argc, char** argv) {
    std::vector<int> levels;
    LevelBotRunner::Options options;
    std::string dataDir, reportFile, plotFile;
    bool checkReplays = false;
    int replaysMatched = 0;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--levels" && i + 1 < argc) {
            if (!parseLevels(argv[++i], levels)) {
                std::fprintf(stderr, "bad level list: %s\n", argv[i]);
                return 2;
            }
        } else if (a == "--trace" && i + 1 < argc) {
            LevelBot::traceEvery = std::atoi(argv[++i]);
        } else if (a == "--never-sit") {
            options.policy = LevelBot::Policy::NeverSit;
        } else if (a == "--data-dir" && i + 1 < argc) {
            dataDir = argv[++i];
        } else if (a == "--report" && i + 1 < argc) {
            reportFile = argv[++i];
        } else if (a == "--replays") {
            checkReplays = true;
        } else if (a == "--plot" && i + 1 < argc) {
            plotFile = argv[++i];
        } else {
            std::fprintf(stderr,
                         "usage: %s [--levels LIST] [--never-sit] [--data-dir DIR] [--report CSV] [--plot PNG]\n",
                         argv[0]);
            return 2;
        }
    }
    if (levels.empty()) {
        for (int n = 1; n <= 100; ++n) levels.push_back(n);
    }
    if (dataDir.empty()) {
        dataDir = (std::filesystem::temp_directory_path() / ("level_bot_" + std::to_string(::getpid()))).string();
    }
    eng::Log::setEnabled(false);

    const bool wantWin = options.policy == LevelBot::Policy::Player;
    int expected = 0;
    double simulated = 0;
    double runWall = 0;  // the run frames only, without start-up and loading
    auto t0 = std::chrono::steady_clock::now();
    std::vector<LevelBotReport> reports;
    std::printf("level  result    time(s)  searches  closest  spare(s)  cover(s)\n");
    // One booted game for every level: the world and what it loaded stay.
    std::error_code ec;
    std::filesystem::remove_all(dataDir, ec);
    eng::DataDir::setPath(dataDir);
    BotSession session;
    for (int level : levels) {
        LevelBotReport r = LevelBotRunner::Play(session, level, options);
        auto shown = [](float v, bool measured) {
            char buf[32];
            if (measured)
                std::snprintf(buf, sizeof buf, "%.2f", v);
            else
                std::snprintf(buf, sizeof buf, "-");
            return std::string(buf);
        };
        // Spare time and cover width: the least over the searches she sat through.
        std::printf("%5d  %-8s %8.1f  %8d  %7s  %8s  %8s%s%s\n", level, CurveReport::Result(r), r.playSeconds,
                    r.searchesSurvived, shown(r.closestCall, r.closestCall < 1e8f).c_str(),
                    shown(r.spareMin, r.spareMin >= 0).c_str(), shown(r.coverMin, r.coverMin >= 0).c_str(),
                    r.error.empty() ? "" : "   error: ", r.error.c_str());
        if (checkReplays) {
            // Leaving the run saves its replay.
            std::string why;
            auto file =
                session.Home() ? ReplayFile::Load(RunReplay::LastSaved(), Const::DefaultAppVersion, why) : std::nullopt;
            const RunReplay::Verdict v = file ? ReplayRunner::Play(session, *file) : RunReplay::Verdict{};
            replaysMatched += v.matched ? 1 : 0;
            std::printf("       replay: %s\n", file ? v.message.c_str() : why.c_str());
        }
        reports.push_back(r);
        std::fflush(stdout);
        simulated += r.playSeconds;
        runWall += r.runWallSeconds;
        // The never-sitting player is expected to lose wherever a cat searches.
        if (wantWin ? r.won : !r.won) ++expected;
    }
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    std::printf(
        "%d of %zu levels went as expected; %.0f s simulated in %.1f s (%.0fx real time; the run frames "
        "alone %.0fx)\n",
        expected, levels.size(), simulated, wall, wall > 0 ? simulated / wall : 0.0,
        runWall > 0 ? simulated / runWall : 0.0);
    if (checkReplays) std::printf("%d of %zu replays matched\n", replaysMatched, levels.size());
    bool written = true;
    if (!reportFile.empty()) written = CurveReport::WriteCsv(reports, reportFile) && written;
    if (!plotFile.empty()) written = CurvePlot::Write(reports, plotFile) && written;
    const bool replaysOk = !checkReplays || replaysMatched == static_cast<int>(levels.size());
    return expected == static_cast<int>(levels.size()) && written && replaysOk ? 0 : 1;
}
