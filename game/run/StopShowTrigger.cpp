/*
 * Shows the cat in two rises with a pause between them, then offers the search as a separate step.
 * BeginShow chains its timed steps, handing each new sequence to changeSequence, and calls
 * callback after the second rise. BeginSearch instead returns its handle to the caller.
 */
#include "game/run/StopShowTrigger.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldReader.h"
#include "game/run/Cat.h"
#include "game/timing/TimedCallbacks.h"
#include "game/util/FloatExtentions.h"

ENGINE_REGISTER_COMPONENT(StopShowTrigger);

void StopShowTrigger::BeginShow(Cat& cat, float, ChangeSequence changeSequence, ActionFloat lerpShowBody,
                                Action callback, Action) {
    // The timings are taken now: the chain runs on the cat, whatever becomes of this trigger.
    Cat* c = &cat;
    const float stop = stopTime, second = secondShowLerpTime;
    // Built before the steps that lead to it, since each captures its successor. The first rise
    // ends at 1 * 0.5 and this one starts at 0 * 0.5 + 0.5, so the body does not jump.
    auto secondRise = [c, changeSequence, lerpShowBody, callback, second] {
        changeSequence(TimedCallbacks::CallLerp(
            *c, second, [lerpShowBody](float t) { lerpShowBody(FloatExtentions::EaseInOutCubic(t) * 0.5f + 0.5f); },
            callback));
    };
    auto pause = [c, changeSequence, secondRise, stop] {
        changeSequence(TimedCallbacks::CallWaitForSeconds(*c, stop, secondRise));
    };
    changeSequence(TimedCallbacks::CallLerp(
        cat, firstShowLerpTime, [lerpShowBody](float t) { lerpShowBody(FloatExtentions::EaseInOutCubic(t) * 0.5f); },
        pause));
}

SequenceHandle StopShowTrigger::BeginSearch(Cat& cat, Action callback) {
    Cat* c = &cat;
    // The quintic ease starts the light very slowly and speeds it up towards the end.
    return TimedCallbacks::CallLerp(
        cat, searchLerpTime, [c](float t) { c->LerpSearchLight(FloatExtentions::EaseInQuintic(t)); },
        std::move(callback));
}

void StopShowTrigger::read(eng::FieldReader& fields) {
    CatShowTrigger::read(fields);
    fields.read("firstShowLerpTime", firstShowLerpTime);
    fields.read("stopTime", stopTime);
    fields.read("secondShowLerpTime", secondShowLerpTime);
    fields.read("searchLerpTime", searchLerpTime);
}
