/*
 * Supplies the timed search and the eased sink for the kinds that search. Both steps start a
 * sequence on the cat, give it the callback to run at the end, and return its handle.
 */
#include "game/run/CatShowTrigger.h"

#include "engine/core/FieldReader.h"
#include "game/run/Cat.h"
#include "game/timing/TimedCallbacks.h"
#include "game/util/FloatExtentions.h"

SequenceHandle CatShowTrigger::SearchWait(Cat& cat, ChangeSequence, Action callback) {
    return TimedCallbacks::CallWaitForSeconds(cat, searchTime, std::move(callback));
}

SequenceHandle CatShowTrigger::BeginHide(Cat& cat, Action callback) {
    // Sequences die with the cat, so the cat outlives every step they take.
    Cat* c = &cat;
    // The easing reshapes the progress before LerpHideBody sees it, so it changes the pace of the
    // sink and not its duration.
    return TimedCallbacks::CallLerp(
        cat, hideLerpTime, [c](float t) { c->LerpHideBody(FloatExtentions::EaseInOutCubic(t)); }, std::move(callback));
}

void CatShowTrigger::read(eng::FieldReader& fields) {
    CatActionTrigger::read(fields);
    fields.read("searchTime", searchTime);
    fields.read("hideLerpTime", hideLerpTime);
}
