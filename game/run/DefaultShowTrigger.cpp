/*
 * Supplies the rise and the warm-up of a plain appearance, while the search and the sink come from
 * CatShowTrigger. Each step eases a progress value, passes it on to move the body or the light,
 * and leaves the callback to its sequence.
 */
#include "game/run/DefaultShowTrigger.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldReader.h"
#include "game/run/Cat.h"
#include "game/timing/TimedCallbacks.h"
#include "game/util/FloatExtentions.h"

ENGINE_REGISTER_COMPONENT(DefaultShowTrigger);

// The rise has no return value, so its handle goes out through changeSequence. The feint callback
// is ignored because this kind does not turn back.
void DefaultShowTrigger::BeginShow(Cat& cat, float, ChangeSequence changeSequence, ActionFloat lerpShowBody,
                                   Action callback, Action) {
    changeSequence(TimedCallbacks::CallLerp(
        cat, showLerpTime, [lerpShowBody](float t) { lerpShowBody(FloatExtentions::EaseInOutCubic(t)); },
        std::move(callback)));
}

SequenceHandle DefaultShowTrigger::BeginSearch(Cat& cat, Action callback) {
    // The lambda holds the cat and not this trigger, so the warm-up does not rely on the trigger
    // staying alive.
    Cat* c = &cat;
    return TimedCallbacks::CallLerp(
        cat, searchLerpTime, [c](float t) { c->LerpSearchLight(FloatExtentions::EaseInQuintic(t)); },
        std::move(callback));
}

void DefaultShowTrigger::read(eng::FieldReader& fields) {
    CatShowTrigger::read(fields);
    fields.read("showLerpTime", showLerpTime);
    fields.read("searchLerpTime", searchLerpTime);
}
