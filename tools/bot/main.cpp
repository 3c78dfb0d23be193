// Plays levels with the bot, headless, and prints one line per level: won or
// lost, the simulated play time, the searches survived and the closest call
// (the smallest distance between the girl and the lit beam during a search).
//   level_bot                       levels 1 to 100
//   level_bot --levels 1-10,42,77   a selection
//   level_bot --never-sit           the player who never hides (should lose every level with a cat)
//   level_bot --data-dir DIR        the persistent data folder (default: a fresh temporary one)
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
#include "game/run/LevelBotRunner.h"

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
} // namespace

int main(int argc, char** argv) {
    std::vector<int> levels;
    LevelBotRunner::Options options;
    std::string dataDir;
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
        } else {
            std::fprintf(stderr, "usage: %s [--levels LIST] [--never-sit] [--data-dir DIR]\n", argv[0]);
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
    auto t0 = std::chrono::steady_clock::now();
    std::printf("level  result    time(s)  searches  closest\n");
    for (int level : levels) {
        // Every level starts from a fresh install, so no level depends on another.
        std::filesystem::path dir = std::filesystem::path(dataDir) / std::to_string(level);
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
        eng::DataDir::setPath(dir);
        LevelBotReport r = LevelBotRunner::Play(level, options);
        const char* result = r.won ? "won" : r.found ? "found" : "timeout";
        char closest[32];
        if (r.closestCall > 1e8f) std::snprintf(closest, sizeof closest, "-");
        else std::snprintf(closest, sizeof closest, "%.2f", r.closestCall);
        std::printf("%5d  %-8s %8.1f  %8d  %7s%s%s\n", level, result, r.playSeconds, r.searchesSurvived, closest,
                    r.error.empty() ? "" : "   error: ", r.error.c_str());
        std::fflush(stdout);
        simulated += r.playSeconds;
        // The never-sitting player is expected to lose wherever a cat searches.
        if (wantWin ? r.won : !r.won) ++expected;
    }
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    std::printf("%d of %zu levels went as expected; %.0f s simulated in %.1f s (%.0fx real time)\n", expected,
                levels.size(), simulated, wall, wall > 0 ? simulated / wall : 0.0);
    return expected == static_cast<int>(levels.size()) ? 0 : 1;
}
