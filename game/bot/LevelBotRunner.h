#pragma once
// Plays one level with the bot, headless, in a world of its own started the
// way the game starts (start object, boot scene, home) or in a session kept
// across levels, then the level run as the home screen's start button opens it. Time is simulated at 60 frames
// per second.
#include <string>

#include "game/bot/LevelBot.h"

class BotSession;

struct LevelBotReport {
    int level = 0;
    bool won = false;
    bool found = false;
    bool timedOut = false;
    float playSeconds = 0;  // simulated run time from the start of the run to the end
    int searchesSurvived = 0;
    float closestCall = 0;  // world units; large when the cat never searched
    int frames = 0;
    double runWallSeconds = 0;  // wall time of the run's frames alone (no start-up, no scene loads)
    // Timing of the searches she sat through (LevelBot::SearchFigures), least
    // and mean over those measured; negative when none was.
    float spareMin = -1, spareMean = -1;
    float coverMin = -1, coverMean = -1;
    float stageLength = 0;  // world units from the start to the goal
    int gimmicks =
        0;  // floors (a run of tiles once), moving, falling and flying shelters, bobbing coins, dogs, feints and sweeps
    std::string error;  // the first error the game logged, if any
};

class LevelBotRunner {
public:
    struct Options {
        LevelBot::Policy policy = LevelBot::Policy::Player;
        float maxSeconds = 240;
    };

    // The caller sets the persistent data folder; the record there is replaced.
    static LevelBotReport Play(int level, const Options& options);
    static LevelBotReport Play(int level) { return Play(level, Options{}); }
    // In a running session, from its home screen; ends there or in the run.
    static LevelBotReport Play(BotSession& session, int level, const Options& options);
};
