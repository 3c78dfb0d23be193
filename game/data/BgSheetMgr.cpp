/*
 * Loads the background sheet on first use, keeps the rows, and splits them by id into level and
 * survival backgrounds. The filtered lists are new vectors that share the row objects, so they
 * outlive a reset, while the reference from DataS does not.
 */
#include "game/data/BgSheetMgr.h"

#include <optional>

#include "game/base/Const.h"
#include "game/data/SpreadsheetDataManager.h"

namespace {
std::optional<BgSheetMgr::Rows>& held() {
    static std::optional<BgSheetMgr::Rows> rows;
    return rows;
}
}  // namespace

const BgSheetMgr::Rows& BgSheetMgr::DataS() {
    auto& rows = held();
    if (!rows) rows = SpreadsheetDataManager::Ins().GetBaseDataList<BgData>(Const::FileName_Bg);
    return *rows;
}

BgSheetMgr::Rows BgSheetMgr::GetDataS_Level() {
    Rows out;
    for (const auto& r : DataS()) {
        if (r->id != Const::Survival_BackgroundDataId) out.push_back(r);
    }
    return out;
}

BgSheetMgr::Rows BgSheetMgr::GetDataS_Survival() {
    Rows out;
    for (const auto& r : DataS()) {
        if (r->id == Const::Survival_BackgroundDataId) out.push_back(r);
    }
    return out;
}

// Stops at the first match in sheet order, so further rows with the survival id are ignored here.
std::shared_ptr<const BgData> BgSheetMgr::GetData_Survival() {
    for (const auto& r : DataS()) {
        if (r->id == Const::Survival_BackgroundDataId) return r;
    }
    return nullptr;
}

void BgSheetMgr::ResetForTests() { held().reset(); }
