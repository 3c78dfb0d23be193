// Delays by frames, physics steps and seconds.
#include "tests/game/timing/TimingFixture.h"

namespace timing_test {
namespace {

using Action = TimedCallbacks::Action;

enum class Unit { Frames, PhysicsSteps };

// One delay with the moment it should act. The start function hides which wait is used and how its
// length is given, so the test body treats them all alike.
struct WaitCase {
    const char* name;
    std::function<SequenceHandle(eng::Component&, Action)> start;
    float timeScale;
    Unit unit;
    int expected;  // frames or physics steps after the start; 0 = inside the call; -1 = never
    int tolerance;
};

class WaitTest : public TimingTest, public ::testing::WithParamInterface<WaitCase> {};

// Records how often the act ran and how far after the start, in the unit that the case names, then
// steps 200 frames, about 3.3 s, to expose a repeated call.
TEST_P(WaitTest, CallsActOnceAtTheAwaitedMoment) {
    const WaitCase& c = GetParam();
    world.setTimeScale(c.timeScale);
    int startFrame = frame();
    unsigned long long startStep = step();
    int calls = 0;
    int at = -1;
    // The act refers to locals of this test, so the world must not be stepped again after the body
    // returns; in the cases expecting no call the wait is still pending then.
    c.start(owner, [&] {
        ++calls;
        at = c.unit == Unit::Frames ? frame() - startFrame : static_cast<int>(step() - startStep);
    });
    // Checked before any frame is stepped, because an act in the next frame would otherwise be
    // told apart only by its recorded moment.
    if (c.expected == 0) {
        EXPECT_EQ(calls, 1) << "must run inside the starting call";
    }
    driver.step(200);
    if (c.expected < 0) {
        EXPECT_EQ(calls, 0);
        return;
    }
    EXPECT_EQ(calls, 1);
    EXPECT_NEAR(at, c.expected, c.tolerance);
}

// The one-unit waits take no length and fit the case's start signature directly. The helpers after
// them bind a length first and return a lambda of the same shape.
SequenceHandle oneFrame(eng::Component& o, Action a) { return TimedCallbacks::CallWaitForOneFrame(o, a); }
SequenceHandle onePhysicsStep(eng::Component& o, Action a) { return TimedCallbacks::CallWaitForOnePhysicsStep(o, a); }
// The count is captured by value because the lambda is stored in the case table and outlives this
// call.
auto frames(int n) {
    return [n](eng::Component& o, Action a) { return TimedCallbacks::CallWaitForFrame(o, n, a); };
}
auto physicsSteps(int n) {
    return [n](eng::Component& o, Action a) { return TimedCallbacks::CallWaitForPhysicsSteps(o, n, a); };
}
auto seconds(float s) {
    return [s](eng::Component& o, Action a) { return TimedCallbacks::CallWaitForSeconds(o, s, a); };
}
auto realSeconds(float s) {
    return [s](eng::Component& o, Action a) { return TimedCallbacks::CallWaitForRealTimeSeconds(o, s, a); };
}

// Frame waits ignore the time scale, and physics waits count steps, so half speed still gives 3.
// Half a second is 30 frames at full speed and 60 at half speed. With time frozen no physics step
// comes and scaled seconds do not pass, but a zero count still acts at once. Zero seconds differs
// from zero frames: it acts in the next frame.
INSTANTIATE_TEST_SUITE_P(
    TimedCallbacks, WaitTest,
    ::testing::Values(WaitCase{"OneFrame", oneFrame, 1, Unit::Frames, 1, 0},
                      WaitCase{"OneFrameWhileFrozen", oneFrame, 0, Unit::Frames, 1, 0},
                      WaitCase{"ThreeFrames", frames(3), 1, Unit::Frames, 3, 0},
                      WaitCase{"ThreeFramesWhileFrozen", frames(3), 0, Unit::Frames, 3, 0},
                      WaitCase{"ZeroFramesIsAtOnce", frames(0), 1, Unit::Frames, 0, 0},
                      WaitCase{"NegativeFramesIsAtOnce", frames(-2), 1, Unit::Frames, 0, 0},
                      WaitCase{"OnePhysicsStep", onePhysicsStep, 1, Unit::PhysicsSteps, 1, 0},
                      WaitCase{"OnePhysicsStepNeverWhileFrozen", onePhysicsStep, 0, Unit::PhysicsSteps, -1, 0},
                      WaitCase{"ThreePhysicsSteps", physicsSteps(3), 1, Unit::PhysicsSteps, 3, 0},
                      WaitCase{"ThreePhysicsStepsAtHalfSpeed", physicsSteps(3), 0.5f, Unit::PhysicsSteps, 3, 0},
                      WaitCase{"ZeroPhysicsStepsIsAtOnce", physicsSteps(0), 0, Unit::PhysicsSteps, 0, 0},
                      WaitCase{"HalfASecond", seconds(0.5f), 1, Unit::Frames, 30, 1},
                      WaitCase{"HalfASecondAtHalfSpeed", seconds(0.5f), 0.5f, Unit::Frames, 60, 1},
                      WaitCase{"ZeroSecondsIsNextFrame", seconds(0), 1, Unit::Frames, 1, 0},
                      WaitCase{"SecondsNeverWhileFrozen", seconds(0.5f), 0, Unit::Frames, -1, 0},
                      WaitCase{"RealSecondsRunWhileFrozen", realSeconds(0.5f), 0, Unit::Frames, 30, 1}),
    [](const auto& info) { return std::string(info.param.name); });

// The flag is read inside the act, since by the time step() returns the physics step is over.
TEST_F(TimingTest, PhysicsStepWaitRunsInsideThePhysicsStep) {
    bool inStep = false;
    TimedCallbacks::CallWaitForPhysicsSteps(owner, 2, [&] { inStep = world.time().inFixedStep; });
    driver.step(10);
    EXPECT_TRUE(inStep);
}

// One progress-reporting wait and the full list of values it should pass to its act, including the
// 0 from the starting call.
struct ProgressCase {
    const char* name;
    bool realTime;
    float timeScale;
    std::vector<float> expected;
};

class ProgressWaitTest : public TimingTest, public ::testing::WithParamInterface<ProgressCase> {};

// 30 fps frames against a 0.05 s wait: the second frame passes the end.
TEST_P(ProgressWaitTest, ReportsElapsedTimeEachFrameThenCallsBack) {
    const ProgressCase& c = GetParam();
    driver.setFrameTime(1.0f / 30.0f);
    world.setTimeScale(c.timeScale);
    if (c.realTime)
        TimedCallbacks::CallWaitForRealTimeSeconds(owner, 0.05f, rec.act(), rec.callback());
    else
        TimedCallbacks::CallWaitForSeconds(owner, 0.05f, rec.act(), rec.callback());
    // The first report comes inside the starting call, before any frame has run.
    ASSERT_EQ(rec.calls.size(), 1u);
    EXPECT_EQ(rec.calls[0].value, 0.0f);
    driver.step(10);
    auto values = rec.values();
    // Fatal, because the loop below reads the expected list at the same indexes.
    ASSERT_EQ(values.size(), c.expected.size());
    for (size_t i = 0; i < values.size(); ++i) EXPECT_NEAR(values[i], c.expected[i], 1e-5f) << i;
    EXPECT_EQ(rec.callbacks, 1);
    EXPECT_EQ(rec.callsAtCallback, values.size()) << "callback comes after the last act";
    // An absolute frame number works here because the world is new and nothing was stepped before
    // the start.
    EXPECT_EQ(rec.callbackFrame, 2);
}

// Two frames add up to 0.0667 s. The scaled wait reports that overshoot as it is, whereas the
// real-time wait cuts its last value to 0.05, and does so with the time scale at 0.
INSTANTIATE_TEST_SUITE_P(
    TimedCallbacks, ProgressWaitTest,
    ::testing::Values(ProgressCase{"ScaledLastValuePassesTheEnd", false, 1, {0, 1 / 30.0f, 2 / 30.0f}},
                      ProgressCase{"RealTimeLastValueIsExactlyTheEnd", true, 0, {0, 1 / 30.0f, 0.05f}}),
    [](const auto& info) { return std::string(info.param.name); });

// A wait of 0.25 s is 15 frames. Checking after 14 and after 16 leaves out the frame on the
// boundary, where rounding could decide either way.
TEST_F(TimingTest, RealTimeWaitWithoutActJustCallsBack) {
    world.setTimeScale(0);
    TimedCallbacks::CallWaitForRealTimeSeconds(owner, 0.25f, rec.callback());
    driver.step(14);
    EXPECT_EQ(rec.callbacks, 0);
    driver.step(2);
    EXPECT_EQ(rec.callbacks, 1);
}

}  // namespace
}  // namespace timing_test
