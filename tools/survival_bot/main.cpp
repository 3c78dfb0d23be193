// Plays survival runs with the bot, headless, one seeded chain of blocks per
// run, and prints one line per run (score, revivals used, play time), then
// the score distribution over all runs.
//   survival_bot --runs N --seed S [--max-cats M] [--never-sit] [--data-dir DIR]
// Run i plays the chain of seed S + i. Exit status: 0 unless a run logged an error.
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <unistd.h>

#include "engine/core/Log.h"
#include "engine/files/DataDir.h"
#include "game/bot/SurvivalBotRunner.h"

namespace {
// Accepts non-negative decimal numbers. errno is cleared first because strtoll sets it on overflow
// but never resets it, and the end check refuses trailing text such as "12x". out is overwritten
// even on failure, so callers must give up when this returns false.
bool toNumber(const char* text, long long& out) {
    char* end = nullptr;
    errno = 0;
    out = std::strtoll(text, &end, 10);
    return errno == 0 && end && !*end && out >= 0;
}

int usage(const char* program) {
    std::fprintf(stderr, "usage: %s --runs N --seed S [--max-cats M] [--never-sit] [--data-dir DIR]\n", program);
    return 2;
}

float percentile(std::vector<int> scores, float p) {
    std::sort(scores.begin(), scores.end());
    const size_t i = std::min(scores.size() - 1, static_cast<size_t>(p * static_cast<float>(scores.size() - 1) + 0.5f));
    return static_cast<float>(scores[i]);
}
}  // namespace

int main(int argc, char** argv) {
    long long runs = 10, seed = 1, maxCats = 0;
    SurvivalBotRunner::Options options;
    std::string dataDir;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        const bool hasValue = i + 1 < argc;
        if (a == "--runs" && hasValue) {
            // At least one run is required because the statistics after the loop dereference the
            // minimum and maximum and take percentiles of the scores.
            if (!toNumber(argv[++i], runs) || runs < 1) return usage(argv[0]);
        } else if (a == "--seed" && hasValue) {
            if (!toNumber(argv[++i], seed)) return usage(argv[0]);
        } else if (a == "--max-cats" && hasValue) {
            if (!toNumber(argv[++i], maxCats)) return usage(argv[0]);
        } else if (a == "--never-sit") {
            options.policy = LevelBot::Policy::NeverSit;
        } else if (a == "--data-dir" && hasValue) {
            dataDir = argv[++i];
        } else {
            return usage(argv[0]);
        }
    }
    options.maxCats = static_cast<int>(maxCats);
    if (dataDir.empty()) {
        dataDir = (std::filesystem::temp_directory_path() / ("survival_bot_" + std::to_string(::getpid()))).string();
    }
    eng::Log::setEnabled(false);
    std::vector<int> scores;
    bool errors = false;
    std::printf("%6s %6s %9s %9s  %s\n", "seed", "score", "revivals", "seconds", "end");
    for (long long r = 0; r < runs; ++r) {
        std::error_code ec;
        // Each run starts from an emptied folder, so nothing saved by one run carries into the
        // next. This also deletes the contents of a folder given with --data-dir. The error code
        // keeps a failed removal from throwing.
        std::filesystem::remove_all(dataDir, ec);
        eng::DataDir::setPath(dataDir);
        // The seed depends only on the start seed and the run index, so with --seed 5 the third
        // run uses 7 and can be repeated alone with --runs 1 --seed 7.
        const SurvivalBotReport rep = SurvivalBotRunner::Play(static_cast<std::uint64_t>(seed + r), options);
        scores.push_back(rep.score);
        // The cat limit takes precedence when a report is both capped and failed.
        const char* end = rep.capped ? "cat limit" : rep.failed ? "failed" : "time limit";
        std::printf("%6llu %6d %9d %9.1f  %s%s%s\n", static_cast<unsigned long long>(rep.seed), rep.score,
                    rep.revivalsUsed, rep.playSeconds, end, rep.error.empty() ? "" : "  error: ", rep.error.c_str());
        std::fflush(stdout);
        // An error does not stop the series; it is remembered for the exit status, and that run's
        // score still counts in the statistics.
        errors = errors || !rep.error.empty();
    }
    std::error_code ec;
    std::filesystem::remove_all(dataDir, ec);
    double sum = 0;
    for (int s : scores) sum += s;
    const auto [lo, hi] = std::minmax_element(scores.begin(), scores.end());
    std::printf("\nscores over %zu runs: min %d, 10%% %.0f, median %.0f, 90%% %.0f, max %d, mean %.1f\n", scores.size(),
                *lo, percentile(scores, 0.1f), percentile(scores, 0.5f), percentile(scores, 0.9f), *hi,
                sum / static_cast<double>(scores.size()));
    // Lower bounds of the histogram rows. Each row ends just before the next bound, so a score of
    // 30 lands in 30-49, not 20-29.
    const int buckets[] = {0, 10, 20, 30, 50, 100, 200, 500};
    for (size_t b = 0; b < std::size(buckets); ++b) {
        const int from = buckets[b];
        // The last row has no next bound; 1 << 30 serves as its upper limit and as the mark that
        // makes the label print as 500+.
        const int to = b + 1 < std::size(buckets) ? buckets[b + 1] : 1 << 30;
        const auto n = std::count_if(scores.begin(), scores.end(), [&](int s) { return s >= from && s < to; });
        if (n == 0) continue;
        std::printf("  %4d%s %-5s %3ld  %s\n", from, to == (1 << 30) ? "+" : "-",
                    to == (1 << 30) ? "" : std::to_string(to - 1).c_str(), static_cast<long>(n),
                    std::string(static_cast<size_t>(n), '#').c_str());
    }
    return errors ? 1 : 0;
}
