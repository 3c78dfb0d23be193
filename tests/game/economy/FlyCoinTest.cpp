/*
 * Plays coin bursts frame by frame and checks how many pictures are shown, where they go, when the
 * input mask is up and in which order the callbacks come. A burst takes hidden pictures from the
 * pool, pops them around its start, flies them to the target and hides them again for the next
 * burst. Callbacks are logged with the frame they ran in, so tests must advance time through Step
 * rather than the driver for those numbers to hold.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/resources/Resources.h"
#include "tests/game/economy/CoinTestWorld.h"

namespace {

using Calls = std::vector<std::string>;

class FlyCoinTest : public CoinTestWorld {
protected:
    // The returned action keeps the bare pointer and runs many frames later, so pass string
    // literals. An entry reads like "last@52".
    FlyCoinMgr::Action Note(const char* what) {
        return [this, what] { order.push_back(what + std::string("@") + std::to_string(frame)); };
    }
    // Steps one frame at a time, keeping count, so callbacks can say when they ran.
    void Step(int frames) {
        for (int i = 0; i < frames; ++i) {
            // Counted before the step, so a callback carries the number of the frame it runs in;
            // one that fires inside the launch call, before any step, carries 0.
            ++frame;
            driver->step(1);
        }
    }
    Calls order;
    int frame = 0;
};

TEST_F(FlyCoinTest, ABurstPopsItsCoinsInsideItsRadiusThenFliesThemToTheTarget) {
    const eng::Vec3 from{375, 667, 0};
    MakeFly(from);
    // An amount of 36 makes 36 / 3 = 12 coins with a radius of 200 + 250 / 2 = 325, the two
    // numbers checked below.
    fly->FlyByCount(36, nullptr, Note("last"), Note("delay"));
    auto shown = ActiveCoins();
    ASSERT_EQ(shown.size(), 12u);
    EXPECT_TRUE(fly->goMask->activeSelf()) << "input is blocked while the coins fly";
    for (auto* c : shown) EXPECT_FLOAT_EQ(c->localScale().x, 0.7f);

    // The 31st frame ends at about 0.52 s, between the end of the pop and the start of the flight
    // at 0.55 s, so the coins are at rest on their offsets.
    Step(31);  // the pop (0.5 s) is over; the flight starts after 0.05 s
    float farthest = 0;
    for (auto* c : shown) {
        const float r = (c->position() - from).length();
        EXPECT_LE(r, 325.01f);
        farthest = std::max(farthest, r);
        EXPECT_FLOAT_EQ(c->localScale().x, 1.0f);
    }
    EXPECT_GT(farthest, 325 / 2.0f) << "offsets fill the disc, not a point";

    // The flight takes distance / 2200 s: about 0.3 s here.
    Step(30);
    // The target is about 645 away from the start. A coin at the full radius on the far side has
    // at most 970 to fly, 0.44 s, and so lands by 0.99 s, within the 61 frames stepped so far.
    EXPECT_TRUE(ActiveCoins().empty());
    EXPECT_FALSE(fly->goMask->activeSelf());
    ASSERT_EQ(order.size(), 1u);
    // Skips the five characters of "last@" to read the frame number; "delay@" below has six.
    const int landed = std::stoi(order[0].substr(5));
    Step(65);
    ASSERT_EQ(order.size(), 2u);
    const int delayed = std::stoi(order[1].substr(6));
    EXPECT_NEAR(delayed - landed, 60, 1) << "the delayed callback comes 1 s after the last coin";
}

TEST_F(FlyCoinTest, TheMaskLiftsWhenTheFirstCoinLandsAndCallbacksKeepTheirOrder) {
    MakeFly();
    fly->FlyFew(Note("first"), Note("last"), Note("delay"));
    EXPECT_EQ(ActiveCoins().size(), 10u);
    bool maskUpUntilFirst = true;
    // The limit of 200 frames ends the loop even if a callback never comes; the size check after
    // it then reports the failure.
    for (int i = 0; i < 200 && order.size() < 3; ++i) {
        if (order.empty() && !fly->goMask->activeSelf()) maskUpUntilFirst = false;
        Step(1);
    }
    EXPECT_TRUE(maskUpUntilFirst);
    ASSERT_EQ(order.size(), 3u);
    EXPECT_EQ(order[0].substr(0, 5), "first");
    EXPECT_EQ(order[1].substr(0, 4), "last");
    EXPECT_EQ(order[2].substr(0, 5), "delay");
}

TEST_F(FlyCoinTest, BurstSizesAndThePoolThatOnlyGrows) {
    MakeFly();
    fly->FlyShop(nullptr, nullptr, nullptr);
    EXPECT_EQ(ActiveCoins().size(), 19u);
    Step(120);
    EXPECT_TRUE(ActiveCoins().empty());
    fly->FlyFew(nullptr, nullptr, nullptr);
    EXPECT_EQ(fly->poolS.size(), 19u) << "hidden pictures are reused";
    // FlyFew holds 10 of the 19 pictures, so this burst of 35 takes the 9 free ones and adds 26
    // new ones: 19 + 26 = 45.
    fly->FlyMany(nullptr, nullptr, nullptr);
    EXPECT_EQ(ActiveCoins().size(), 45u) << "a second burst takes only free pictures";
    EXPECT_EQ(fly->poolS.size(), 45u);
    fly->LaunchBoom(500, 100, 0, nullptr, nullptr, nullptr);
    EXPECT_EQ(ActiveCoins().size(), 80u) << "a burst is at most 35 coins";
}

TEST_F(FlyCoinTest, TwoOverlappingBurstsBothPlayToTheEnd) {
    MakeFly();
    fly->FlyFew(nullptr, Note("a"), Note("a-delay"));
    Step(20);
    fly->FlyFew(nullptr, Note("b"), Note("b-delay"));
    Step(40);  // the first burst's coins have landed: free, while it still waits its delay
    ASSERT_EQ(order.size(), 1u);
    fly->FlyFew(nullptr, Note("c"), Note("c-delay"));
    EXPECT_EQ(fly->poolS.size(), 20u) << "the third burst took the first one's pictures";
    Step(200);
    Calls names;
    // Only the names are compared, sorted, because the bursts interleave. The exact list still
    // proves that each callback ran once and none was lost when pictures changed hands.
    for (auto& o : order) names.push_back(o.substr(0, o.find('@')));
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (Calls{"a", "a-delay", "b", "b-delay", "c", "c-delay"}));
}

TEST_F(FlyCoinTest, EveryLaunchKindEndsOnceWithItsCoinsHidden) {
    MakeFly();
    for (EuFlyMoneyType kind :
         {EuFlyMoneyType::linear, EuFlyMoneyType::linearRandom, EuFlyMoneyType::boom, EuFlyMoneyType::random}) {
        int ends = 0;
        fly->Launch(8, 150, {375, 400, 0}, 0.5f, 1.2f, kind, 0.2f, [&] { ++ends; });
        EXPECT_EQ(ActiveCoins().size(), 8u) << static_cast<int>(kind);
        // The callback refers to this pass's local counter, so the burst has to end within these 3
        // s, before the counter goes out of scope.
        Step(180);
        EXPECT_EQ(ends, 1) << static_cast<int>(kind);
        EXPECT_TRUE(ActiveCoins().empty()) << static_cast<int>(kind);
    }
    int ends = 0;
    fly->Launch(8, 150, {}, 1, 1, EuFlyMoneyType::none, 0, [&] { ++ends; });
    EXPECT_EQ(ends, 1) << "none ends at once";
    EXPECT_TRUE(ActiveCoins().empty());
    // Launch has its own limit of 100 pictures, unlike the 35 of LaunchBoom.
    fly->Launch(1000, 150, {}, 1, 1, EuFlyMoneyType::random, 0, nullptr);
    EXPECT_EQ(ActiveCoins().size(), 100u);
}

TEST_F(FlyCoinTest, AMissingCoinTemplatePaysAtOnceWithOneError) {
    MakeFly();
    fly->coinTemplate = "Templates/NoSuchCoin";
    fly->FlyFew(Note("first"), Note("last"), Note("delay"));
    fly->FlyFew(nullptr, nullptr, nullptr);
    // The @0 marks show that all three callbacks ran inside the launch call, so a caller that pays
    // out in them is not left waiting.
    EXPECT_EQ(order, (Calls{"first@0", "last@0", "delay@0"}));
    // Two launches leave one error, since the message is logged once per key. The fixture clears
    // those keys in SetUp, so an earlier test cannot swallow it.
    EXPECT_EQ(errors.size(), 1u);
    EXPECT_FALSE(fly->goMask->activeSelf());
}

}  // namespace
