// Lerps: first and last values, stepping per frame or physics step, and the
// time bases while the game is frozen.
#include <algorithm>

#include "tests/game/timing/TimingFixture.h"

namespace timing_test {
namespace {

using ActionFloat = TimedCallbacks::ActionFloat;
using Action = TimedCallbacks::Action;
using LerpStart = SequenceHandle (*)(eng::Component&, float, ActionFloat, Action);

// Names one lerp variant, so a single test body can run on several. Default arguments do not work
// through a function pointer, so these tests pass the callback explicitly.
struct LerpCase {
    const char* name;
    LerpStart start;
};

// At normal speed and a steady frame rate these three must behave alike. Where they part, around a
// freeze, they have separate tests below.
const LerpCase kFrameLerps[] = {
    {"Scaled", &TimedCallbacks::CallLerp},
    {"Smooth", &TimedCallbacks::CallLerpSmooth},
    {"Realtime", &TimedCallbacks::CallLerpRealtime},
};

class FrameLerpTest : public TimingTest, public ::testing::WithParamInterface<LerpCase> {};

TEST_P(FrameLerpTest, ZeroAtOnceThenBetweenThenExactlyOneThenCallback) {
    int startFrame = frame();
    GetParam().start(owner, 0.5f, rec.act(), rec.callback());
    // Nothing has been stepped yet, so this first call can only come from the start itself.
    ASSERT_EQ(rec.calls.size(), 1u) << "act(0) runs inside the starting call";
    EXPECT_EQ(rec.calls[0].value, 0.0f);
    EXPECT_EQ(rec.callbacks, 0);

    // 90 frames are three times what half a second needs, so calls made after the end would show
    // up too.
    driver.step(90);
    const auto& calls = rec.calls;
    ASSERT_GE(calls.size(), 3u);
    // Leaves out the first and last calls, which are checked for exactly 0 and 1. Those between
    // must rise strictly and stay below 1.
    for (size_t i = 1; i + 1 < calls.size(); ++i) {
        EXPECT_GT(calls[i].value, calls[i - 1].value) << i;
        EXPECT_LT(calls[i].value, 1.0f) << i;
        EXPECT_EQ(calls[i].frame, startFrame + static_cast<int>(i)) << "one call per frame";
    }
    EXPECT_EQ(calls.back().value, 1.0f);
    EXPECT_EQ(std::count_if(calls.begin(), calls.end(), [](auto& c) { return c.value == 1.0f; }), 1);
    EXPECT_NEAR(calls.back().frame - startFrame, 30, 1);
    EXPECT_EQ(rec.callbacks, 1);
    // The recorder notes how many calls it had when the callback came. If that equals the final
    // number, act(1) came first and nothing followed.
    EXPECT_EQ(rec.callsAtCallback, calls.size()) << "callback after act(1), nothing after it";
    EXPECT_EQ(rec.callbackFrame, calls.back().frame);
}

// Even without a duration the end is not reached inside the starting call: 0 comes at once, 1 and
// the callback on the next frame. Five more frames add nothing.
TEST_P(FrameLerpTest, ZeroDurationEndsOneFrameLater) {
    GetParam().start(owner, 0, rec.act(), rec.callback());
    driver.step(1);
    EXPECT_EQ(rec.values(), (std::vector<float>{0, 1}));
    EXPECT_EQ(rec.callbacks, 1);
    driver.step(5);
    EXPECT_EQ(rec.calls.size(), 2u);
}

TEST_P(FrameLerpTest, WithoutCallbackStillEndsAtOne) {
    GetParam().start(owner, 0.1f, rec.act(), ActionExtensions::EmptyAction());
    driver.step(20);
    EXPECT_EQ(rec.calls.back().value, 1.0f);
    // An absent callback is simply not called.
    GetParam().start(owner, 0.1f, rec.act(), Action{});
    driver.step(20);
    EXPECT_EQ(rec.calls.back().value, 1.0f);
}

INSTANTIATE_TEST_SUITE_P(TimedCallbacks, FrameLerpTest, ::testing::ValuesIn(kFrameLerps),
                         [](const auto& info) { return std::string(info.param.name); });

// Called directly rather than through the table, since only a direct call can leave out the
// callback and use its default.
TEST_F(TimingTest, DefaultCallbackFormCompilesAndEnds) {
    TimedCallbacks::CallLerp(owner, 0.1f, rec.act());
    driver.step(10);
    EXPECT_EQ(rec.calls.back().value, 1.0f);
}

TEST_F(TimingTest, LerpWhileFrozenRepeatsZeroThenFinishesAfterThaw) {
    world.setTimeScale(0);
    int startFrame = frame();
    TimedCallbacks::CallLerp(owner, 0.5f, rec.act(), rec.callback());
    driver.step(20);
    // One call from the start plus one for each of the 20 frozen frames makes 21.
    ASSERT_EQ(rec.calls.size(), 21u) << "act(0) again every frozen frame";
    for (const auto& c : rec.calls) EXPECT_EQ(c.value, 0.0f);
    EXPECT_EQ(rec.callbacks, 0);

    world.setTimeScale(1);
    driver.step(40);
    EXPECT_EQ(rec.calls.back().value, 1.0f);
    EXPECT_EQ(rec.callbacks, 1);
    // Frozen frames add no progress, so the end comes after 20 frozen and about 30 running frames.
    EXPECT_NEAR(rec.callbackFrame - startFrame, 20 + 30, 1);
}

TEST_F(TimingTest, LerpFrozenMidwayHoldsItsValue) {
    TimedCallbacks::CallLerp(owner, 1, rec.act(), rec.callback());
    driver.step(15);
    float held = rec.calls.back().value;
    world.setTimeScale(0);
    driver.step(10);
    // One starting call and 15 running frames fill indices 0 to 15. The 10 frozen frames are
    // therefore 16 to 25, the range checked below.
    ASSERT_EQ(rec.calls.size(), 26u);
    for (size_t i = 16; i < rec.calls.size(); ++i) EXPECT_EQ(rec.calls[i].value, held);
    EXPECT_EQ(rec.callbacks, 0);
}

// No elapsed time over no duration would be 0 / 0, which is not a number. While frozen the lerp
// must hold at 0, and it ends on the first frame in which time passes.
TEST_F(TimingTest, ZeroDurationLerpWhileFrozenWaitsWithoutNaN) {
    world.setTimeScale(0);
    TimedCallbacks::CallLerp(owner, 0, rec.act(), rec.callback());
    driver.step(5);
    for (const auto& c : rec.calls) EXPECT_EQ(c.value, 0.0f);
    EXPECT_EQ(rec.callbacks, 0);
    world.setTimeScale(1);
    driver.step(1);
    EXPECT_EQ(rec.calls.back().value, 1.0f);
    EXPECT_EQ(rec.callbacks, 1);
}

// A negative duration must not produce negative progress; it gives 0 and then 1, like a duration
// of zero.
TEST_F(TimingTest, NegativeDurationEndsLikeZero) {
    TimedCallbacks::CallLerp(owner, -1, rec.act(), rec.callback());
    driver.step(3);
    EXPECT_EQ(rec.values(), (std::vector<float>{0, 1}));
    EXPECT_EQ(rec.callbacks, 1);
}

TEST_F(TimingTest, RealtimeLerpFinishesOnTimeWhileFrozen) {
    world.setTimeScale(0);
    int startFrame = frame();
    // A second recorder keeps the two lerps apart, though they run on the same owner in the same
    // frames.
    Recorder scaled(world);
    TimedCallbacks::CallLerpRealtime(owner, 1, rec.act(), rec.callback());
    TimedCallbacks::CallLerp(owner, 1, scaled.act(), scaled.callback());
    driver.step(70);
    EXPECT_EQ(rec.callbacks, 1);
    EXPECT_NEAR(rec.callbackFrame - startFrame, 60, 1);
    EXPECT_EQ(rec.calls.back().value, 1.0f);
    // Index 0 is the starting call, so index 30 is 30 frames later, half of the 60 that one second
    // takes.
    EXPECT_NEAR(rec.calls[30].value, 0.5f, 1e-4f);
    // The scaled lerp beside it has not moved.
    EXPECT_EQ(scaled.calls.back().value, 0.0f);
    EXPECT_EQ(scaled.callbacks, 0);
}

TEST_F(TimingTest, SmoothLerpEasesOutOfAFreezeWhileScaledStops) {
    Recorder smooth(world);
    TimedCallbacks::CallLerp(owner, 2, rec.act(), rec.callback());
    TimedCallbacks::CallLerpSmooth(owner, 2, smooth.act(), smooth.callback());
    driver.step(30);
    EXPECT_FLOAT_EQ(rec.calls.back().value, smooth.calls.back().value) << "same pace at a steady frame rate";
    world.setTimeScale(0);
    driver.step(5);
    // Both lerps make one call per frame, so the same index means the same frame in both
    // recorders. The last five entries are the frozen frames.
    size_t n = smooth.calls.size();
    for (size_t i = n - 5; i < n; ++i) {
        EXPECT_EQ(rec.calls[i].value, rec.calls[i - 1].value);
        float stepNow = smooth.calls[i].value - smooth.calls[i - 1].value;
        float stepBefore = smooth.calls[i - 1].value - smooth.calls[i - 2].value;
        EXPECT_GT(stepNow, 0) << "smoothed time lags behind the freeze";
        // Every frozen step is smaller than the one before it, and the first is measured against
        // the last step at full speed. Together with the check above, the lerp slows down without
        // stopping dead.
        EXPECT_LT(stepNow, stepBefore);
    }
}

// ---------------------------------------------------------------- physics-step lerps

struct FixedCase {
    const char* name;
    LerpStart start;
    // Applied before the lerp starts and held for the whole test.
    float timeScale;
    int expectedSteps;  // physics steps from act(0) to act(1)
};

class FixedLerpTest : public TimingTest, public ::testing::WithParamInterface<FixedCase> {};

// 0.085 s against 0.02 s steps: 5 scaled steps; the real-time twin takes
// 0.02 / scale per step, so 3 steps at half speed and 9 at double speed.
TEST_P(FixedLerpTest, StepsOncePerPhysicsStep) {
    const FixedCase& c = GetParam();
    world.setTimeScale(c.timeScale);
    unsigned long long startStep = step();
    // 0.085 / 0.02 is 4.25, so the fifth step ends it. In real time a step counts 0.04 s at half
    // speed (2.125, so 3 steps) and 0.01 s at double speed (8.5, so 9).
    c.start(owner, 0.085f, rec.act(), rec.callback());
    ASSERT_EQ(rec.calls.size(), 1u);
    driver.step(120);
    const auto& calls = rec.calls;
    // The extra one is act(0), which runs in the starting call and not in a physics step.
    ASSERT_EQ(calls.size(), static_cast<size_t>(c.expectedSteps) + 1);
    for (size_t i = 1; i < calls.size(); ++i) {
        EXPECT_TRUE(calls[i].inPhysicsStep) << i;
        EXPECT_EQ(calls[i].step, startStep + i) << "one call per physics step";
    }
    for (size_t i = 1; i + 1 < calls.size(); ++i) EXPECT_LT(calls[i].value, 1.0f);
    EXPECT_EQ(calls.back().value, 1.0f);
    EXPECT_EQ(rec.callbacks, 1);
    EXPECT_EQ(rec.callsAtCallback, calls.size());
}

// The scaled lerp takes 5 steps at each speed, because it measures game time and a physics step
// has a fixed length there. Only the real-time one changes its number of steps.
INSTANTIATE_TEST_SUITE_P(
    TimedCallbacks, FixedLerpTest,
    ::testing::Values(FixedCase{"Fixed", &TimedCallbacks::CallFixedLerp, 1, 5},
                      FixedCase{"FixedAtHalfSpeed", &TimedCallbacks::CallFixedLerp, 0.5f, 5},
                      FixedCase{"FixedAtDoubleSpeed", &TimedCallbacks::CallFixedLerp, 2, 5},
                      FixedCase{"RealTime", &TimedCallbacks::CallFixedLerpRealTime, 1, 5},
                      FixedCase{"RealTimeAtHalfSpeed", &TimedCallbacks::CallFixedLerpRealTime, 0.5f, 3},
                      FixedCase{"RealTimeAtDoubleSpeed", &TimedCallbacks::CallFixedLerpRealTime, 2, 9}),
    [](const auto& info) { return std::string(info.param.name); });

// Runs both physics-step lerps through a freeze. The real-time one stops as well: it measures real
// time but advances only when a physics step happens.
class FrozenFixedLerpTest : public TimingTest, public ::testing::WithParamInterface<LerpCase> {};

TEST_P(FrozenFixedLerpTest, DoesNotStepWhileFrozen) {
    world.setTimeScale(0);
    GetParam().start(owner, 0.1f, rec.act(), rec.callback());
    driver.step(60);
    EXPECT_EQ(rec.calls.size(), 1u) << "no physics steps, no calls";
    world.setTimeScale(1);
    // 0.1 s is five physics steps, and 30 frames at normal speed bring about 25, so both variants
    // have ample time to end.
    driver.step(30);
    EXPECT_EQ(rec.calls.back().value, 1.0f);
    EXPECT_EQ(rec.callbacks, 1);
}

INSTANTIATE_TEST_SUITE_P(TimedCallbacks, FrozenFixedLerpTest,
                         ::testing::Values(LerpCase{"Fixed", &TimedCallbacks::CallFixedLerp},
                                           LerpCase{"RealTime", &TimedCallbacks::CallFixedLerpRealTime}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace timing_test
