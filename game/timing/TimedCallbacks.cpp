/*
 * Turns delays, lerps and timers into coroutines that call back into game code. A Call method gets
 * a routine from its DoCall twin, which picks one of the Ie routines below and its clock, then
 * starts it on the owner and returns the handle. The repeating routines share one shape: suspend,
 * read the clock, report, and leave the loop once the time is up, with the closing callback last.
 * Elapsed time and counters live in each coroutine's own frame, so sequences running side by side
 * do not disturb one another.
 */
#include "game/timing/TimedCallbacks.h"

#include <cmath>
#include <limits>
#include <utility>

#include "engine/core/World.h"

// The routines below are free functions taking everything by value: their
// parameters live in the coroutine frame, which outlives the starting call.
namespace {

using Action = TimedCallbacks::Action;
using ActionFloat = TimedCallbacks::ActionFloat;
using ActionInt = TimedCallbacks::ActionInt;

// Calling an empty std::function throws std::bad_function_call, so the routines make their
// callbacks through this check.
template <class F, class... Args>
void callIfSet(const F& f, Args... args) {
    if (f) f(args...);
}

// Where a lerp takes its step from, and so whether it wakes per frame or per physics step.
enum class LerpClock { Scaled, Smooth, Fixed, FixedUnscaled };

// IeLerp waits by this answer and measures by stepOf, so the two must agree on a clock: a fixed
// step length counted once per rendered frame would give the wrong speed.
bool wakesOnPhysics(LerpClock clock) { return clock == LerpClock::Fixed || clock == LerpClock::FixedUnscaled; }

// Read after each wake, so the value belongs to the frame or physics step that has just resumed
// the routine.
double stepOf(LerpClock clock) {
    const eng::FrameTime& t = eng::frameTime();
    switch (clock) {
        case LerpClock::Scaled:
            return t.deltaTime();
        case LerpClock::Smooth:
            return t.smoothDeltaTime;
        case LerpClock::Fixed:
            return t.fixedDeltaTime;
        case LerpClock::FixedUnscaled:
            return t.fixedUnscaledDeltaTime();
    }
    return 0;
}

// Kept in double, because the routines subtract two of these readings and a float would lose fine
// steps as the running time grows.
double realNow() { return eng::frameTime().realtimeSinceStartup; }

eng::Routine IeWaitForOneFrame(Action act) {
    co_await eng::NextFrame{};
    callIfSet(act);
}

// With a count of 3 the routine suspends three times and acts on the third wake. A count of zero
// or less skips the loop, so nothing suspends before the action.
eng::Routine IeWaitForFrame(int frameCount, Action act) {
    for (int i = 0; i < frameCount; ++i) co_await eng::NextFrame{};
    callIfSet(act);
}

eng::Routine IeWaitForOnePhysicsStep(Action act) {
    co_await eng::NextFixedStep{};
    callIfSet(act);
}

// The same counting as IeWaitForFrame but on physics steps; here too a count of zero or less acts
// without waiting.
eng::Routine IeWaitForPhysicsSteps(int stepCount, Action act) {
    for (int i = 0; i < stepCount; ++i) co_await eng::NextFixedStep{};
    callIfSet(act);
}

eng::Routine IeWaitForSeconds(float seconds, Action act) {
    co_await eng::WaitSeconds{seconds};
    callIfSet(act);
}

// With seconds at 1 and frames of 0.4, act receives 0, 0.4, 0.8 and 1.2, then callback runs. The
// end is tested only after a wake, so even a zero duration takes one frame. While scaled time
// stands still, a positive duration keeps reporting the same value every frame.
eng::Routine IeWaitForSecondsProgress(float seconds, ActionFloat act, Action callback) {
    double elapsed = 0;
    callIfSet(act, 0.0f);
    while (true) {
        co_await eng::NextFrame{};
        elapsed += eng::frameTime().deltaTime();
        callIfSet(act, static_cast<float>(elapsed));
        if (elapsed >= seconds) break;
    }
    callIfSet(callback);
}

// Measures from a fixed start instead of adding up frame times, so it does not depend on the time
// scale. With seconds at 1 and frames 0.4 apart, act receives 0, 0.4, 0.8 and then exactly 1,
// because the end is tested before the value is reported.
eng::Routine IeWaitForRealTimeSeconds(float seconds, ActionFloat act, Action callback) {
    double start = realNow();
    callIfSet(act, 0.0f);
    while (true) {
        co_await eng::NextFrame{};
        double elapsed = realNow() - start;
        if (elapsed >= seconds) {
            callIfSet(act, seconds);
            break;
        }
        callIfSet(act, static_cast<float>(elapsed));
    }
    callIfSet(callback);
}

eng::Routine IeLerp(LerpClock clock, float duration, ActionFloat act, Action callback) {
    // Progress is kept in double so that whole-frame durations end on the expected frame.
    double t = 0;
    callIfSet(act, 0.0f);
    while (true) {
        if (wakesOnPhysics(clock))
            co_await eng::NextFixedStep{};
        else
            co_await eng::NextFrame{};
        double step = stepOf(clock);
        // A zero duration must not turn a frozen frame (0 / 0) into NaN progress.
        if (step > 0) t += duration > 0 ? step / duration : std::numeric_limits<double>::infinity();
        // Tested before reporting, so an overshoot, or the infinity from a zero duration, reaches
        // act as exactly 1.
        if (t >= 1) {
            callIfSet(act, 1.0f);
            break;
        }
        callIfSet(act, static_cast<float>(t));
    }
    callIfSet(callback);
}

// Progress comes from the real clock, not from summed steps: half a second into a duration of 2
// gives 0.25.
eng::Routine IeLerpRealtime(float duration, ActionFloat act, Action callback) {
    double start = realNow();
    callIfSet(act, 0.0f);
    while (true) {
        co_await eng::NextFrame{};
        double elapsed = realNow() - start;
        // This test also guards the division below: with a duration of zero or less the loop ends
        // here and never divides by it.
        if (duration <= elapsed) {
            callIfSet(act, 1.0f);
            break;
        }
        callIfSet(act, static_cast<float>(elapsed / duration));
    }
    callIfSet(callback);
}

eng::Routine IeTimer(float seconds, float firstTime, float interval, ActionInt eventAction, Action endAction) {
    double elapsed = 0;
    double accumulator = firstTime;
    int counter = 1;
    while (true) {
        co_await eng::NextFrame{};
        double dt = eng::frameTime().deltaTime();
        elapsed += dt;
        accumulator += dt;
        // A non-positive interval would never drain the accumulator.
        while (interval > 0 && accumulator >= interval) {
            // Subtracting the interval keeps the remainder, so late frames do not push later
            // events back. From an empty accumulator, a frame of 2.5 with an interval of 1 fires
            // two events and carries 0.5 over.
            accumulator -= interval;
            ++counter;
            callIfSet(eventAction, counter);
        }
        // Tested after the events, so those due in the last frame still fire before endAction.
        if (elapsed >= seconds) break;
    }
    callIfSet(endAction);
}

// The counter holds the number of completed intervals last reported. With an interval of 1 and
// frames at 0.6, 1.2 and 3.5 seconds, action receives 1 at the start, then 2, then 4; the number 3
// is skipped.
eng::Routine IeTimerRealtime(float seconds, float interval, ActionInt action, Action callback) {
    double start = realNow();
    int counter = 0;
    callIfSet(action, 1);
    while (true) {
        co_await eng::NextFrame{};
        double elapsed = realNow() - start;
        if (interval > 0) {
            // The count is capped while still a double, since converting a value outside the int
            // range is undefined. The cap is one below the largest int so that n + 1 cannot
            // overflow.
            double intervals = std::floor(elapsed / interval);
            int n = intervals >= std::numeric_limits<int>::max() - 1 ? std::numeric_limits<int>::max() - 1
                                                                     : static_cast<int>(intervals);
            if (n != counter) {
                counter = n;
                callIfSet(action, n + 1);
            }
        }
        if (elapsed >= seconds) break;
    }
    callIfSet(callback);
}

}  // namespace

// ---------------------------------------------------------------- frames and physics steps

SequenceHandle TimedCallbacks::CallWaitForOneFrame(eng::Component& owner, Action act) {
    return owner.startRoutine(DoCallWaitForOneFrame(owner, std::move(act)));
}
// Not a coroutine itself: it moves the action into the routine it returns. The owner goes unused
// here, as the tie to it is made by startRoutine.
eng::Routine TimedCallbacks::DoCallWaitForOneFrame(eng::Component&, Action act) {
    return IeWaitForOneFrame(std::move(act));
}

SequenceHandle TimedCallbacks::CallWaitForFrame(eng::Component& owner, int frameCount, Action act) {
    return owner.startRoutine(DoCallWaitForFrame(owner, frameCount, std::move(act)));
}
eng::Routine TimedCallbacks::DoCallWaitForFrame(eng::Component&, int frameCount, Action act) {
    return IeWaitForFrame(frameCount, std::move(act));
}

SequenceHandle TimedCallbacks::CallWaitForOnePhysicsStep(eng::Component& owner, Action act) {
    return owner.startRoutine(DoCallWaitForOnePhysicsStep(owner, std::move(act)));
}
eng::Routine TimedCallbacks::DoCallWaitForOnePhysicsStep(eng::Component&, Action act) {
    return IeWaitForOnePhysicsStep(std::move(act));
}

SequenceHandle TimedCallbacks::CallWaitForPhysicsSteps(eng::Component& owner, int frameCount, Action act) {
    return owner.startRoutine(DoCallWaitForPhysicsSteps(owner, frameCount, std::move(act)));
}
eng::Routine TimedCallbacks::DoCallWaitForPhysicsSteps(eng::Component&, int frameCount, Action act) {
    return IeWaitForPhysicsSteps(frameCount, std::move(act));
}

// ---------------------------------------------------------------- seconds

SequenceHandle TimedCallbacks::CallWaitForSeconds(eng::Component& owner, float seconds, Action act) {
    return owner.startRoutine(DoCallWaitForSeconds(owner, seconds, std::move(act)));
}
// Leaves the waiting to the engine's WaitSeconds, while the overload with a progress action wakes
// every frame and adds up the time itself.
eng::Routine TimedCallbacks::DoCallWaitForSeconds(eng::Component&, float seconds, Action act) {
    return IeWaitForSeconds(seconds, std::move(act));
}

SequenceHandle TimedCallbacks::CallWaitForSeconds(eng::Component& owner, float seconds, ActionFloat act,
                                                  Action callback) {
    return owner.startRoutine(DoCallWaitForSeconds(owner, seconds, std::move(act), std::move(callback)));
}
eng::Routine TimedCallbacks::DoCallWaitForSeconds(eng::Component&, float seconds, ActionFloat act, Action callback) {
    return IeWaitForSecondsProgress(seconds, std::move(act), std::move(callback));
}

SequenceHandle TimedCallbacks::CallWaitForRealTimeSeconds(eng::Component& owner, float seconds, Action callback) {
    return owner.startRoutine(DoCallWaitForRealTimeSeconds(owner, seconds, std::move(callback)));
}
eng::Routine TimedCallbacks::DoCallWaitForRealTimeSeconds(eng::Component& owner, float seconds, Action callback) {
    // The shared do-nothing action fills the progress slot, so both real-time overloads run the
    // same loop and end by the same test.
    return DoCallWaitForRealTimeSeconds(owner, seconds, ActionExtensions::EmptyActionFloat(), std::move(callback));
}

SequenceHandle TimedCallbacks::CallWaitForRealTimeSeconds(eng::Component& owner, float seconds, ActionFloat act,
                                                          Action callback) {
    return owner.startRoutine(DoCallWaitForRealTimeSeconds(owner, seconds, std::move(act), std::move(callback)));
}
eng::Routine TimedCallbacks::DoCallWaitForRealTimeSeconds(eng::Component&, float seconds, ActionFloat act,
                                                          Action callback) {
    return IeWaitForRealTimeSeconds(seconds, std::move(act), std::move(callback));
}

// ---------------------------------------------------------------- lerps

SequenceHandle TimedCallbacks::CallLerp(eng::Component& owner, float duration, ActionFloat act, Action callback) {
    return owner.startRoutine(DoCallLerp(owner, duration, std::move(act), std::move(callback)));
}
eng::Routine TimedCallbacks::DoCallLerp(eng::Component&, float duration, ActionFloat act, Action callback) {
    // The scaled, smooth and two fixed lerps differ only in the clock given to IeLerp; the
    // real-time one has its own routine because it measures from a start time.
    return IeLerp(LerpClock::Scaled, duration, std::move(act), std::move(callback));
}

SequenceHandle TimedCallbacks::CallLerpSmooth(eng::Component& owner, float duration, ActionFloat act, Action callback) {
    return owner.startRoutine(DoCallLerpSmooth(owner, duration, std::move(act), std::move(callback)));
}
eng::Routine TimedCallbacks::DoCallLerpSmooth(eng::Component&, float duration, ActionFloat act, Action callback) {
    return IeLerp(LerpClock::Smooth, duration, std::move(act), std::move(callback));
}

SequenceHandle TimedCallbacks::CallLerpRealtime(eng::Component& owner, float duration, ActionFloat act,
                                                Action callback) {
    return owner.startRoutine(DoCallLerpRealtime(owner, duration, std::move(act), std::move(callback)));
}
eng::Routine TimedCallbacks::DoCallLerpRealtime(eng::Component&, float duration, ActionFloat act, Action callback) {
    return IeLerpRealtime(duration, std::move(act), std::move(callback));
}

SequenceHandle TimedCallbacks::CallFixedLerp(eng::Component& owner, float duration, ActionFloat act, Action callback) {
    return owner.startRoutine(DoCallFixedLerp(owner, duration, std::move(act), std::move(callback)));
}
eng::Routine TimedCallbacks::DoCallFixedLerp(eng::Component&, float duration, ActionFloat act, Action callback) {
    return IeLerp(LerpClock::Fixed, duration, std::move(act), std::move(callback));
}

SequenceHandle TimedCallbacks::CallFixedLerpRealTime(eng::Component& owner, float duration, ActionFloat act,
                                                     Action callback) {
    return owner.startRoutine(DoCallFixedLerpRealTime(owner, duration, std::move(act), std::move(callback)));
}
eng::Routine TimedCallbacks::DoCallFixedLerpRealTime(eng::Component&, float duration, ActionFloat act,
                                                     Action callback) {
    return IeLerp(LerpClock::FixedUnscaled, duration, std::move(act), std::move(callback));
}

// ---------------------------------------------------------------- timers

SequenceHandle TimedCallbacks::CallTimer(eng::Component& owner, float seconds, float interval, ActionInt eventAction,
                                         Action endAction) {
    return owner.startRoutine(DoCallTimer(owner, seconds, interval, std::move(eventAction), std::move(endAction)));
}
eng::Routine TimedCallbacks::DoCallTimer(eng::Component& owner, float seconds, float interval, ActionInt eventAction,
                                         Action endAction) {
    // A firstTime of 0 leaves the accumulator empty, so the first event comes after one full
    // interval.
    return DoCallTimer(owner, seconds, 0.0f, interval, std::move(eventAction), std::move(endAction));
}

SequenceHandle TimedCallbacks::CallTimer(eng::Component& owner, float seconds, float firstTime, float interval,
                                         ActionInt eventAction, Action endAction) {
    return owner.startRoutine(
        DoCallTimer(owner, seconds, firstTime, interval, std::move(eventAction), std::move(endAction)));
}
eng::Routine TimedCallbacks::DoCallTimer(eng::Component&, float seconds, float firstTime, float interval,
                                         ActionInt eventAction, Action endAction) {
    return IeTimer(seconds, firstTime, interval, std::move(eventAction), std::move(endAction));
}

SequenceHandle TimedCallbacks::CallTimerRealtime(eng::Component& owner, float seconds, float interval, ActionInt action,
                                                 Action callback) {
    return owner.startRoutine(DoCallTimerRealtime(owner, seconds, interval, std::move(action), std::move(callback)));
}
eng::Routine TimedCallbacks::DoCallTimerRealtime(eng::Component&, float seconds, float interval, ActionInt action,
                                                 Action callback) {
    return IeTimerRealtime(seconds, interval, std::move(action), std::move(callback));
}

// ---------------------------------------------------------------- stopping

void TimedCallbacks::SafeStopSequence(eng::Component& owner, const SequenceHandle& handle) {
    // The handle must be one that this owner started. An empty one is skipped, so callers can stop
    // a sequence before ever having started it.
    if (handle) owner.stopRoutine(handle);
}
