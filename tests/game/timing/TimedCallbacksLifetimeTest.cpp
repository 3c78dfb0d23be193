// Sequences belong to their owner: they die with it silently and can be
// stopped through their handle.
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "tests/game/timing/TimingFixture.h"

namespace timing_test {
namespace {

// One way for a running sequence to end early. The two flags tell the shared test body what to
// tolerate and what else must have died, so a new way to end needs only a new row in the table
// below.
struct EndCase {
    const char* name;
    std::function<void(eng::World&, OwnerComponent&, SequenceHandle&)> end;
    bool deferred;    // destruction waits for the end of the frame: one more step may run first
    bool wholeOwner;  // ends every sequence of the owner, not just the one named
};

class OwnerEndTest : public TimingTest, public ::testing::WithParamInterface<EndCase> {};

// Runs a lerp and a timer on the same owner, applies the case's ending a third of the way through
// the lerp, and then steps far past the time when both would have finished. Silence is checked
// twice: for the values and for the completion callback.
TEST_P(OwnerEndTest, SequenceDiesSilentlyMidLerp) {
    // The owner sits below a parent so that a parent's deactivation can be tried too.
    eng::SceneObject& parent = world.createObject("parent");
    eng::SceneObject& child = parent.createChild("child");
    auto& lerpOwner = *child.addComponent<OwnerComponent>();
    // A second recorder keeps the timer's completion apart from the lerp's, so the test can tell
    // whether the neighbouring sequence survived.
    Recorder timer(world);
    SequenceHandle handle = TimedCallbacks::CallLerp(lerpOwner, 0.5f, rec.act(), rec.callback());
    TimedCallbacks::CallTimer(lerpOwner, 1, 0.1f, timer.actInt(), timer.callback());
    // Ten frames of 1/60 s are about 0.17 s, inside both the 0.5 s lerp and the 1 s timer.
    driver.step(10);
    // Fatal on purpose: if the lerp had already ended, the checks for silence below would pass
    // without proving anything.
    ASSERT_TRUE(handle.running());
    size_t before = rec.calls.size();

    GetParam().end(world, lerpOwner, handle);
    // This one frame gives a deferred destruction its chance to happen. The count taken after it
    // becomes the final one, because from here on no case may add a call.
    driver.step(1);
    size_t after = rec.calls.size();
    EXPECT_LE(after, before + (GetParam().deferred ? 1 : 0));
    EXPECT_FALSE(handle.running());

    // With the frames already run this makes 101, about 1.7 s, so a surviving 1 s timer has had
    // time to call back.
    driver.step(90);
    EXPECT_EQ(rec.calls.size(), after) << "nothing after the owner is gone";
    // A value of 1 would mean that the lerp was pushed to its end value instead of being dropped
    // midway.
    EXPECT_FALSE(rec.sawOne());
    EXPECT_EQ(rec.callbacks, 0);
    if (GetParam().wholeOwner) {
        EXPECT_EQ(timer.callbacks, 0) << "the owner's other sequences die too";
    } else {
        // Stopping by handle leaves the timer alone, so it completes once within the frames
        // stepped.
        EXPECT_EQ(timer.callbacks, 1);
    }
}

INSTANTIATE_TEST_SUITE_P(
    TimedCallbacks, OwnerEndTest,
    ::testing::Values(
        EndCase{"DeactivateOwner", [](eng::World&, OwnerComponent& o, SequenceHandle&) { o.object().setActive(false); },
                false, true},
        EndCase{"DeactivateParent",
                [](eng::World&, OwnerComponent& o, SequenceHandle&) { o.object().parent()->setActive(false); }, false,
                true},
        EndCase{"DestroyOwnerObject", [](eng::World& w, OwnerComponent& o, SequenceHandle&) { w.destroy(&o.object()); },
                true, true},
        EndCase{"DestroyOwnerComponent", [](eng::World& w, OwnerComponent& o, SequenceHandle&) { w.destroy(&o); }, true,
                true},
        EndCase{"StopThroughHandle",
                [](eng::World&, OwnerComponent& o, SequenceHandle& h) { TimedCallbacks::SafeStopSequence(o, h); },
                false, false}),
    [](const auto& info) { return std::string(info.param.name); });

// The 60 frames after reactivation are 1 s, twice the lerp's length, so a sequence that had merely
// been paused would show up as extra calls or as a callback.
TEST_F(TimingTest, ReactivatedOwnerDoesNotResumeItsSequence) {
    TimedCallbacks::CallLerp(owner, 0.5f, rec.act(), rec.callback());
    driver.step(5);
    object.setActive(false);
    // Counted after the deactivation, so that calls made during the two inactive frames would be
    // caught as well.
    size_t before = rec.calls.size();
    driver.step(2);
    object.setActive(true);
    driver.step(60);
    EXPECT_EQ(rec.calls.size(), before);
    EXPECT_EQ(rec.callbacks, 0);
}

// Both starts would normally act inside the call itself, the wait because its count is zero and
// the lerp with its opening value. Empty results therefore show that the owner's state is checked
// before the first step runs.
TEST_F(TimingTest, InactiveOwnerStartsNothing) {
    object.setActive(false);
    int calls = 0;
    SequenceHandle h = TimedCallbacks::CallWaitForFrame(owner, 0, [&] { ++calls; });
    SequenceHandle lerp = TimedCallbacks::CallLerp(owner, 0.1f, rec.act(), rec.callback());
    // A refused start gives back a handle that tests false, which is how a caller can notice it.
    EXPECT_FALSE(h);
    EXPECT_FALSE(lerp);
    object.setActive(true);
    // 20 frames are about 0.33 s, longer than the 0.1 s lerp, so a start that had only been
    // postponed until reactivation would be seen.
    driver.step(20);
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(rec.calls.empty());
    EXPECT_EQ(rec.callbacks, 0);
}

// A handle that names no sequence must not be read as "stop everything on this owner". The 0.25 s
// lerp needs 15 frames and gets 20, so it has to reach 1 and call back.
TEST_F(TimingTest, SafeStopWithoutHandleLeavesOtherSequencesRunning) {
    TimedCallbacks::CallLerp(owner, 0.25f, rec.act(), rec.callback());
    SequenceHandle none;
    TimedCallbacks::SafeStopSequence(owner, none);
    driver.step(20);
    EXPECT_EQ(rec.callbacks, 1);
    EXPECT_EQ(rec.calls.back().value, 1.0f);
}

TEST_F(TimingTest, SafeStopOfAFinishedSequenceIsHarmless) {
    // A zero-frame wait finishes inside this call, so the handle is already stale when it is
    // returned.
    SequenceHandle h = TimedCallbacks::CallWaitForFrame(owner, 0, [] {});
    Recorder other(world);
    // Started after the first sequence has ended, so the test would notice a stale handle that
    // stopped a newer sequence.
    TimedCallbacks::CallLerp(owner, 0.25f, other.act(), other.callback());
    EXPECT_FALSE(h.running());
    TimedCallbacks::SafeStopSequence(owner, h);
    driver.step(20);
    EXPECT_EQ(other.callbacks, 1);
}

// Two equal lerps share an owner and only the first is stopped, after 5 of its 30 frames. The
// second gets 45 frames in all and must complete.
TEST_F(TimingTest, StopOnlyEndsTheSequenceItNames) {
    Recorder other(world);
    SequenceHandle first = TimedCallbacks::CallLerp(owner, 0.5f, rec.act(), rec.callback());
    TimedCallbacks::CallLerp(owner, 0.5f, other.act(), other.callback());
    driver.step(5);
    TimedCallbacks::SafeStopSequence(owner, first);
    driver.step(40);
    EXPECT_EQ(rec.callbacks, 0);
    EXPECT_EQ(other.callbacks, 1);
}

// The restart pattern: stop the old sequence from inside its own step.
TEST_F(TimingTest, SequenceStoppedFromItsOwnActEndsThere) {
    // Declared ahead of the start because the act captures it by reference. The act's first call
    // comes while CallLerp is still running, before the handle is assigned; the 0.3 threshold
    // keeps that call from using the empty handle.
    SequenceHandle handle;
    int calls = 0;
    handle = TimedCallbacks::CallLerp(
        owner, 0.5f,
        [&](float t) {
            ++calls;
            if (t > 0.3f) TimedCallbacks::SafeStopSequence(owner, handle);
        },
        rec.callback());
    driver.step(60);
    EXPECT_GT(calls, 1);
    // An unstopped run would make about 31 calls, one at the start and one for each of 30 frames.
    // Staying below 15 shows that the stop took effect near the 0.3 mark.
    EXPECT_LT(calls, 15);
    EXPECT_EQ(rec.callbacks, 0);
    EXPECT_FALSE(handle.running());
}

// The DoCall form hands back a routine that does nothing by itself, however many frames pass. It
// is moved into startRoutine, which runs it up to its first wait, so the opening value 0 is there
// as soon as that call returns.
TEST_F(TimingTest, DoCallBuildsWithoutRunningUntilStarted) {
    eng::Routine routine = TimedCallbacks::DoCallLerp(owner, 0.25f, rec.act(), rec.callback());
    driver.step(5);
    EXPECT_TRUE(rec.calls.empty()) << "built, not started";
    SequenceHandle h = owner.startRoutine(std::move(routine));
    ASSERT_EQ(rec.calls.size(), 1u);
    EXPECT_EQ(rec.calls[0].value, 0.0f);
    EXPECT_TRUE(h.running());
    driver.step(20);
    EXPECT_EQ(rec.callbacks, 1);
}

TEST_F(TimingTest, EveryDoCallTwinRunsItsFirstStepWhenStarted) {
    // One counter shared by three lambdas, because the forms take acts with no argument, a float
    // or an int.
    int zeroSteps = 0;
    auto act = [&] { ++zeroSteps; };
    auto actF = [&](float) { ++zeroSteps; };
    auto actI = [&](int) { ++zeroSteps; };
    // Only these act at once: a zero frame or step count, and every progress form.
    owner.startRoutine(TimedCallbacks::DoCallWaitForFrame(owner, 0, act));
    owner.startRoutine(TimedCallbacks::DoCallWaitForPhysicsSteps(owner, 0, act));
    // The empty braces stand for an absent callback and select the overload that reports progress.
    // Without them, as further down, the same name is a plain delay that calls once at the end.
    owner.startRoutine(TimedCallbacks::DoCallWaitForSeconds(owner, 1, actF, {}));
    owner.startRoutine(TimedCallbacks::DoCallWaitForRealTimeSeconds(owner, 1, actF, {}));
    owner.startRoutine(TimedCallbacks::DoCallLerpSmooth(owner, 1, actF));
    owner.startRoutine(TimedCallbacks::DoCallLerpRealtime(owner, 1, actF));
    owner.startRoutine(TimedCallbacks::DoCallFixedLerp(owner, 1, actF));
    owner.startRoutine(TimedCallbacks::DoCallFixedLerpRealTime(owner, 1, actF));
    owner.startRoutine(TimedCallbacks::DoCallTimerRealtime(owner, 1, 1, actI, {}));
    // Two zero-count waits plus seven progress forms, each having called once.
    EXPECT_EQ(zeroSteps, 9);
    // These wait before their first call.
    owner.startRoutine(TimedCallbacks::DoCallWaitForOneFrame(owner, act));
    owner.startRoutine(TimedCallbacks::DoCallWaitForOnePhysicsStep(owner, act));
    owner.startRoutine(TimedCallbacks::DoCallWaitForSeconds(owner, 1, act));
    owner.startRoutine(TimedCallbacks::DoCallWaitForRealTimeSeconds(owner, 1, act));
    owner.startRoutine(TimedCallbacks::DoCallTimer(owner, 1, 1, actI));
    owner.startRoutine(TimedCallbacks::DoCallTimer(owner, 1, 0.5f, 1, actI));
    EXPECT_EQ(zeroSteps, 9);
    // Fifteen routines were started, and the two zero-count waits ended at once, which leaves 13.
    EXPECT_EQ(owner.runningRoutines(), 13);
}

// Passes default-constructed actions to every kind of sequence. Two things must hold: no error is
// logged for a missing action, and the sequence still runs to its end instead of stopping at the
// first skipped call.
TEST_F(TimingTest, AbsentActionsAreSkippedSilently) {
    std::vector<std::string> errors;
    // The sink writes into a local vector, so the previous one must be put back before this test
    // returns.
    auto previous = eng::Log::setSink([&](eng::LogLevel level, const std::string& msg) {
        if (level == eng::LogLevel::Error) errors.push_back(msg);
    });
    TimedCallbacks::Action none;
    TimedCallbacks::ActionFloat noneF;
    TimedCallbacks::ActionInt noneI;
    TimedCallbacks::CallWaitForOneFrame(owner, none);
    TimedCallbacks::CallWaitForFrame(owner, 0, none);
    TimedCallbacks::CallWaitForOnePhysicsStep(owner, none);
    TimedCallbacks::CallWaitForPhysicsSteps(owner, 2, none);
    TimedCallbacks::CallWaitForSeconds(owner, 0.1f, none);
    TimedCallbacks::CallWaitForSeconds(owner, 0.1f, noneF, none);
    TimedCallbacks::CallWaitForRealTimeSeconds(owner, 0.1f, none);
    TimedCallbacks::CallWaitForRealTimeSeconds(owner, 0.1f, noneF, none);
    TimedCallbacks::CallLerp(owner, 0.1f, noneF, none);
    TimedCallbacks::CallLerpSmooth(owner, 0.1f, noneF, none);
    TimedCallbacks::CallLerpRealtime(owner, 0.1f, noneF, none);
    TimedCallbacks::CallFixedLerp(owner, 0.1f, noneF, none);
    TimedCallbacks::CallFixedLerpRealTime(owner, 0.1f, noneF, none);
    TimedCallbacks::CallTimer(owner, 0.2f, 0.05f, noneI, none);
    TimedCallbacks::CallTimer(owner, 0.2f, 0.01f, 0.05f, noneI, none);
    TimedCallbacks::CallTimerRealtime(owner, 0.2f, 0.05f, noneI, none);
    // 30 frames are 0.5 s, well past the longest duration used above, 0.2 s.
    driver.step(30);
    eng::Log::setSink(previous);
    // The message after the check is evaluated only on failure, when the list has an element, so
    // front() is not reached on an empty vector.
    EXPECT_TRUE(errors.empty()) << errors.front();
    EXPECT_EQ(owner.runningRoutines(), 0) << "every sequence ran to its end";
}

}  // namespace
}  // namespace timing_test
