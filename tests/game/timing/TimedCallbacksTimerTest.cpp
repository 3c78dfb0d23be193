// Interval counters over scaled and real time.
#include "tests/game/timing/TimingFixture.h"

namespace timing_test {
namespace {

// One timer run of 3 s with an interval of 1 s. Events and frames are parallel lists: the number
// at index i is expected at the frame at index i, counted from the start.
struct TimerCase {
    const char* name;
    bool realTime;
    float firstTime;  // scaled timer only
    float timeScale;
    std::vector<int> events;
    std::vector<int> eventFrames;  // 0 = inside the starting call
    int endFrame;
};

class TimerTest : public TimingTest, public ::testing::WithParamInterface<TimerCase> {};

// Steps 60 frames beyond the expected end, so that a late extra event or a second callback would
// break the exact checks on the numbers and the callback count.
TEST_P(TimerTest, FiresNumberedEventsThenEnds) {
    const TimerCase& c = GetParam();
    world.setTimeScale(c.timeScale);
    int startFrame = frame();
    if (c.realTime)
        TimedCallbacks::CallTimerRealtime(owner, 3, 1, rec.actInt(), rec.callback());
    else
        TimedCallbacks::CallTimer(owner, 3, c.firstTime, 1, rec.actInt(), rec.callback());
    driver.step(c.endFrame + 60);
    EXPECT_EQ(rec.ints, c.events);
    // Fatal because the loop below indexes both lists by the expected size.
    ASSERT_EQ(rec.intFrames.size(), c.eventFrames.size());
    // An event inside the starting call must match its frame exactly. Later ones may be one frame
    // off, since sums of 1/60 s can land just before or after the boundary.
    for (size_t i = 0; i < c.eventFrames.size(); ++i) {
        if (c.eventFrames[i] == 0)
            EXPECT_EQ(rec.intFrames[i], startFrame) << "event " << i << " at once";
        else
            EXPECT_NEAR(rec.intFrames[i] - startFrame, c.eventFrames[i], 1) << "event " << i;
    }
    EXPECT_EQ(rec.callbacks, 1);
    EXPECT_NEAR(rec.callbackFrame - startFrame, c.endFrame, 1);
    EXPECT_GE(rec.callbackFrame, rec.intFrames.back()) << "ends after its last event";
}

// The scaled timer numbers its events from 2 and calls nothing at the start, while the real-time
// one opens with 1 inside the call. A first time of 0.5 s moves the events to frames 30, 90 and
// 150, yet the end stays at 3 s, frame 180. Half speed doubles each frame number; a frozen world
// changes nothing for real time.
INSTANTIATE_TEST_SUITE_P(
    TimedCallbacks, TimerTest,
    ::testing::Values(TimerCase{"Scaled", false, 0, 1, {2, 3, 4}, {60, 120, 180}, 180},
                      TimerCase{"ScaledWithFirstTime", false, 0.5f, 1, {2, 3, 4}, {30, 90, 150}, 180},
                      TimerCase{"ScaledAtHalfSpeed", false, 0, 0.5f, {2, 3, 4}, {120, 240, 360}, 360},
                      TimerCase{"Realtime", true, 0, 1, {1, 2, 3, 4}, {0, 60, 120, 180}, 180},
                      TimerCase{"RealtimeWhileFrozen", true, 0, 0, {1, 2, 3, 4}, {0, 60, 120, 180}, 180}),
    [](const auto& info) { return std::string(info.param.name); });

// 58 frames are about 0.97 s, just short of the first interval, with a margin for rounding.
TEST_F(TimingTest, ScaledTimerFiresNothingAtStart) {
    TimedCallbacks::CallTimer(owner, 3, 1, rec.actInt(), rec.callback());
    EXPECT_TRUE(rec.ints.empty());
    driver.step(58);
    EXPECT_TRUE(rec.ints.empty());
}

// Each 0.25 s frame holds two intervals of 0.125 s, so four frames give eight events, numbered 2
// to 9, in pairs. These fractions are exact in binary, which allows exact frame checks.
TEST_F(TimingTest, ScaledTimerFiresSeveralEventsInALongFrame) {
    driver.setFrameTime(0.25f);
    TimedCallbacks::CallTimer(owner, 1, 0.125f, rec.actInt(), rec.callback());
    driver.step(4);
    EXPECT_EQ(rec.ints, (std::vector<int>{2, 3, 4, 5, 6, 7, 8, 9}));
    EXPECT_EQ(rec.intFrames, (std::vector<int>{1, 1, 2, 2, 3, 3, 4, 4}));
    EXPECT_EQ(rec.callbacks, 1);
}

TEST_F(TimingTest, ScaledTimerStandsStillWhileFrozen) {
    world.setTimeScale(0);
    TimedCallbacks::CallTimer(owner, 1, 0.25f, rec.actInt(), rec.callback());
    driver.step(120);
    EXPECT_TRUE(rec.ints.empty());
    EXPECT_EQ(rec.callbacks, 0);
}

// The number follows the elapsed time instead of counting calls: 1 at the start, 2 at 1.5 s, then
// 4 at 3 s. Number 3 is dropped, not caught up as in the scaled timer, and the end falls in the
// same second frame.
TEST_F(TimingTest, RealtimeTimerSkipsNumbersAfterALongFrame) {
    driver.setFrameTime(1.5f);
    TimedCallbacks::CallTimerRealtime(owner, 3, 1, rec.actInt(), rec.callback());
    driver.step(3);
    EXPECT_EQ(rec.ints, (std::vector<int>{1, 2, 4}));
    EXPECT_EQ(rec.callbacks, 1);
    EXPECT_EQ(rec.callbackFrame, 2);
}

// A zero interval would never drain; both timers fire no interval events and still end.
TEST_F(TimingTest, NonPositiveIntervalFiresNoIntervalEvents) {
    Recorder real(world);
    TimedCallbacks::CallTimer(owner, 0.5f, 0, rec.actInt(), rec.callback());
    TimedCallbacks::CallTimerRealtime(owner, 0.5f, -1, real.actInt(), real.callback());
    driver.step(40);
    EXPECT_TRUE(rec.ints.empty());
    EXPECT_EQ(rec.callbacks, 1);
    // The opening event of the real-time timer does not depend on the interval, so it still comes.
    EXPECT_EQ(real.ints, (std::vector<int>{1}));
    EXPECT_EQ(real.callbacks, 1);
}

}  // namespace
}  // namespace timing_test
