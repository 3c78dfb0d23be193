#include "game/data/SpreadsheetDataManager.h"

#include "engine/resources/Resources.h"
#include "game/data/AesStringCipher.h"

SpreadsheetDataManager& SpreadsheetDataManager::Ins() {
    static SpreadsheetDataManager ins;
    return ins;
}

bool SpreadsheetDataManager::ExistsDataList(std::string_view worksheetName) const {
    return cache_.find(worksheetName) != cache_.end();
}

std::string SpreadsheetDataManager::describe(std::string_view name) {
    return "sheet \"" + std::string(name) + "\" (Data/" + std::string(name) + ")";
}

std::string SpreadsheetDataManager::LoadData(std::string_view assetName) const {
    ++loadCount_;
    auto text = eng::Resources::loadText("Data/" + std::string(assetName));
    if (!text) throw SheetError(describe(assetName) + ": resource not found");
    auto plain = AesStringCipher::Decrypt(*text);
    if (!plain) throw SheetError(describe(assetName) + ": does not decrypt (damaged or wrong key)");
    return *plain;
}

void SpreadsheetDataManager::ClearForTests() {
    cache_.clear();
    loadCount_ = 0;
}
