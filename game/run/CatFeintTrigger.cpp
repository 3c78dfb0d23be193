/*
 * Stubs out the three steps after the rise: each returns an empty handle and drops its callback
 * uncalled.
 */
#include "game/run/CatFeintTrigger.h"

SequenceHandle CatFeintTrigger::BeginSearch(Cat&, Action) { return {}; }

SequenceHandle CatFeintTrigger::SearchWait(Cat&, ChangeSequence, Action) { return {}; }

SequenceHandle CatFeintTrigger::BeginHide(Cat&, Action) { return {}; }
