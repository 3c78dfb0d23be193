/*
 * Plays a feint as a chain of three timed steps: rise to half, wait, sink. Each step starts the
 * next when it ends and hands its sequence to changeSequence.
 */
#include "game/run/StopFeintTrigger.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldReader.h"
#include "game/run/Cat.h"
#include "game/timing/TimedCallbacks.h"
#include "game/util/FloatExtentions.h"

ENGINE_REGISTER_COMPONENT(StopFeintTrigger);

void StopFeintTrigger::BeginShow(Cat& cat, float, ChangeSequence changeSequence, ActionFloat lerpShowBody, Action,
                                 Action feintCallback) {
    Cat* c = &cat;
    const float stop = stopTime, hide = hideLerpTime;
    // The steps are built last to first, because each one captures the one that follows it.
    auto sink = [c, changeSequence, feintCallback, hide] {
        // Saved before the sinking starts, so the cat goes down from the height it stopped at.
        c->SavePositionY();
        changeSequence(TimedCallbacks::CallLerp(
            *c, hide, [c](float t) { c->LerpOnTheWayHideBody(FloatExtentions::EaseInOutCubic(t)); }, feintCallback));
    };
    auto pause = [c, changeSequence, sink, stop] {
        changeSequence(TimedCallbacks::CallWaitForSeconds(*c, stop, sink));
    };
    // Halving the eased value ends the rise at 0.5 of the full show.
    changeSequence(TimedCallbacks::CallLerp(
        cat, showLerpTime, [lerpShowBody](float t) { lerpShowBody(FloatExtentions::EaseInOutCubic(t) * 0.5f); },
        pause));
}

void StopFeintTrigger::read(eng::FieldReader& fields) {
    CatActionTrigger::read(fields);
    fields.read("showLerpTime", showLerpTime);
    fields.read("stopTime", stopTime);
    fields.read("hideLerpTime", hideLerpTime);
}
