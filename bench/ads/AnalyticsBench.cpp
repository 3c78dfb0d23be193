// What analytics cost the game thread, against a real HTTP server on
// 127.0.0.1 that accepts everything:
//   Post10k_WithSender     10,000 MixpanelMgr::Post calls with the sender
//                          running (and delivering meanwhile); us_per_post is
//                          the average. Target: under 2 us.
//   Post10k_NoSender       the same calls with no sender: what building the
//                          properties costs by itself (the baseline).
//   HomeFrame_FlushVsIdle  one headless frame of the home screen while the
//                          sender delivers a flush of 5,000 events, against
//                          frames while it idles, interleaved round by round;
//                          ratio_flush_over_idle should be about 1.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/files/DataDir.h"
#include "engine/time/HeadlessDriver.h"
#include "game/ads/MixpanelMgr.h"
#include "game/app/GameBoot.h"
#include "game/base/DialogManager.h"
#include "game/data/DataMgr.h"
#include "game/data/LocalCacheMgr.h"
#include "tests/game/ads/IngestServer.h"

namespace {

using Clock = std::chrono::steady_clock;

void FreshDataDir(const char* name) {
    auto dir = std::filesystem::temp_directory_path() / name;
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
    eng::DataDir::setPath(dir);
    DataMgr::UnloadForTests();
    DialogManager::ResetAll();
    LocalCacheMgr::Clear();
}

AnalyticsSettings Local(const IngestServer& server) {
    AnalyticsSettings s;
    s.endpoint = server.Base();
    s.token = "benchtoken";
    s.lingerMs = 5;
    s.mirrorLog = false;
    return s;
}

void PostMany(benchmark::State& state, bool withSender) {
    eng::Log::setEnabled(false);
    FreshDataDir("bench_ads_post");
    IngestServer server;
    auto settings = Local(server);
    settings.maxQueued = 100000;  // the sender delivers every one while the game posts
    MixpanelMgr::UseSettingsForTests(settings);
    eng::World world;
    if (withSender) world.createObject("MixpanelMgr").addComponent<MixpanelMgr>();
    if (withSender != (MixpanelMgr::Sender() != nullptr)) {
        state.SkipWithError("the sender did not start as asked");
        return;
    }
    const std::vector<MixpanelKV> kv{{"scene", "rvRevive"}, {"type", "Rv"}, {"level", "12"}};
    for (auto _ : state) {
        for (int i = 0; i < 10000; ++i) MixpanelMgr::Post("vesta_ad_request", kv);
    }
    state.counters["us_per_post"] = benchmark::Counter(double(state.iterations()) * 10000,
                                                       benchmark::Counter::kIsRate | benchmark::Counter::kInvert,
                                                       benchmark::Counter::OneK::kIs1000);
    if (AnalyticsSender* a = MixpanelMgr::Sender()) {
        const auto expected = uint64_t(state.iterations()) * 10000;
        a->WaitFor([&](const AnalyticsSender::Stats& s) { return s.delivered + s.dropped >= expected; },
                   std::chrono::seconds(30));
        state.counters["delivered"] = double(a->stats().delivered);
    }
    MixpanelMgr::UseSettingsForTests(std::nullopt);
}

void Post10k_WithSender(benchmark::State& state) { PostMany(state, true); }
void Post10k_NoSender(benchmark::State& state) { PostMany(state, false); }
BENCHMARK(Post10k_WithSender)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(Post10k_NoSender)->Unit(benchmark::kMillisecond)->Iterations(5);

void HomeFrame_FlushVsIdle(benchmark::State& state) {
    eng::Log::setEnabled(false);
    FreshDataDir("bench_ads_frame");
    IngestServer server;
    auto settings = Local(server);
    settings.maxQueued = 10000;
    MixpanelMgr::UseSettingsForTests(settings);
    eng::World world;
    GameBoot boot(world, GameBootOptions{});
    eng::HeadlessDriver driver(world);
    if (!boot.launch()) {
        state.SkipWithError("launch failed");
        return;
    }
    driver.stepUntil([&] { return world.activeScene() && world.activeScene()->name() == "Home"; }, 60);
    driver.step(30);
    AnalyticsSender* sender = MixpanelMgr::Sender();
    if (!sender) {
        state.SkipWithError("no sender");
        return;
    }
    const std::vector<MixpanelKV> kv{{"name", "start_level"}};
    double idle = 0, flushing = 0;
    int frames = 0;
    bool busy = true;
    for (auto _ : state) {
        // Idle: everything delivered.
        sender->WaitFor([](const AnalyticsSender::Stats& s) { return s.queued == 0; }, std::chrono::seconds(30));
        auto t0 = Clock::now();
        for (int i = 0; i < 60; ++i) world.runFrame(1.0f / 60.0f, false);
        idle += std::chrono::duration<double, std::micro>(Clock::now() - t0).count();
        // Flushing: 5,000 events handed over (untimed), then the same frames.
        for (int i = 0; i < 5000; ++i) MixpanelMgr::Post("home_click", kv);
        sender->Flush();
        const uint64_t before = sender->stats().delivered;
        t0 = Clock::now();
        for (int i = 0; i < 60; ++i) world.runFrame(1.0f / 60.0f, false);
        flushing += std::chrono::duration<double, std::micro>(Clock::now() - t0).count();
        busy = busy && sender->stats().delivered < before + 5000;  // still at it when the frames ended
        frames += 60;
    }
    if (!busy) state.counters["flush_ended_early"] = 1;
    state.counters["us_per_frame_idle"] = idle / frames;
    state.counters["us_per_frame_flush"] = flushing / frames;
    state.counters["ratio_flush_over_idle"] = idle > 0 ? flushing / idle : 0;
    MixpanelMgr::UseSettingsForTests(std::nullopt);
}
BENCHMARK(HomeFrame_FlushVsIdle)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace
