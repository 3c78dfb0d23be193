/*
 * Gives access to one shared list of activity rows, which callers can only read.
 */
#pragma once
// The activity sheet's rows.
#include <memory>
#include <vector>

#include "game/data/ActivityData.h"

class ActivitySheetMgr {
public:
    using Rows = std::vector<std::shared_ptr<const ActivityData>>;
    static const Rows& DataS();
    static void ResetForTests();
};
