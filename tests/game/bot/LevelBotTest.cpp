// The bot plays the real levels through the real input path and wins; the
// player who never sits is found on every level (each has a cat), or on the
// first level waits forever at the tutorial.
#include <gtest/gtest.h>

#include "game/bot/LevelBotRunner.h"
#include "tests/game/run/RunFixture.h"

namespace run_test {
namespace {

class LevelBotPlays : public ContentFixture, public ::testing::WithParamInterface<int> {};

TEST_P(LevelBotPlays, AndWins) {
    const int level = GetParam();
    LevelBotReport r = LevelBotRunner::Play(level);
    EXPECT_TRUE(r.won) << "level " << level << (r.found ? " found" : " timed out") << " after " << r.playSeconds
                       << " s, " << r.searchesSurvived << " searches survived";
    EXPECT_GE(r.searchesSurvived, 1);
    EXPECT_TRUE(r.error.empty()) << r.error;
}

// Levels 1–10 are the hand-made ones; the rest a spread of the generated ones.
INSTANTIATE_TEST_SUITE_P(Levels, LevelBotPlays,
                         ::testing::Values(1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 13, 27, 41, 50, 64, 78, 89, 100),
                         [](const auto& info) { return "Level" + std::to_string(info.param); });

class NeverSitting : public ContentFixture, public ::testing::WithParamInterface<int> {};

TEST_P(NeverSitting, IsFound) {
    LevelBotRunner::Options o;
    o.policy = LevelBot::Policy::NeverSit;
    o.maxSeconds = 30;
    LevelBotReport r = LevelBotRunner::Play(GetParam(), o);
    EXPECT_FALSE(r.won);
    if (GetParam() == 1) {
        // The tutorial holds the game still until she sits: she never gets on.
        EXPECT_TRUE(r.found || r.timedOut);
    } else {
        EXPECT_TRUE(r.found) << "level " << GetParam();
    }
}

// Every level a player test plays, and a few more.
INSTANTIATE_TEST_SUITE_P(Levels, NeverSitting,
                         ::testing::Values(1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 13, 22, 24, 38, 47, 50, 59, 66, 72, 77, 85,
                                           91, 100),
                         [](const auto& info) { return "Level" + std::to_string(info.param); });

}  // namespace
}  // namespace run_test
