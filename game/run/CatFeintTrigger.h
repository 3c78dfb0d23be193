#pragma once
// The kinds that rise and turn back without searching: the cat never calls
// their search and hide steps.
#include "game/run/CatActionTrigger.h"

class CatFeintTrigger : public CatActionTrigger {
public:
    SequenceHandle BeginSearch(Cat& cat, Action callback) override;
    SequenceHandle SearchWait(Cat& cat, ChangeSequence changeSequence, Action callback) override;
    SequenceHandle BeginHide(Cat& cat, Action callback) override;
};
