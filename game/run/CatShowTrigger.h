#pragma once
// The kinds that rise and search: a timed search, then an eased sink.
#include "game/run/CatActionTrigger.h"

class CatShowTrigger : public CatActionTrigger {
public:
    float searchTime = 1;
    float hideLerpTime = 2;

    // Waits searchTime, then `callback`.
    SequenceHandle SearchWait(Cat& cat, ChangeSequence changeSequence, Action callback) override;
    // Over hideLerpTime, from the search height to the hide height.
    SequenceHandle BeginHide(Cat& cat, Action callback) override;

    // Fields: isUsed, searchTime, hideLerpTime.
    void read(eng::FieldReader& fields) override;
};
