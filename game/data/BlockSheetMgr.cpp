/*
 * Loads the survival block sheet on first use and keeps it only if the dead-end check finds
 * nothing. The check tries each cat count that can make a difference, both for starting a run and
 * for following each row, so that choosing a block later does not run out of candidates.
 */
#include "game/data/BlockSheetMgr.h"

#include <algorithm>
#include <optional>
#include <set>

#include "game/base/Const.h"
#include "game/data/SpreadsheetDataManager.h"

namespace {
std::optional<BlockSheetMgr::Rows>& held() {
    static std::optional<BlockSheetMgr::Rows> rows;
    return rows;
}

// An empty list means that any row may follow, which also lets the check for starting a run pass
// {}.
bool hasCandidate(const BlockSheetMgr::Rows& rows, const std::vector<int32_t>& list, int32_t count) {
    return std::any_of(rows.begin(), rows.end(), [&](const auto& b) {
        bool listed = list.empty() || std::find(list.begin(), list.end(), b->id) != list.end();
        return listed && b->AllowsCatCount(count);
    });
}
}  // namespace

// Reports the first problem in a fixed order: duplicate ids, then counts at which no run can
// start, then each row's follow-ups.
std::string BlockSheetMgr::FindDeadEnd(const Rows& rows) {
    if (rows.empty()) return "no rows";
    std::set<int32_t> ids;
    int32_t highestBound = 0;
    for (size_t i = 0; i < rows.size(); ++i) {
        const StageBlockData& b = *rows[i];
        if (!ids.insert(b.id).second)
            return "row " + std::to_string(i) + " (id " + std::to_string(b.id) + "): a second row with this id";
        // Both bounds are included because either may be the larger. If the highest is 20, counts
        // 0 to 21 are tried, 21 standing for everything above.
        highestBound = std::max({highestBound, b.beginCatCount, b.endCatCount});
    }
    // Past every bound nothing changes any more.
    for (int32_t count = 0; count <= highestBound + 1; ++count) {
        if (!hasCandidate(rows, {}, count)) return "no row can start a run at cat count " + std::to_string(count);
    }
    // Needs a second pass over the rows, since a follow-up may name a row further down and the id
    // set must be complete first.
    for (size_t i = 0; i < rows.size(); ++i) {
        const StageBlockData& b = *rows[i];
        for (int32_t id : b.WhiteList()) {
            if (!ids.count(id)) {
                return "row " + std::to_string(i) + " (id " + std::to_string(b.id) + "): follow-up id " +
                       std::to_string(id) + " is no row";
            }
        }
        for (int32_t count = 0; count <= highestBound + 1; ++count) {
            if (!hasCandidate(rows, b.WhiteList(), count)) {
                return "row " + std::to_string(i) + " (id " + std::to_string(b.id) + ", \"" + b.templateName +
                       "\"): no follow-up is placeable at cat count " + std::to_string(count);
            }
        }
    }
    return {};
}

const BlockSheetMgr::Rows& BlockSheetMgr::DataS() {
    auto& rows = held();
    if (!rows) {
        // Kept in a local until the check passes, so a refused sheet is never held and the next
        // call loads and checks it again.
        Rows loaded = SpreadsheetDataManager::Ins().GetBaseDataList<StageBlockData>(Const::FileName_LevelBlock);
        if (std::string dead = FindDeadEnd(loaded); !dead.empty()) {
            throw SpreadsheetDataManager::SheetError(std::string("sheet \"") + Const::FileName_LevelBlock +
                                                     "\": " + dead);
        }
        rows = std::move(loaded);
    }
    return *rows;
}

void BlockSheetMgr::ResetForTests() { held().reset(); }
