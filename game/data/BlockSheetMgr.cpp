#include "game/data/BlockSheetMgr.h"

#include <optional>

#include "game/base/Const.h"
#include "game/data/SpreadsheetDataManager.h"

namespace {
std::optional<BlockSheetMgr::Rows>& held() {
    static std::optional<BlockSheetMgr::Rows> rows;
    return rows;
}
} // namespace

const BlockSheetMgr::Rows& BlockSheetMgr::DataS() {
    auto& rows = held();
    if (!rows) rows = SpreadsheetDataManager::Ins().GetBaseDataList<StageBlockData>(Const::FileName_LevelBlock);
    return *rows;
}

void BlockSheetMgr::ResetForTests() { held().reset(); }
