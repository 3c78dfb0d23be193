#pragma once
// The skin sheet's rows and the catalogue queries. Every query walks the
// sheet in row order; lookups by id take the first match.
#include <memory>
#include <vector>

#include "game/data/ObtainType.h"
#include "game/data/SkinData.h"
#include "game/data/SkinType.h"

class SkinSheetMgr {
public:
    using Rows = std::vector<std::shared_ptr<const SkinData>>;

    static const Rows& DataS();
    static std::shared_ptr<const SkinData> GetData(int32_t id);

    static Rows GetByType(SkinType type);
    static Rows GetCats() { return GetByType(SkinType::Cat); }
    static Rows GetFaces() { return GetByType(SkinType::Face); }
    static Rows GetHats() { return GetByType(SkinType::Hat); }
    static Rows GetGirls() { return GetByType(SkinType::Girl); }

    static Rows GetDatasByCondition(ObtainType condition);
    // Sorted by ascending order / value; rows with equal keys may come in any order.
    static Rows GetDatas_ByCondition_SortByOrder(ObtainType condition);
    static Rows GetDatas_ByCondition_SortByValue(ObtainType condition);

    static void ResetForTests();
};
