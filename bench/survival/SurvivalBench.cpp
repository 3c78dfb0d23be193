// The survival run's costs on this machine:
//   SurvivalFrame_Cats150_Search  one headless frame at 150 cats (time scale
//                                 3) while the cat searches and the girl hides
//                                 (physics, logic and lights; nothing is drawn).
//                                 Target: under 0.2 ms.
//   SurvivalLongRun_1000Cats      the bot plays 1,000 cats at time scale 3
//                                 (150 counted before the start), a find
//                                 forced every 100 cats and every find revived. Counters: the cost of a frame (the
//                                 bot's decision included) and the resident
//                                 memory over cats 50–59 and 990–999 of the
//                                 run, and their ratios. Target: within 10%.
#include <benchmark/benchmark.h>

#include <unistd.h>
#include <chrono>
#include <cstdio>
#include <filesystem>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/files/DataDir.h"
#include "engine/time/HeadlessDriver.h"
#include "game/app/GameBoot.h"
#include "game/base/DialogManager.h"
#include "game/base/SceneMgr.h"
#include "game/bot/LevelBot.h"
#include "game/bot/SurvivalBotRunner.h"
#include "game/data/DataMgr.h"
#include "game/data/LocalCacheMgr.h"
#include "game/run/Cat.h"
#include "game/run/Girl.h"
#include "game/survival/Gaming_Survival.h"
#include "game/survival/StageMgr_Survival.h"
#include "game/timing/TimedCallbacks.h"

namespace {

void freshDataDir(const char* name) {
    auto dir = std::filesystem::temp_directory_path() / name;
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
    eng::DataDir::setPath(dir);
    DataMgr::UnloadForTests();
    DialogManager::ResetAll();
    LocalCacheMgr::Clear();
}

double residentMegabytes() {
    long pages = 0, resident = 0;
    if (FILE* f = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
        std::fclose(f);
    }
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

void SurvivalFrame_Cats150_Search(benchmark::State& state) {
    eng::Log::setEnabled(false);
    freshDataDir("bench_survival_frame");
    StageMgr_Survival::chainSeed = 3;
    StageMgr_Survival::catCount = 150;
    eng::World world;
    GameBoot boot(world, GameBootOptions{});
    eng::HeadlessDriver driver(world);
    if (!boot.launch()) {
        state.SkipWithError("launch failed");
        return;
    }
    driver.stepUntil([&] { return world.activeScene() && world.activeScene()->name() == "Home"; }, 60);
    SceneMgr::Ins()->LoadScene(GameScenes::Gaming_Survival);
    Gaming_Survival* game = nullptr;
    driver.stepUntil([&] { return (game = world.findFirst<Gaming_Survival>()) != nullptr; }, 30);
    if (!game) {
        state.SkipWithError("no survival run");
        return;
    }
    for (int i = 0; i < 150; ++i) game->AddCatCounter();
    // The bot plays until the cat searches with the girl hidden; the cat is
    // then held in its search, so every measured frame is a search frame.
    LevelBot bot(*boot.input());
    bool ready = false;
    for (int i = 0; i < 40000 && !ready; ++i) {
        bot.Step(world);
        driver.step();
        Cat* cat = game->cat.get();
        ready = cat && cat->IsSearching() && !game->girl->IsRunning() && game->gameState == GameState::Running;
    }
    if (!ready) {
        state.SkipWithError("no search reached");
        return;
    }
    TimedCallbacks::SafeStopSequence(*game->cat, game->cat->currentSequence);
    for (auto _ : state) world.runFrame(1.0f / 60.0f, false);
    if (game->gameState != GameState::Running) state.SkipWithError("the girl was found while measuring");
    if (world.time().timeScale != 3) state.SkipWithError("not at time scale 3");
    state.counters["us_per_frame"] = benchmark::Counter(static_cast<double>(state.iterations()),
                                                        benchmark::Counter::kIsRate | benchmark::Counter::kInvert,
                                                        benchmark::Counter::OneK::kIs1000);
    StageMgr_Survival::catCount = 0;
    StageMgr_Survival::chainSeed.reset();
}
BENCHMARK(SurvivalFrame_Cats150_Search)->Unit(benchmark::kMicrosecond);

struct Window {
    int from = 0, to = 0;  // cats of the run, to exclusive
    double seconds = 0;
    int frames = 0;
    double rssSum = 0;
    double usPerFrame() const { return frames > 0 ? seconds * 1e6 / frames : 0; }
    double rss() const { return frames > 0 ? rssSum / frames : 0; }
};

void SurvivalLongRun_1000Cats(benchmark::State& state) {
    eng::Log::setEnabled(false);
    constexpr int kBefore = 150;
    Window early{50, 60}, late{990, 1000};
    SurvivalBotReport report;
    for (auto _ : state) {
        freshDataDir("bench_survival_long");
        SurvivalBotRunner::Options o;
        o.startCats = kBefore;
        o.maxCats = kBefore + 1000;
        o.reviveCount = 1 << 30;
        o.maxSeconds = 5 * 3600;
        auto last = std::chrono::steady_clock::now();
        int frame = 0;
        int forcedAt = 0;
        o.onFrame = [&](Gaming_Survival& g) {
            // A find every hundred cats: the revival path is part of the run.
            const int run = g.catCounter - kBefore;
            if (run > 0 && run % 100 == 0 && run != forcedAt &&
                (g.gameState == GameState::Running || g.gameState == GameState::Revival)) {
                forcedAt = run;
                g.ChangeState(GameState::Found);
            }
            const auto now = std::chrono::steady_clock::now();
            const double dt = std::chrono::duration<double>(now - last).count();
            last = now;
            const int cats = g.catCounter - kBefore;
            for (Window* w : {&early, &late}) {
                if (cats >= w->from && cats < w->to && frame > 0) {
                    w->seconds += dt;
                    ++w->frames;
                    // The statm read is cheap but not free: every 30th frame.
                    if (w->frames % 30 == 1) w->rssSum += residentMegabytes() * 30;
                }
            }
            ++frame;
        };
        report = SurvivalBotRunner::Play(21, o);
    }
    if (!report.capped) state.SkipWithError("the run did not reach 1,000 cats");
    state.counters["us_per_frame_cat50"] = early.usPerFrame();
    state.counters["us_per_frame_cat1000"] = late.usPerFrame();
    state.counters["frame_ratio"] = early.usPerFrame() > 0 ? late.usPerFrame() / early.usPerFrame() : 0;
    state.counters["rss_mb_cat50"] = early.rss();
    state.counters["rss_mb_cat1000"] = late.rss();
    state.counters["rss_ratio"] = early.rss() > 0 ? late.rss() / early.rss() : 0;
    state.counters["revivals"] = report.revivalsUsed;
    state.counters["sim_seconds"] = report.playSeconds;
}
BENCHMARK(SurvivalLongRun_1000Cats)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace
