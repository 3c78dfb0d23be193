/*
 * Replaces process-wide state that the data layer reads: time zone, clock, cipher keys, resource
 * roots and loaded sheets. DataTest sets this up before each test and calls Restart and
 * UseDefaultSheets; tests call Restart again to force a load from disk. Restart and ForgetSheets
 * are separate, so a reload of the record keeps the sheets.
 */
#pragma once
// Shared fixture of the data-layer tests: every test starts as a fresh install
// (empty data folder, nothing cached), on UTC, with its own encrypted sheets
// written as real resource files.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/files/AtomicFile.h"
#include "engine/prefs/PrefStore.h"
#include "engine/resources/Resources.h"
#include "game/data/ActivitySheetMgr.h"
#include "game/data/AesStringCipher.h"
#include "game/data/BgSheetMgr.h"
#include "game/data/BlockSheetMgr.h"
#include "game/data/CipherKeys.h"
#include "game/data/DataClock.h"
#include "game/data/DataMgr.h"
#include "game/data/DataTerms.h"
#include "game/data/LocalCacheMgr.h"
#include "game/data/PackedTime.h"
#include "game/data/SkinSheetMgr.h"
#include "game/data/SpreadsheetDataManager.h"
#include "game/data/StorageMgr.h"
#include "tests/support/TestSupport.h"

namespace data_test {

inline std::filesystem::path SourceDir() { return std::filesystem::path(ENGINE_DEFAULT_ASSETS_DIR).parent_path(); }

// tzset makes the C library take up the changed variable; setting it alone need not be enough.
inline void SetTimeZone(const char* tz) {
    ::setenv("TZ", tz, 1);
    ::tzset();
}

// UTC ticks of a calendar time.
inline int64_t Ticks(int y, unsigned m, unsigned d, int h = 0, int mi = 0, int s = 0) {
    using namespace std::chrono;
    // sys_days counts from 1970, while ticks count from 1 January of year 1, so the days between
    // are added. For 2024-01-01 that is 19723 + 719162 = 738885 days, or 638396640000000000 ticks.
    int64_t days = sys_days{year{y} / month{m} / day{d}}.time_since_epoch().count() + 719'162;
    return days * PackedTime::TicksPerDay + ((int64_t(h) * 60 + mi) * 60 + s) * PackedTime::TicksPerSecond;
}

inline void PinClock(int64_t utcTicks) { DataClock::SetUtcNowTicksForTests(utcTicks); }
// A negative value sets the clock back; fractions below one tick are cut off.
inline void AdvanceSeconds(double s) { DataClock::AdvanceForTests(int64_t(s * PackedTime::TicksPerSecond)); }

// The thousands digit gives the slot: 1 cat, 2 face item, 3 hat, 4 girl. The defaults 1002, 2001,
// 3001 and 4009 need rows here, and tests rely on 1500 and 3999 having none.
inline const char* kSkins = R"([
  {"id": 1002, "order": 1, "name": "Tabby", "obtainType": 0},
  {"id": 1003, "order": 3, "name": "Snowball", "value": 3, "obtainType": 1},
  {"id": 1005, "order": 2, "name": "Calico", "value": 10, "obtainType": 2},
  {"id": 1014, "order": 4, "name": "Sakura", "value": 5, "obtainType": 7},
  {"id": 2001, "order": 1, "name": "None", "obtainType": 0},
  {"id": 2040, "order": 2, "name": "Blush", "value": 1, "obtainType": 1},
  {"id": 2011, "order": 3, "name": "Blossom", "value": 4, "obtainType": 9},
  {"id": 3001, "order": 1, "name": "None", "obtainType": 0},
  {"id": 3004, "order": 2, "name": "Cap", "value": 20, "obtainType": 3},
  {"id": 3009, "order": 3, "name": "Wizard", "obtainType": 5, "dark": true},
  {"id": 4009, "order": 1, "name": "Schoolgirl", "obtainType": 0},
  {"id": 4010, "order": 2, "name": "Princess", "obtainType": 4},
  {"id": 4012, "order": 3, "name": "Kimono", "obtainType": 6}
])";
// The listed skins all have rows in kSkins, and the second activity starts on the day the first
// one's seven days are over.
inline const char* kActivities = R"([
  {"id": 1, "startDay": 0, "duration": 7, "skinIdS": "1014,2011", "name": "Spring"},
  {"id": 2, "startDay": 7, "duration": 7, "skinIdS": "3004", "name": "Halloween"}
])";
// Id 100 appears twice and the rows are not sorted by id, so lookups cannot lean on either.
inline const char* kBgs = R"([
  {"id": 1, "templateName": "Town", "zhongPos": 5, "zhongMin": 4, "zhongMax": 8},
  {"id": 100, "templateName": "Survival"},
  {"id": 2, "templateName": "Park"},
  {"id": 100, "templateName": "SurvivalTwo"}
])";
// Some rows leave fields out, and the last list has spaces around its numbers.
inline const char* kBlocks = R"([
  {"id": 1, "templateName": "Flat"},
  {"id": 2, "templateName": "Cat", "beginCatCount": 10, "endCatCount": 0, "whiteList": "5,9"},
  {"id": 5, "templateName": "Bush", "beginCatCount": 0, "endCatCount": 20},
  {"id": 9, "templateName": "Belt", "whiteList": " 1 , 2 "}
])";

inline const std::vector<std::filesystem::path>& DefaultRoots() {
    // Captured once, on the first call, so that call has to come before the roots are changed.
    static const std::vector<std::filesystem::path> roots = eng::Resources::roots();
    return roots;
}

inline void ForgetSheets() {
    SpreadsheetDataManager::Ins().ClearForTests();
    SkinSheetMgr::ResetForTests();
    BgSheetMgr::ResetForTests();
    BlockSheetMgr::ResetForTests();
    ActivitySheetMgr::ResetForTests();
}

// Sheets as encrypted resources in a fresh root ahead of the assets (for the key settings).
inline std::filesystem::path UseSheets(const std::map<std::string, std::string>& plainSheets) {
    // Called for its effect: it records the original roots before setRoots below replaces them.
    DefaultRoots();
    auto root = testing_support::freshDir("resources");
    std::filesystem::create_directories(root / "Data");
    for (const auto& [name, json] : plainSheets) {
        // Encrypts with the key settings in force now, so a test that changes keys must do so
        // before this call.
        eng::AtomicFile::write(root / "Data" / (name + ".txt"), AesStringCipher::Encrypt(json));
    }
    // The fresh root comes first and its sheets win; the assets folder behind it supplies the
    // remaining resources.
    eng::Resources::setRoots({root, ENGINE_DEFAULT_ASSETS_DIR});
    ForgetSheets();
    return root;
}

inline void UseDefaultSheets() {
    UseSheets({{"Skin", kSkins}, {"Activity", kActivities}, {"Bg", kBgs}, {"LevelBlock", kBlocks}});
}

// As after a restart of the game: nothing in memory, the files stay.
inline void Restart() {
    // The clock, the sheets and the app version stay as set, which lets a test change the version
    // and then restart.
    DataMgr::UnloadForTests();
    eng::PrefStore::reloadForTests();
}

class DataTest : public ::testing::Test {
protected:
    void SetUp() override {
        SetTimeZone("UTC");
        // The keys are reset before UseDefaultSheets encrypts with them further down.
        CipherKeys::ResetForTests();
        DataClock::SetUtcNowTicksForTests(std::nullopt);
        DataTerms::SetTranslator({});
        DataMgr::SetAppVersion("1.0.1");
        LocalCacheMgr::Clear();
        StorageMgr::SetDurableWrites(true);
        eng::PrefStore::setDurable(true);
        Restart();
        UseDefaultSheets();
    }
    void TearDown() override {
        Restart();
        ForgetSheets();
        // TearDown leaves the time zone alone; the next SetUp returns it to UTC.
        eng::Resources::setRoots(DefaultRoots());
        DataClock::SetUtcNowTicksForTests(std::nullopt);
        DataTerms::SetTranslator({});
    }
};

}  // namespace data_test
