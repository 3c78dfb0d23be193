// The level run's costs on this machine:
//   RunFrame_Level50_Search   one headless frame of level 50 while the cat
//                             searches and the girl hides (physics, logic and
//                             lights; nothing is drawn). Target: under 0.2 ms.
//   BotPlaythrough_Level50    the bot playing level 50 start to goal at a
//                             simulated 60 frames per second; the counter
//                             x_real_time is simulated over wall time of the run's
//                             frames (x_real_time_with_boot adds start-up). Target: 200 or more.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <memory>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/files/DataDir.h"
#include "engine/time/HeadlessDriver.h"
#include "game/app/GameBoot.h"
#include "game/base/DialogManager.h"
#include "game/base/SceneMgr.h"
#include "game/bot/LevelBot.h"
#include "game/bot/LevelBotRunner.h"
#include "game/data/DataMgr.h"
#include "game/data/LocalCacheMgr.h"
#include "game/run/Cat.h"
#include "game/run/Gaming_Level.h"
#include "game/run/Girl.h"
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

void RunFrame_Level50_Search(benchmark::State& state) {
    eng::Log::setEnabled(false);
    freshDataDir("bench_run_frame");
    eng::World world;
    GameBoot boot(world, GameBootOptions{});
    eng::HeadlessDriver driver(world);
    if (!boot.launch()) {
        state.SkipWithError("launch failed");
        return;
    }
    driver.stepUntil([&] { return world.activeScene() && world.activeScene()->name() == "Home"; }, 60);
    DataMgr::Data().stage = 50;
    SceneMgr::Ins()->LoadScene(GameScenes::Gaming_Level);
    Gaming_Level* game = nullptr;
    driver.stepUntil([&] { return (game = world.findFirst<Gaming_Level>()) != nullptr; }, 30);
    // The bot plays until the cat searches with the girl hidden; the cat is
    // then held in its search (its script stopped), so every measured frame
    // is a search frame.
    LevelBot bot(*boot.input());
    bool ready = false;
    for (int i = 0; i < 20000 && game && !ready; ++i) {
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
    for (auto _ : state) {
        world.runFrame(1.0f / 60.0f, false);
    }
    if (game->gameState != GameState::Running) state.SkipWithError("the girl was found while measuring");
    state.counters["us_per_frame"] = benchmark::Counter(static_cast<double>(state.iterations()),
                                                        benchmark::Counter::kIsRate | benchmark::Counter::kInvert,
                                                        benchmark::Counter::OneK::kIs1000);
}
BENCHMARK(RunFrame_Level50_Search)->Unit(benchmark::kMicrosecond);

void BotPlaythrough_Level50(benchmark::State& state) {
    eng::Log::setEnabled(false);
    double simulated = 0, wall = 0, runWall = 0;
    bool allWon = true;
    for (auto _ : state) {
        freshDataDir("bench_run_bot");
        auto t0 = std::chrono::steady_clock::now();
        LevelBotReport r = LevelBotRunner::Play(50);
        wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        runWall += r.runWallSeconds;
        simulated += r.playSeconds;
        allWon = allWon && r.won;
    }
    if (!allWon) state.SkipWithError("the bot lost level 50");
    // The play itself, and the play with the launch and scene loads before it.
    state.counters["x_real_time"] = runWall > 0 ? simulated / runWall : 0;
    state.counters["x_real_time_with_boot"] = wall > 0 ? simulated / wall : 0;
    state.counters["sim_seconds"] = simulated / static_cast<double>(state.iterations());
}
BENCHMARK(BotPlaythrough_Level50)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

namespace {
// What a play-through spends before the first frame of the run: launch, the
// home screen, the run scene with its stage and art.
void BootToRun_Level50(benchmark::State& state) {
    eng::Log::setEnabled(false);
    LevelBotRunner::Options o;
    o.maxSeconds = 0;
    for (auto _ : state) {
        freshDataDir("bench_run_boot");
        LevelBotRunner::Play(50, o);
    }
}
BENCHMARK(BootToRun_Level50)->Unit(benchmark::kMillisecond)->Iterations(3);
}  // namespace
