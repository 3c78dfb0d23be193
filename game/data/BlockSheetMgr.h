#pragma once
// The survival block sheet's rows.
#include <memory>
#include <vector>

#include "game/data/StageBlockData.h"

class BlockSheetMgr {
public:
    using Rows = std::vector<std::shared_ptr<const StageBlockData>>;
    static const Rows& DataS();
    static void ResetForTests();
};
