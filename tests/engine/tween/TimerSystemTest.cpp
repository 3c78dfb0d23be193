/*
 * Checks when delayed and repeated calls fire, and what cancels or freezes them. The tests
 * schedule callbacks on the fixture's timer system, step frames of known length and compare call
 * counts, world times or frame numbers.
 */
#include "engine/core/Component.h"
#include "engine/timer/TimerSystem.h"
#include "tests/engine/tween/TweenFixture.h"

using eng::TimerHandle;
using eng::TimerOptions;

TEST_F(TweenTest, DelayedCallFiresOnTheFrameItsTimeIsReached) {
    int calls = 0;
    TimerHandle h = timers->after(0.5f, [&] { ++calls; });
    driver->step(3);
    EXPECT_EQ(calls, 0);
    EXPECT_FLOAT_EQ(h.remaining(), 0.125f);
    driver->step();
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(h.isActive());
    driver->step(8);
    EXPECT_EQ(calls, 1);
}

TEST_F(TweenTest, CancelledCallsNeverFire) {
    int calls = 0;
    TimerHandle h = eng::delayedCall(0.25f, [&] { ++calls; });
    // Declared before its own timer is made, so that the callback can refer to the handle and
    // cancel it while it runs.
    TimerHandle self;
    self = timers->after(0.125f, [&] { self.cancel(); });
    driver->step();
    h.cancel();
    driver->step(4);
    EXPECT_EQ(calls, 0);
    EXPECT_FALSE(h.isActive());
    EXPECT_EQ(timers->activeCount(), 0u);
    TimerHandle none;
    eng::cancelTimer(none);  // harmless
}

TEST_F(TweenTest, RepeatsCountAndDoNotDrift) {
    driver->setFrameTime(0.3125f);
    std::vector<std::pair<int, double>> calls;
    TimerOptions o;
    o.repeat = 4;
    o.interval = 0.25f;
    timers->schedule(
        0.5f,
        [&](int i) {
            calls.push_back({i, world->time().time});
        },
        o);
    driver->step(4);
    // Due at 0.5, 0.75, 1.0, 1.25; frames end at 0.3125, 0.625, 0.9375, 1.25.
    const std::vector<std::pair<int, double>> expected = {{0, 0.625}, {1, 0.9375}, {2, 1.25}, {3, 1.25}};
    // Calls 2 and 3 fall due at 1.0 and 1.25, both inside the fourth frame. Counting the interval
    // from the frame of the last call instead would put call 3 at 1.5, a frame later.
    EXPECT_EQ(calls, expected);

    int forever = 0;
    TimerOptions endless;
    endless.repeat = -1;
    TimerHandle h = timers->schedule(
        0.3125f, [&](int) { ++forever; }, endless);
    driver->step(10);
    EXPECT_EQ(forever, 10);
    EXPECT_TRUE(h.isActive());
    h.cancel();
}

TEST_F(TweenTest, UnscaledCallsRunAtTimeScaleZero) {
    world->setTimeScale(0);
    int scaled = 0, unscaled = 0;
    timers->after(0.25f, [&] { ++scaled; });
    TimerOptions o;
    o.unscaled = true;
    timers->after(
        0.25f, [&] { ++unscaled; }, o);
    // Four frames are 0.5 s of unscaled time but no scaled time, so the call on the scaled clock
    // does not fall due.
    driver->step(4);
    EXPECT_EQ(scaled, 0);
    EXPECT_EQ(unscaled, 1);
}

TEST_F(TweenTest, OwnerDeathCancelsAndCallsFromCallbacksStartNextFrame) {
    auto& obj = world->createObject("owner");
    auto* c = obj.addComponent<eng::Component>();
    int owned = 0;
    TimerOptions o;
    o.ownedBy(c->ref());
    TimerHandle h = timers->after(
        0.5f, [&] { ++owned; }, o);
    world->destroy(&obj);
    driver->step(6);
    EXPECT_EQ(owned, 0);
    EXPECT_FALSE(h.isActive());

    std::vector<int> frames;
    timers->after(0.125f, [&] {
        frames.push_back(world->time().frameCount);
        timers->after(0, [&] { frames.push_back(world->time().frameCount); });
    });
    driver->step(3);
    ASSERT_EQ(frames.size(), 2u);
    // Even a zero delay waits for the next frame, so a callback that reschedules itself cannot
    // hold up the current one.
    EXPECT_EQ(frames[1], frames[0] + 1);
}
