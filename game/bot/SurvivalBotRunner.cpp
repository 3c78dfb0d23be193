/*
 * Plays one survival run per call and turns it into a report. The chain seed and the revive count
 * live outside the session, so they are set before it exists; once it has ended the count is
 * restored and the seed cleared. In between, each pass of the loop records progress, tests the end
 * conditions, answers a revival popup, lets either the scripted finger or the bot act, and then
 * steps the driver once.
 */
#include "game/bot/SurvivalBotRunner.h"

#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "engine/time/HeadlessDriver.h"
#include "game/base/GameConfig.h"
#include "game/bot/BotSession.h"
#include "game/economy/PopupRevival.h"
#include "game/run/RunReplay.h"
#include "game/survival/Gaming_Survival.h"
#include "game/survival/StageMgr_Survival.h"

SurvivalBotReport SurvivalBotRunner::Play(std::uint64_t seed, const Options& options) {
    SurvivalBotReport report;
    report.seed = seed;
    StageMgr_Survival::chainSeed = seed;
    StageMgr_Survival::catCount = 0;
    GameConfig& config = GameConfig::Ins();
    const int oldReviveCount = config.reviveCount_Survival;
    if (options.reviveCount >= 0) config.reviveCount_Survival = options.reviveCount;
    {
        // This inner scope ends the session before the revive count and the seed are changed back,
        // so the run sees one setting throughout.
        BotSession session;
        eng::World& world = session.world();
        eng::HeadlessDriver& driver = session.driver();
        eng::InputSystem* input = session.input();
        Gaming_Survival* game = input ? session.Open<Gaming_Survival>(GameScenes::Gaming_Survival) : nullptr;
        if (game) {
            for (int i = 0; i < options.startCats; ++i) game->AddCatCounter();
            LevelBot bot(*input, options.policy);
            auto ref = game->ref<Gaming_Survival>();
            const int maxFrames = static_cast<int>(options.maxSeconds * 60);
            int restartFrames = 0;  // the finger's tap that starts the stage after a revival
            int frames = 0;
            for (; frames < maxFrames; ++frames) {
                // Fetched anew each frame, because the run can disappear during a step; null is
                // taken as its end.
                Gaming_Survival* g = ref.get();
                if (!g) {
                    report.failed = true;  // home: the run is over
                    break;
                }
                report.score = g->catCounter;
                report.revivalsUsed = g->ContinueTime;
                if (options.maxCats > 0 && g->catCounter >= options.maxCats) {
                    report.capped = true;
                    break;
                }
                if (g->gameState == GameState::Found && g->ContinueTime >= config.reviveCount_Survival &&
                    !world.findFirst<PopupRevival>()) {
                    // No more popups: this find ends the run.
                    report.failed = true;
                    break;
                }
                if (options.onFrame) options.onFrame(*g);
                if (PopupRevival* popup = world.findFirst<PopupRevival>(); popup && !popup->isYes) {
                    popup->BtnYes();
                    // -1 marks a revival that was accepted but not yet restarted. The branch below
                    // turns it into 3 once the popup is gone and the state is Revival.
                    restartFrames = -1;
                } else if (g->gameState == GameState::Revival && restartFrames < 0 &&
                           !world.findFirst<PopupRevival>()) {
                    restartFrames = 3;
                }
                // Going 3, 2, 1, the finger presses in three passes and lifts in the third, before
                // that pass's step. The bot stays idle meanwhile, so the two never share the
                // pointer in one frame.
                if (restartFrames > 0) {
                    input->pressPointer({375, 900});
                    if (--restartFrames == 0) input->releasePointer();
                } else {
                    bot.Step(world);
                }
                driver.step();
            }
            RunReplay::EndRecordingHere();
            // A break skips the increment, so this counts completed steps: 90 of them make 1.5
            // simulated seconds.
            report.frames = frames;
            report.timedOut = !report.failed && !report.capped;
            report.playSeconds = static_cast<float>(frames) / 60.0f;
        }
        report.error = session.TakeError();
    }
    config.reviveCount_Survival = oldReviveCount;
    StageMgr_Survival::chainSeed.reset();
    return report;
}
