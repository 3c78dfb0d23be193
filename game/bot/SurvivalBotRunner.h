#pragma once
// Plays survival runs with the bot, headless, in a world of its own started
// the way the game starts (start object, boot scene, home), then the survival
// run as the home screen's survival button opens it. Every revival popup is
// accepted and the simulated video pays; after a revival the finger starts
// the stage again, as a player's would. Time is simulated at 60 frames per
// second.
#include <cstdint>
#include <functional>
#include <string>

#include "game/bot/LevelBot.h"

class Gaming_Survival;

struct SurvivalBotReport {
    std::uint64_t seed = 0;
    int score = 0;         // cats survived
    int revivalsUsed = 0;  // revival popups accepted
    bool failed = false;   // the run ended in a failure
    bool capped = false;   // stopped at the cat limit
    bool timedOut = false;
    float playSeconds = 0;  // simulated seconds from the start of the run
    int frames = 0;
    std::string error;  // the first error the game logged, if any
};

class SurvivalBotRunner {
public:
    struct Options {
        LevelBot::Policy policy = LevelBot::Policy::Player;
        int maxCats = 0;          // 0: until the run fails
        float maxSeconds = 3600;  // simulated
        int reviveCount = -1;     // revival popups per run; < 0: the game's setting
        int startCats = 0;        // cats counted before the first frame (the speed-up with them)
        // Called once a frame before the bot decides (benchmarks measure here).
        std::function<void(Gaming_Survival&)> onFrame;
    };

    // The caller sets the persistent data folder; the record there is replaced.
    // The seed fixes the chain of blocks.
    static SurvivalBotReport Play(std::uint64_t seed, const Options& options);
};
