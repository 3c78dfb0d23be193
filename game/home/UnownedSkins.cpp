#include "game/home/UnownedSkins.h"

#include "game/data/DataMgr.h"
#include "game/util/Random.h"

SkinSheetMgr::Rows UnownedSkins::Of(ObtainType type) {
    SkinSheetMgr::Rows out;
    const GameData& d = DataMgr::Data();
    for (const auto& s : SkinSheetMgr::GetDatasByCondition(type)) {
        if (!d.HasAvatar(*s)) out.push_back(s);
    }
    return out;
}

std::shared_ptr<const SkinData> UnownedSkins::PickOne(const SkinSheetMgr::Rows& rows, Random* rng) {
    if (rows.empty()) return nullptr;
    Random fresh;
    Random& r = rng ? *rng : fresh;
    return rows[static_cast<size_t>(r.Next(static_cast<int>(rows.size())))];
}
