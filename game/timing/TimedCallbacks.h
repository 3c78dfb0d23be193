#pragma once
// The game's clock: work scheduled on a component over frames, physics steps
// and seconds. Each Call… starts a sequence on `owner` and returns its handle;
// each DoCall… twin only builds the routine for a caller that starts it itself.
//
// A sequence runs its first step inside the call that starts it, belongs to
// its owner and ends silently (no further action or callback) when the owner
// is destroyed, its object deactivated, or it is stopped through its handle.
// An empty std::function passed as an action is simply not called.
//
// Time bases: scaled frame time is 0 while the game is frozen; smoothed frame
// time follows it with a lag; fixed lerps step on physics steps, which stop at
// time scale 0; real time runs on regardless.
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "game/timing/ActionExtensions.h"
#include "game/timing/SequenceHandle.h"

class TimedCallbacks {
public:
    using Action = std::function<void()>;
    using ActionFloat = std::function<void(float)>;
    using ActionInt = std::function<void(int)>;

    // ---- frames and physics steps
    static SequenceHandle CallWaitForOneFrame(eng::Component& owner, Action act);
    static eng::Routine DoCallWaitForOneFrame(eng::Component& owner, Action act);
    // `act` at the frameCount-th following frame; at once when frameCount <= 0.
    static SequenceHandle CallWaitForFrame(eng::Component& owner, int frameCount, Action act);
    static eng::Routine DoCallWaitForFrame(eng::Component& owner, int frameCount, Action act);
    static SequenceHandle CallWaitForOnePhysicsStep(eng::Component& owner, Action act);
    static eng::Routine DoCallWaitForOnePhysicsStep(eng::Component& owner, Action act);
    static SequenceHandle CallWaitForPhysicsSteps(eng::Component& owner, int frameCount, Action act);
    static eng::Routine DoCallWaitForPhysicsSteps(eng::Component& owner, int frameCount, Action act);

    // ---- seconds
    // `act` once `seconds` of scaled time have passed.
    static SequenceHandle CallWaitForSeconds(eng::Component& owner, float seconds, Action act);
    static eng::Routine DoCallWaitForSeconds(eng::Component& owner, float seconds, Action act);
    // act(elapsed scaled time) now and every frame, then `callback` in the frame
    // elapsed reaches `seconds`; the last act value may pass `seconds`.
    static SequenceHandle CallWaitForSeconds(eng::Component& owner, float seconds, ActionFloat act, Action callback);
    static eng::Routine DoCallWaitForSeconds(eng::Component& owner, float seconds, ActionFloat act, Action callback);
    // As above in real time, except that the last act value is exactly `seconds`.
    static SequenceHandle CallWaitForRealTimeSeconds(eng::Component& owner, float seconds, Action callback);
    static eng::Routine DoCallWaitForRealTimeSeconds(eng::Component& owner, float seconds, Action callback);
    static SequenceHandle CallWaitForRealTimeSeconds(eng::Component& owner, float seconds, ActionFloat act,
                                                     Action callback);
    static eng::Routine DoCallWaitForRealTimeSeconds(eng::Component& owner, float seconds, ActionFloat act,
                                                     Action callback);

    // ---- lerps: act(0) now, act(t) with 0 < t < 1 per step, then act(1) and
    // `callback`. A duration <= 0 ends at the first step that advances time.
    static SequenceHandle CallLerp(eng::Component& owner, float duration, ActionFloat act,
                                   Action callback = ActionExtensions::EmptyAction());
    static eng::Routine DoCallLerp(eng::Component& owner, float duration, ActionFloat act,
                                   Action callback = ActionExtensions::EmptyAction());
    static SequenceHandle CallLerpSmooth(eng::Component& owner, float duration, ActionFloat act,
                                         Action callback = ActionExtensions::EmptyAction());
    static eng::Routine DoCallLerpSmooth(eng::Component& owner, float duration, ActionFloat act,
                                         Action callback = ActionExtensions::EmptyAction());
    // Progress is elapsed real time over `duration`: runs on while frozen.
    static SequenceHandle CallLerpRealtime(eng::Component& owner, float duration, ActionFloat act,
                                           Action callback = ActionExtensions::EmptyAction());
    static eng::Routine DoCallLerpRealtime(eng::Component& owner, float duration, ActionFloat act,
                                           Action callback = ActionExtensions::EmptyAction());
    // One step per physics step, by the fixed step (scaled) ...
    static SequenceHandle CallFixedLerp(eng::Component& owner, float duration, ActionFloat act,
                                        Action callback = ActionExtensions::EmptyAction());
    static eng::Routine DoCallFixedLerp(eng::Component& owner, float duration, ActionFloat act,
                                        Action callback = ActionExtensions::EmptyAction());
    // ... or by the real-time length of a physics step.
    static SequenceHandle CallFixedLerpRealTime(eng::Component& owner, float duration, ActionFloat act,
                                                Action callback = ActionExtensions::EmptyAction());
    static eng::Routine DoCallFixedLerpRealTime(eng::Component& owner, float duration, ActionFloat act,
                                                Action callback = ActionExtensions::EmptyAction());

    // ---- timers
    // Over scaled time: eventAction(2), (3), … every `interval` (the first after
    // interval − firstTime), then `endAction` once `seconds` have passed. Long
    // frames fire several events. No events when interval <= 0.
    static SequenceHandle CallTimer(eng::Component& owner, float seconds, float interval, ActionInt eventAction,
                                    Action endAction = ActionExtensions::EmptyAction());
    static eng::Routine DoCallTimer(eng::Component& owner, float seconds, float interval, ActionInt eventAction,
                                    Action endAction = ActionExtensions::EmptyAction());
    static SequenceHandle CallTimer(eng::Component& owner, float seconds, float firstTime, float interval,
                                    ActionInt eventAction, Action endAction = ActionExtensions::EmptyAction());
    static eng::Routine DoCallTimer(eng::Component& owner, float seconds, float firstTime, float interval,
                                    ActionInt eventAction, Action endAction = ActionExtensions::EmptyAction());
    // Over real time: action(1) now, then action(n + 1) in the frame the n-th
    // interval completes (at most one per frame, so a long frame skips numbers),
    // then `callback` once `seconds` have passed. Only action(1) when interval <= 0.
    static SequenceHandle CallTimerRealtime(eng::Component& owner, float seconds, float interval, ActionInt action,
                                            Action callback);
    static eng::Routine DoCallTimerRealtime(eng::Component& owner, float seconds, float interval, ActionInt action,
                                            Action callback);

    // Stops the sequence on `owner`; an empty or finished handle is fine.
    static void SafeStopSequence(eng::Component& owner, const SequenceHandle& handle);
};
