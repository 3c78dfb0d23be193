/*
 * Drives the cat's eased rise and light warm-up, then a side-to-side sweep of its find angle.
 * SearchWait and Find both enter sweep, which chains turns and waits through callbacks and starts
 * itself again after the last one. Each step of the loop hands its sequence to changeSequence, so
 * the holder of that handle can end the loop by stopping the current step.
 */
#include "game/run/DefaultShowFindTrigger.h"

#include <cmath>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldReader.h"
#include "game/run/Cat.h"
#include "game/timing/TimedCallbacks.h"
#include "game/util/FloatExtentions.h"

ENGINE_REGISTER_COMPONENT(DefaultShowFindTrigger);

void DefaultShowFindTrigger::BeginShow(Cat& cat, float, ChangeSequence changeSequence, ActionFloat lerpShowBody,
                                       Action callback, Action) {
    changeSequence(TimedCallbacks::CallLerp(
        cat, showLerpTime, [lerpShowBody](float t) { lerpShowBody(FloatExtentions::EaseInOutCubic(t)); },
        std::move(callback)));
}

SequenceHandle DefaultShowFindTrigger::BeginSearch(Cat& cat, Action callback) {
    // The angle is kept on the cat, so it may still hold the place where an earlier sweep stopped.
    cat.FindAngle(initialFindAngle);
    Cat* c = &cat;
    return TimedCallbacks::CallLerp(
        cat, searchLerpTime, [c](float t) { c->LerpSearchLight(FloatExtentions::EaseInQuintic(t)); },
        std::move(callback));
}

namespace {

// A sweep's values, taken when it starts: the loop runs on the cat and keeps
// going even if its trigger's stage block is removed meanwhile.
struct Sweep {
    // Signed: a sweep turns to -angle first and to +angle second.
    float angle;
    float speed;
    float wait;
};

void move(Cat* c, float speed, float toAngle, const CatActionTrigger::ChangeSequence& changeSequence,
          CatActionTrigger::Action then) {
    // Read when the turn starts, so each turn continues from where the beam stands. At 45 degrees
    // per second, going from 0 to -45 takes 1 s and from -45 to 45 takes 2 s. The sign of the
    // speed does not matter.
    const float from = c->FindAngle();
    // A zero speed would never arrive; it turns at once instead.
    const float duration = speed != 0 ? std::fabs(toAngle - from) / std::fabs(speed) : 0.0f;
    changeSequence(TimedCallbacks::CallLerp(
        *c, duration,
        [c, from, toAngle](float t) { c->FindAngle(from + (toAngle - from) * FloatExtentions::EaseInOutQuadratic(t)); },
        std::move(then)));
}

// The steps are defined last to first, because each lambda captures the one that follows it. They
// run as turn to -angle, wait, turn to +angle, wait, again. Captures are by value, since the steps
// run after this call has returned.
void sweep(Cat* c, Sweep s, CatActionTrigger::ChangeSequence changeSequence) {
    auto again = [c, s, changeSequence] { sweep(c, s, changeSequence); };
    auto waitBack = [c, s, changeSequence, again] {
        changeSequence(TimedCallbacks::CallWaitForSeconds(*c, s.wait, again));
    };
    auto moveBack = [c, s, changeSequence, waitBack] { move(c, s.speed, s.angle, changeSequence, waitBack); };
    auto waitOut = [c, s, changeSequence, moveBack] {
        changeSequence(TimedCallbacks::CallWaitForSeconds(*c, s.wait, moveBack));
    };
    move(c, s.speed, -s.angle, changeSequence, waitOut);
}

}  // namespace

SequenceHandle DefaultShowFindTrigger::SearchWait(Cat& cat, ChangeSequence changeSequence, Action) {
    Cat* c = &cat;
    // A first move to the right needs a negative find angle, and sweep negates the angle for its
    // first turn, so the value is positive here. With the defaults the beam goes to -45, then 45,
    // then -45 again.
    const Sweep s{findAngle * (isFirstMoveRight ? 1.0f : -1.0f), findMoveSpeed, findWaitTime};
    return TimedCallbacks::CallWaitForSeconds(cat, beginFindTime,
                                              [c, s, changeSequence] { sweep(c, s, changeSequence); });
}

// Starts sweeping at once, without the beginFindTime wait; the sequences reach the caller through
// changeSequence alone.
void DefaultShowFindTrigger::Find(Cat& cat, ChangeSequence changeSequence) {
    const float s = isFirstMoveRight ? 1.0f : -1.0f;
    sweep(&cat, Sweep{findAngle * s, findMoveSpeed, findWaitTime}, std::move(changeSequence));
}

// Makes a single turn with no wait or repeat, leaving what comes next to `then`.
void DefaultShowFindTrigger::FindMove(Cat& cat, float toAngle, ChangeSequence changeSequence, Action then) {
    move(&cat, findMoveSpeed, toAngle, changeSequence, std::move(then));
}

void DefaultShowFindTrigger::read(eng::FieldReader& fields) {
    CatShowTrigger::read(fields);
    fields.read("showLerpTime", showLerpTime);
    fields.read("searchLerpTime", searchLerpTime);
    fields.read("beginFindTime", beginFindTime);
    fields.read("findMoveSpeed", findMoveSpeed);
    fields.read("isFirstMoveRight", isFirstMoveRight);
    fields.read("initialFindAngle", initialFindAngle);
    fields.read("findAngle", findAngle);
    fields.read("findWaitTime", findWaitTime);
}
