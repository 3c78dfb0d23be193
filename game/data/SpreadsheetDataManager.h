#pragma once
// Loads, decrypts, parses and caches the design sheets, once per process on
// first demand. A sheet is the text resource "Data/" + name: one cipher text
// of the AES string encryptor whose plain text is a JSON array of rows.
// A missing, undecryptable or unparsable sheet is a fatal data error: it
// throws SheetError naming the sheet, and nothing is cached for it.
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "game/data/JsonHelper.h"

class SpreadsheetDataManager {
public:
    struct SheetError : std::runtime_error {
        using std::runtime_error::runtime_error;
    };

    // The process-wide cache; the tools and headless tests use it without a scene.
    static SpreadsheetDataManager& Ins();

    bool ExistsDataList(std::string_view worksheetName) const;

    // Reads and parses the sheet into rows of T, replacing any earlier entry.
    template <class T>
    bool LoadAndCache(std::string_view worksheetName) {
        std::string plain = LoadData(worksheetName);
        std::vector<T> parsed;
        try {
            parsed = JsonHelper::JsonToArray<T>(plain);
        } catch (const JsonHelper::Error& e) {
            throw SheetError(describe(worksheetName) + ": " + e.what());
        }
        auto rows = std::make_shared<std::vector<std::shared_ptr<const T>>>();
        rows->reserve(parsed.size());
        for (auto& r : parsed) rows->push_back(std::make_shared<const T>(std::move(r)));
        cache_.insert_or_assign(std::string(worksheetName), Entry{std::type_index(typeid(T)), rows});
        return true;
    }

    // A new list over the cached row objects (loaded on first demand).
    template <class T>
    std::vector<std::shared_ptr<const T>> GetBaseDataList(std::string_view worksheetName) {
        auto it = cache_.find(worksheetName);
        if (it == cache_.end()) {
            LoadAndCache<T>(worksheetName);
            it = cache_.find(worksheetName);
        }
        if (it->second.type != std::type_index(typeid(T))) {
            throw SheetError(describe(worksheetName) + ": cached with another row type");
        }
        return *std::static_pointer_cast<std::vector<std::shared_ptr<const T>>>(it->second.rows);
    }

    // The decrypted plain text of the resource "Data/" + assetName.
    std::string LoadData(std::string_view assetName) const;

    // How many sheets were read and decrypted (tests of the cache).
    int LoadCount() const { return loadCount_; }
    void ClearForTests();

private:
    struct Entry {
        std::type_index type;
        std::shared_ptr<void> rows;  // std::vector<std::shared_ptr<const T>>
    };
    static std::string describe(std::string_view name);

    std::map<std::string, Entry, std::less<>> cache_;
    mutable int loadCount_ = 0;
};
