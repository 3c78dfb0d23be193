/*
 * Runs the cat's appearance and the warming of its light as two timed lerps, each bending its
 * progress through an ease-in curve before handing it on.
 */
#include "game/run/EaseInShowTrigger.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldReader.h"
#include "game/run/Cat.h"
#include "game/timing/TimedCallbacks.h"
#include "game/util/FloatExtentions.h"

ENGINE_REGISTER_COMPONENT(EaseInShowTrigger);

void EaseInShowTrigger::BeginShow(Cat& cat, float, ChangeSequence changeSequence, ActionFloat lerpShowBody,
                                  Action callback, Action) {
    // This method returns nothing, so the sequence handle reaches the caller through
    // changeSequence; BeginSearch returns its handle instead. The start value and the feint
    // callback are not used here.
    changeSequence(TimedCallbacks::CallLerp(
        cat, showLerpTime, [lerpShowBody](float t) { lerpShowBody(FloatExtentions::EaseInCircular(t)); },
        std::move(callback)));
}

SequenceHandle EaseInShowTrigger::BeginSearch(Cat& cat, Action callback) {
    Cat* c = &cat;
    return TimedCallbacks::CallLerp(
        cat, searchLerpTime, [c](float t) { c->LerpSearchLight(FloatExtentions::EaseInQuintic(t)); },
        std::move(callback));
}

void EaseInShowTrigger::read(eng::FieldReader& fields) {
    CatShowTrigger::read(fields);
    fields.read("showLerpTime", showLerpTime);
    fields.read("searchLerpTime", searchLerpTime);
}
