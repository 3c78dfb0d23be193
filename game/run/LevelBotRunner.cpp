#include "game/run/LevelBotRunner.h"

#include <chrono>
#include <memory>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "engine/time/HeadlessDriver.h"
#include "game/app/GameBoot.h"
#include "game/app/SceneMgr.h"
#include "game/data/DataMgr.h"
#include "game/data/LocalCacheMgr.h"
#include "game/run/Gaming_Level.h"
#include "game/ui/DialogManager.h"

LevelBotReport LevelBotRunner::Play(int level, const Options& options) {
    LevelBotReport report;
    report.level = level;
    std::string firstError;
    auto oldSink = eng::Log::setSink([&firstError](eng::LogLevel l, const std::string& m) {
        if (l == eng::LogLevel::Error && firstError.empty()) firstError = m;
    });
    DataMgr::UnloadForTests();
    DialogManager::ResetAll();
    LocalCacheMgr::Clear();
    {
        eng::World world;
        GameBoot boot(world, GameBootOptions{});
        eng::HeadlessDriver driver(world);
        if (boot.launch() && driver.stepUntil([&] { return world.activeScene() && world.activeScene()->name() == "Home"; }, 60)) {
            DataMgr::Data().stage = level;
            if (SceneMgr* scenes = SceneMgr::Ins()) scenes->LoadScene(GameScenes::Gaming_Level);
            Gaming_Level* game = nullptr;
            driver.stepUntil([&] { return (game = world.findFirst<Gaming_Level>()) != nullptr; }, 30);
            if (game) {
                LevelBot bot(*boot.input(), options.policy);
                const int maxFrames = static_cast<int>(options.maxSeconds * 60);
                const double start = world.time().time;
                int frames = 0;
                auto ref = game->ref<Gaming_Level>();
                const auto wall0 = std::chrono::steady_clock::now();
                for (; frames < maxFrames; ++frames) {
                    Gaming_Level* g = ref.get();
                    if (!g) break;
                    if (g->gameState == GameState::Goal) {
                        report.won = true;
                        break;
                    }
                    if (g->gameState == GameState::Found) {
                        report.found = true;
                        break;
                    }
                    bot.Step(world);
                    driver.step();
                }
                report.runWallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - wall0).count();
                report.timedOut = !report.won && !report.found;
                report.frames = frames;
                report.playSeconds = static_cast<float>(world.time().time - start);
                report.searchesSurvived = bot.searchesSurvived();
                report.closestCall = bot.closestCall();
            }
        }
    }
    SceneMgr::SetTimeScale(1);
    DataMgr::UnloadForTests();
    DialogManager::ResetAll();
    LocalCacheMgr::Clear();
    eng::Log::setSink(oldSink);
    report.error = firstError;
    return report;
}
