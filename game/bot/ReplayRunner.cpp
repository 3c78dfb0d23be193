/*
 * Drives a recorded run through a bot session: it goes home, hands the file to RunReplay, opens
 * the level or the survival scene, and steps frames until the outcome is done or the frame budget
 * runs out.
 */
#include "game/bot/ReplayRunner.h"

#include "game/data/DataMgr.h"
#include "game/run/Gaming_Level.h"
#include "game/survival/Gaming_Survival.h"
#include "game/survival/StageMgr_Survival.h"

RunReplay::Verdict ReplayRunner::Play(BotSession& session, ReplayFile file) {
    RunReplay::Reset();
    if (!session.Home()) return {};
    // Read along with the budget before the file is moved into RunReplay. An end frame of 600
    // gives 600 + 60 + 120 = 780 steps.
    const int level = file.level;
    const int budget = file.endFrame + file.endFrame / 10 + 120;
    RunReplay::Play(std::move(file));
    bool opened = false;
    if (level > 0) {
        DataMgr::Data().stage = level;
        opened = session.Open<Gaming_Level>(GameScenes::Gaming_Level) != nullptr;
    } else {
        StageMgr_Survival::catCount = 0;
        opened = session.Open<Gaming_Survival>(GameScenes::Gaming_Survival) != nullptr;
    }
    eng::HeadlessDriver& driver = session.driver();
    for (int i = 0; opened && i < budget && !RunReplay::Outcome().done; ++i) {
        driver.setFrameTime(RunReplay::NextFrameTime(1.0f / 60.0f));
        driver.step();
    }
    driver.setFrameTime(1.0f / 60.0f);
    RunReplay::Verdict verdict = RunReplay::Outcome();
    RunReplay::Reset();
    return verdict;
}
