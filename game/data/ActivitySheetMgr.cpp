/*
 * Loads the activity sheet on first use and keeps the rows for later calls; after a reset the next
 * call reads the sheet again.
 */
#include "game/data/ActivitySheetMgr.h"

#include <optional>

#include "game/base/Const.h"
#include "game/data/SpreadsheetDataManager.h"

namespace {
std::optional<ActivitySheetMgr::Rows>& held() {
    static std::optional<ActivitySheetMgr::Rows> rows;
    return rows;
}
}  // namespace

const ActivitySheetMgr::Rows& ActivitySheetMgr::DataS() {
    auto& rows = held();
    if (!rows) rows = SpreadsheetDataManager::Ins().GetBaseDataList<ActivityData>(Const::FileName_Activity);
    return *rows;
}

void ActivitySheetMgr::ResetForTests() { held().reset(); }
