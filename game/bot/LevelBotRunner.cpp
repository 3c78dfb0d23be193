/*
 * Plays one level in simulated frames until the goal, a found state, the loss of the run or the
 * time limit, and condenses the outcome into a report. The session is first brought to its home
 * screen, then the level number goes into the shared data and the run is opened. From there the
 * bot sets the finger and the driver advances one frame, over and over. The bot gathers its
 * figures as it goes, so they are read only after the loop, while the stage is counted before the
 * first step.
 */
#include "game/bot/LevelBotRunner.h"

#include <algorithm>
#include <chrono>
#include <typeinfo>
#include <vector>

#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "engine/time/HeadlessDriver.h"
#include "game/bot/BotSession.h"
#include "game/data/DataMgr.h"
#include "game/run/DefaultShowFindTrigger.h"
#include "game/run/DogActionTrigger.h"
#include "game/run/FloorGimmick.h"
#include "game/run/Gaming_Level.h"
#include "game/run/MoveCoin.h"
#include "game/run/MoveShelter.h"
#include "game/run/PingPongMoveShelter.h"
#include "game/run/RunReplay.h"
#include "game/run/SensorFallShelter.h"
#include "game/run/SinMoveShelter.h"
#include "game/run/SparrowShelter.h"
#include "game/run/Stage.h"
#include "game/run/StageMgr_Level.h"
#include "game/run/StopFeintTrigger.h"

namespace {
// Counts from what stands in the world at the moment of the call, so it has to run before play
// changes the stage.
int CountGimmicks(eng::World& world) {
    int n = 0;
    // Floor tiles of one kind laid end to end are one gimmick.
    std::vector<std::pair<float, const std::type_info*>> floors;
    for (auto* f : world.findAll<FloorGimmick>()) floors.emplace_back(f->object().position().x, &typeid(*f));
    std::sort(floors.begin(), floors.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (size_t i = 0; i < floors.size(); ++i) {
        // Only the neighbour in x order is compared, so a tile of another kind in between splits a
        // run. Same-kind tiles at 0, 2 and 4 count once; one at 6.5 starts a second gimmick,
        // because a gap of exactly 2.5 does not join.
        const bool joined =
            i > 0 && *floors[i].second == *floors[i - 1].second && floors[i].first - floors[i - 1].first < 2.5f;
        n += joined ? 0 : 1;
    }
    n += static_cast<int>(world.findAll<DefaultShowFindTrigger>().size());
    n += static_cast<int>(world.findAll<MoveShelter>().size() + world.findAll<PingPongMoveShelter>().size() +
                          world.findAll<SinMoveShelter>().size() + world.findAll<SensorFallShelter>().size() +
                          world.findAll<SparrowShelter>().size() + world.findAll<MoveCoin>().size());
    n += static_cast<int>(world.findAll<DogActionTrigger>().size() + world.findAll<StopFeintTrigger>().size());
    // A switch's cart is counted with its switch.
    for (auto* m : world.findAll<MoveShelter>()) n -= m->isSwitchGimmick ? 1 : 0;
    return n;
}

// Spare and cover times are averaged separately, since a search may have one without the other.
// Spares of 0.5, -1 and 1.5 give a minimum of 0.5 and a mean of 1.0; with no measured value the
// report keeps its -1.
void Summarise(const std::vector<LevelBot::SearchFigures>& figures, LevelBotReport& r) {
    float spareSum = 0, coverSum = 0;
    int spares = 0, covers = 0;
    for (const auto& f : figures) {
        if (f.spareSeconds >= 0) {
            // The first measured value must replace the initial -1, which std::min would otherwise
            // keep for good.
            r.spareMin = spares == 0 ? f.spareSeconds : std::min(r.spareMin, f.spareSeconds);
            spareSum += f.spareSeconds;
            ++spares;
        }
        if (f.coverSeconds >= 0) {
            r.coverMin = covers == 0 ? f.coverSeconds : std::min(r.coverMin, f.coverSeconds);
            coverSum += f.coverSeconds;
            ++covers;
        }
    }
    if (spares > 0) r.spareMean = spareSum / static_cast<float>(spares);
    if (covers > 0) r.coverMean = coverSum / static_cast<float>(covers);
}
}  // namespace

LevelBotReport LevelBotRunner::Play(int level, const Options& options) {
    BotSession session;
    return Play(session, level, options);
}

LevelBotReport LevelBotRunner::Play(BotSession& session, int level, const Options& options) {
    LevelBotReport report;
    report.level = level;
    // Discards an error pending from earlier use of the session, so that it is not reported
    // against this level.
    session.TakeError();
    eng::World& world = session.world();
    eng::HeadlessDriver& driver = session.driver();
    if (!session.Home()) {
        report.error = session.TakeError();
        if (report.error.empty()) report.error = "home was not reached";
        return report;
    }
    DataMgr::Data().stage = level;
    Gaming_Level* game = session.Open<Gaming_Level>(GameScenes::Gaming_Level);
    if (game && session.input()) {
        if (StageMgr_Level* m = game->stageMgr.get(); m && m->stage) report.stageLength = m->stage->stageLength;
        report.gimmicks = CountGimmicks(world);
        LevelBot bot(*session.input(), options.policy);
        // The limit counts simulated frames, not wall time: 240 seconds allow 14400 steps however
        // fast the machine is.
        const int maxFrames = static_cast<int>(options.maxSeconds * 60);
        const double start = world.time().time;
        int frames = 0;
        // A step can destroy the run, so it is looked up through this reference on every pass
        // instead of through the raw pointer.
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
        RunReplay::EndRecordingHere();
        report.runWallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - wall0).count();
        // Covers every ending other than a win or being found, including a run that went away
        // before the limit.
        report.timedOut = !report.won && !report.found;
        report.frames = frames;
        report.playSeconds = static_cast<float>(world.time().time - start);
        report.searchesSurvived = bot.searchesSurvived();
        report.closestCall = bot.closestCall();
        Summarise(bot.searchFigures(), report);
        // The finger comes off before the next screen.
        if (bot.holding()) session.input()->releasePointer();
    }
    report.error = session.TakeError();
    return report;
}
