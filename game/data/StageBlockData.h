#pragma once
// One row of the survival block sheet.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/resources/Resources.h"
#include "game/data/JsonHelper.h"
#include "game/util/ChooseData.h"

struct StageBlockData : ChooseData {
    int32_t id = 0;                  // the value that white lists name
    int32_t beginCatCount = 0;       // placeable from this survival cat count on
    int32_t endCatCount = 0;         // placeable up to this count; 0 = no upper bound
    bool isChooseableFirst = false;  // carried in the sheet only
    std::string templateName;
    std::string whiteList;  // ids that may follow, "3,7,12"; empty = any

    const std::vector<int32_t>& WhiteList() const { return whiteListIds; }
    // May the block be placed at this cat count?
    bool AllowsCatCount(int32_t catCount) const {
        return catCount >= beginCatCount && (endCatCount == 0 || endCatCount >= catCount);
    }
    std::string GetTemplatePath() const { return "blockS/" + templateName; }
    template <class T>
    std::shared_ptr<T> GetTemplate() const {
        return eng::Resources::load<T>(GetTemplatePath());
    }

    static void ReadFields(const JsonHelper::Fields& f, StageBlockData& row);

    std::vector<int32_t> whiteListIds;  // parsed from whiteList when the sheet is read
};
