#pragma once
// The survival block sheet's rows. The sheet must leave a candidate for every
// cat count and every follow-up list that play can reach: a sheet that does
// not is refused when it loads (SheetError naming the row), not found out by
// a stage that can place nothing.
#include <memory>
#include <string>
#include <vector>

#include "game/data/StageBlockData.h"

class BlockSheetMgr {
public:
    using Rows = std::vector<std::shared_ptr<const StageBlockData>>;
    static const Rows& DataS();
    // The first dead end of the rows, as a message naming the row (or the
    // start of a run), or empty. A run's first block is chosen from all rows
    // at the count the last run reached, and a block may be followed at its
    // own count or the next, so every list is checked at every count.
    static std::string FindDeadEnd(const Rows& rows);
    static void ResetForTests();
};
