#include "game/data/SkinSheetMgr.h"

#include <algorithm>
#include <optional>

#include "game/base/Const.h"
#include "game/data/SpreadsheetDataManager.h"

namespace {
std::optional<SkinSheetMgr::Rows>& held() {
    static std::optional<SkinSheetMgr::Rows> rows;
    return rows;
}
}  // namespace

const SkinSheetMgr::Rows& SkinSheetMgr::DataS() {
    auto& rows = held();
    if (!rows) rows = SpreadsheetDataManager::Ins().GetBaseDataList<SkinData>(Const::FileName_Skin);
    return *rows;
}

std::shared_ptr<const SkinData> SkinSheetMgr::GetData(int32_t id) {
    for (const auto& s : DataS()) {
        if (s->id == id) return s;
    }
    return nullptr;
}

SkinSheetMgr::Rows SkinSheetMgr::GetByType(SkinType type) {
    Rows out;
    for (const auto& s : DataS()) {
        if (s->Category() == type) out.push_back(s);
    }
    return out;
}

SkinSheetMgr::Rows SkinSheetMgr::GetDatasByCondition(ObtainType condition) {
    Rows out;
    for (const auto& s : DataS()) {
        if (s->ConditionType() == condition) out.push_back(s);
    }
    return out;
}

// Keys are compared directly: comparing by subtraction overflows for keys far apart.
SkinSheetMgr::Rows SkinSheetMgr::GetDatas_ByCondition_SortByOrder(ObtainType condition) {
    Rows out = GetDatasByCondition(condition);
    std::sort(out.begin(), out.end(), [](const auto& a, const auto& b) { return a->order < b->order; });
    return out;
}

SkinSheetMgr::Rows SkinSheetMgr::GetDatas_ByCondition_SortByValue(ObtainType condition) {
    Rows out = GetDatasByCondition(condition);
    std::sort(out.begin(), out.end(), [](const auto& a, const auto& b) { return a->value < b->value; });
    return out;
}

void SkinSheetMgr::ResetForTests() { held().reset(); }
