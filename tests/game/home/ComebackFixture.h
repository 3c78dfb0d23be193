#pragma once
// The game as launched over the developer screen (the dialog tests' fixture),
// on a pinned data clock in a chosen time zone and with a small skin and
// activity sheet of our own, so each day, price and counter is known.
#include <cstdlib>
#include <ctime>
#include <map>
#include <string>

#include "engine/files/AtomicFile.h"
#include "engine/resources/Resources.h"
#include "game/data/ActivitySheetMgr.h"
#include "game/data/AesStringCipher.h"
#include "game/data/DataClock.h"
#include "game/data/PackedTime.h"
#include "game/data/PrefsMgr.h"
#include "game/data/SkinSheetMgr.h"
#include "game/data/SpreadsheetDataManager.h"
#include "game/economy/UnopenedBoxMgr.h"
#include "game/home/ActivityMgr.h"
#include "game/home/BtnDateSignIn.h"
#include "game/home/BtnShop.h"
#include "game/home/MenuShop.h"
#include "tests/game/ui/DialogFixture.h"
#include "tests/support/TestSupport.h"

namespace comeback_test {

// Calendar skins of days 1, 2, 5 and a secret one of day 12; two daily gifts,
// two shop skins, and the three kinds of activity skin.
inline const char* kSkins = R"([
  {"id": 1002, "order": 1, "name": "Tabby", "obtainType": 0},
  {"id": 2001, "order": 1, "name": "None", "obtainType": 0},
  {"id": 3001, "order": 1, "name": "None", "obtainType": 0},
  {"id": 4009, "order": 1, "name": "Schoolgirl", "obtainType": 0},
  {"id": 2040, "order": 2, "name": "Blush", "value": 1, "obtainType": 1},
  {"id": 3002, "order": 2, "name": "Bow", "value": 2, "obtainType": 1},
  {"id": 4001, "order": 2, "name": "Pajamas", "value": 5, "obtainType": 1},
  {"id": 1004, "order": 4, "name": "Midnight", "value": 12, "obtainType": 1, "dark": true},
  {"id": 1013, "order": 14, "name": "Tiger", "obtainType": 6},
  {"id": 4012, "order": 14, "name": "Kimono", "obtainType": 6},
  {"id": 1012, "order": 13, "name": "Panda", "obtainType": 5},
  {"id": 3009, "order": 11, "name": "Wizard", "obtainType": 5},
  {"id": 1014, "order": 15, "name": "Sakura", "value": 2, "obtainType": 7},
  {"id": 1015, "order": 16, "name": "BlackCat", "value": 3, "obtainType": 9},
  {"id": 3011, "order": 13, "name": "FlowerCrown", "value": 600, "obtainType": 8}
])";
inline const char* kActivities = R"([
  {"id": 1, "startDay": 0, "duration": 3, "skinIdS": "1014,1015,3011", "name": "Spring"},
  {"id": 2, "startDay": 3, "duration": 7, "skinIdS": "3011", "name": "Halloween"}
])";

// UTC ticks of a calendar time.
inline int64_t Ticks(int y, unsigned m, unsigned d, int h = 0, int mi = 0, int s = 0) {
    using namespace std::chrono;
    int64_t days = sys_days{year{y} / month{m} / day{d}}.time_since_epoch().count() + 719'162;
    return days * PackedTime::TicksPerDay + ((int64_t(h) * 60 + mi) * 60 + s) * PackedTime::TicksPerSecond;
}
inline void SetTimeZone(const char* tz) {
    ::setenv("TZ", tz, 1);
    ::tzset();
}
inline void AdvanceHours(double h) { DataClock::AdvanceForTests(int64_t(h * 3600 * PackedTime::TicksPerSecond)); }

class ComebackTest : public dialog_test::DialogTest {
protected:
    void SetUp() override {
        SetTimeZone("UTC");
        DataClock::SetUtcNowTicksForTests(Ticks(2026, 3, 10, 10));
        UseSheets(kSkins, kActivities);
        ResetFlags();
        dialog_test::DialogTest::SetUp();
    }
    void TearDown() override {
        dialog_test::DialogTest::TearDown();
        ResetFlags();
        eng::Resources::setRoots(roots());
        ForgetSheets();
        DataClock::SetUtcNowTicksForTests(std::nullopt);
        SetTimeZone("UTC");
    }
    static void ResetFlags() {
        BtnDateSignIn::isOpenedPanel_WhileAdCanClick = false;
        BtnShop::isOpenedShop = false;
        ActivityMgr::isHaveOpenedActivity_WhileCanClickAd = false;
        UnopenedBoxMgr::isChecked = false;
        UnopenedBoxMgr::heldByOtherBox = nullptr;
        MenuShop::handedOverSkin = nullptr;
    }
    static const std::vector<std::filesystem::path>& roots() {
        static const std::vector<std::filesystem::path> r = eng::Resources::roots();
        return r;
    }
    static void ForgetSheets() {
        SpreadsheetDataManager::Ins().ClearForTests();
        SkinSheetMgr::ResetForTests();
        ActivitySheetMgr::ResetForTests();
    }
    // Our sheets, encrypted as the game reads them, ahead of the generated ones.
    static std::filesystem::path& contentRoot() {
        static std::filesystem::path r;
        return r;
    }
    static void UseSheets(const char* skins, const char* activities) {
        auto root = contentRoot() = testing_support::freshDir("sheets");
        std::filesystem::create_directories(root / "Data");
        eng::AtomicFile::write(root / "Data" / "Skin.txt", AesStringCipher::Encrypt(skins));
        eng::AtomicFile::write(root / "Data" / "Activity.txt", AesStringCipher::Encrypt(activities));
        std::vector<std::filesystem::path> r{root};
        for (const auto& p : roots()) r.push_back(p);
        eng::Resources::setRoots(r);
        eng::Resources::clearCache();
        ForgetSheets();
    }
    // A file of the test's own, found ahead of the game's.
    static void write(const std::string& rel, const std::string& text) {
        auto p = contentRoot() / rel;
        std::filesystem::create_directories(p.parent_path());
        eng::AtomicFile::write(p, text);
        eng::Resources::clearCache();
    }
    // The home screen as it comes up; `seconds` of play after it. Its
    // entrance reveals count as seen, so the entrances stand still at once.
    void goHome(double after = 0.2) {
        UnopenedBoxMgr::isChecked = false;
        PrefsMgr::SetUnlock_1(true);
        PrefsMgr::SetUnlock_2(true);
        PrefsMgr::SetUnlock_3(true);
        PrefsMgr::SetUnlock_4(true);
        SceneMgr::Ins()->LoadScene(GameScenes::Home);
        frames(3);
        if (after > 0) seconds(after);
    }
    void goDevScreen() {
        SceneMgr::Ins()->LoadScene(GameScenes::DevSetting);
        frames(3);
    }
    // As after closing and starting the game again: nothing in memory, the files stay.
    void restart() {
        TearDownWorld();
        DataMgr::UnloadForTests();
        eng::PrefStore::reloadForTests();
        ResetFlags();
        bootGame();
        SceneMgr::Ins()->LoadScene(GameScenes::DevSetting);
        frames(3);
    }
    void TearDownWorld() {
        driver.reset();
        boot.reset();
        world.reset();
        dialog_test::resetQueues();
    }
    static std::shared_ptr<const SkinData> row(int id) { return SkinSheetMgr::GetData(id); }
};

}  // namespace comeback_test
