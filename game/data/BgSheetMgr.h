#pragma once
// The background sheet's rows: level backgrounds and the survival background.
#include <memory>
#include <vector>

#include "game/data/BgData.h"

class BgSheetMgr {
public:
    using Rows = std::vector<std::shared_ptr<const BgData>>;

    static const Rows& DataS();
    // Every row but the survival one, in sheet order.
    static Rows GetDataS_Level();
    static Rows GetDataS_Survival();
    // The first survival row, or null.
    static std::shared_ptr<const BgData> GetData_Survival();

    static void ResetForTests();
};
