/*
 * Checks the way from an encrypted JSON sheet to typed rows. A sheet manager asks
 * SpreadsheetDataManager for its sheet by name; the first request reads, decrypts and parses it,
 * and later ones share the cached rows. Some tests use the fixture's default sheets, others put
 * their own in place with UseSheets before asking. A sheet that fails at any of the tested steps
 * throws a SheetError naming it and leaves nothing in the cache.
 */
#include <gtest/gtest.h>

#include "game/data/ActivitySheetMgr.h"
#include "game/data/BgSheetMgr.h"
#include "game/data/BlockSheetMgr.h"
#include "game/data/SkinSheetMgr.h"
#include "game/data/SpreadsheetDataManager.h"
#include "tests/game/data/DataTestSupport.h"

namespace {

using data_test::DataTest;

class SheetsTest : public DataTest {};

TEST_F(SheetsTest, ASheetIsReadOnceAndItsRowsAreShared) {
    auto& mgr = SpreadsheetDataManager::Ins();
    // Nothing is loaded until a sheet is first asked for.
    EXPECT_FALSE(mgr.ExistsDataList("Bg"));
    auto first = mgr.GetBaseDataList<BgData>("Bg");
    auto second = mgr.GetBaseDataList<BgData>("Bg");
    EXPECT_EQ(mgr.LoadCount(), 1);
    EXPECT_TRUE(mgr.ExistsDataList("Bg"));
    ASSERT_EQ(first.size(), 4u);
    EXPECT_NE(&first, &second);
    // Each call filled its own vector, yet the row addresses match: the list is copied, the rows
    // are not.
    for (size_t i = 0; i < first.size(); ++i) EXPECT_EQ(first[i].get(), second[i].get());
    EXPECT_EQ(BgSheetMgr::DataS()[0].get(), first[0].get()) << "the holder shares the cached rows";
}

TEST_F(SheetsTest, RowsTakeTheirFieldsByNameAndDefaultsForMissingKeys) {
    auto rows = BgSheetMgr::DataS();
    EXPECT_EQ(rows[0]->templateName, "Town");
    EXPECT_EQ(std::tie(rows[0]->zhongPos, rows[0]->zhongMin, rows[0]->zhongMax), std::make_tuple(5.f, 4.f, 8.f));
    EXPECT_EQ(std::tie(rows[2]->zhongPos, rows[2]->zhongMin, rows[2]->zhongMax), std::make_tuple(7.f, 6.f, 10.f));
    // The four paths come from templateName alone, each with its own folder and ending.
    EXPECT_EQ(rows[0]->GetTemplatePath(), "bg/Town");
    EXPECT_EQ(rows[0]->GetBeginObjectTemplatePath(), "begin/Town_Start");
    EXPECT_EQ(rows[0]->GetTargetObjectTemplatePath(), "target/Town_End");
    EXPECT_EQ(rows[0]->GetObjBgObjectTemplatesFolder(), "objBg/Town_objBgS");
}

TEST_F(SheetsTest, SurvivalBackgroundIsRowOneHundred) {
    // Of the four rows two carry id 100; those are left out here and returned by
    // GetDataS_Survival.
    auto level = BgSheetMgr::GetDataS_Level();
    ASSERT_EQ(level.size(), 2u);
    EXPECT_EQ(level[0]->id, 1);
    EXPECT_EQ(level[1]->id, 2);
    EXPECT_EQ(BgSheetMgr::GetDataS_Survival().size(), 2u);
    EXPECT_EQ(BgSheetMgr::GetData_Survival()->templateName, "Survival") << "the first row with id 100";
    data_test::UseSheets({{"Bg", R"([{"id": 1, "templateName": "Town"}])"}});
    // Without a row 100 the result is null, so callers have to check it.
    EXPECT_EQ(BgSheetMgr::GetData_Survival(), nullptr);
}

TEST_F(SheetsTest, BlockRowsBoundTheCatCountAndNameTheirFollowers) {
    const auto& blocks = BlockSheetMgr::DataS();
    const StageBlockData& cat = *blocks[1];
    EXPECT_EQ(cat.WhiteList(), (std::vector<int32_t>{5, 9}));
    // Both bounds are inclusive: this row starts at 10, so 9 is out and 10 is in; the next row
    // ends at 20, so 20 is in and 21 is out.
    EXPECT_FALSE(cat.AllowsCatCount(9));
    EXPECT_TRUE(cat.AllowsCatCount(10));
    EXPECT_TRUE(cat.AllowsCatCount(100000)) << "endCatCount 0 has no upper bound";
    EXPECT_TRUE(blocks[2]->AllowsCatCount(20));
    EXPECT_FALSE(blocks[2]->AllowsCatCount(21));
    EXPECT_TRUE(blocks[0]->WhiteList().empty());
    EXPECT_EQ(blocks[3]->WhiteList(), (std::vector<int32_t>{1, 2}));
    EXPECT_EQ(blocks[0]->GetTemplatePath(), "blockS/Flat");
}

TEST_F(SheetsTest, ActivityRowsListTheirSkinsInSkinSheetOrder) {
    const ActivityData& spring = *ActivitySheetMgr::DataS()[0];
    EXPECT_EQ(spring.SkinIdList(), (std::vector<int32_t>{1014, 2011}));
    auto skins = spring.SkinDataS();
    ASSERT_EQ(skins.size(), 2u);
    EXPECT_EQ(skins[0]->id, 1014);
    // The ids resolve to the very rows SkinSheetMgr hands out, not to copies.
    EXPECT_EQ(skins[0].get(), SkinSheetMgr::GetData(1014).get());
    EXPECT_EQ(spring.GetSpritePath_PopupBg(), "Activity/Spring/Spring_popup_bg");
    EXPECT_EQ(spring.GetSpritePath_MenuContent(), "Activity/Spring/Spring_menu_content");
    EXPECT_EQ(spring.LocalizationKey(), "Activity/Spring");
}

TEST_F(SheetsTest, BrokenSheetsStopTheLoadNamingTheSheet) {
    struct Case {
        const char* what;
        std::optional<std::string> fileText;  // nullopt: no resource at all
        // A piece of the message that tells this failure from the others.
        const char* expect;
    };
    // The cases follow the steps of a load: finding the resource, decrypting, parsing, then the
    // array, the rows and the fields. In the field cases, "3,,4" has an empty item, and 4294967296
    // is 2 to the 32nd, which would turn into 0 if it were cut to 32 bits.
    const Case cases[] = {
        {"missing", std::nullopt, "not found"},
        {"not encrypted", std::string(R"([{"id": 1}])"), "does not decrypt"},
        {"damaged", AesStringCipher::Encrypt("[]").substr(4), "does not decrypt"},
        {"not JSON", AesStringCipher::Encrypt("[{"), "not valid JSON"},
        {"not an array", AesStringCipher::Encrypt(R"({"id": 1})"), "array"},
        {"a row that is not an object", AesStringCipher::Encrypt("[1]"), "row 0"},
        {"wrong type", AesStringCipher::Encrypt(R"([{"id": 1}, {"id": "2"}])"), "row 1, field \"id\""},
        {"bad id list", AesStringCipher::Encrypt(R"([{"id": 1, "whiteList": "3,,4"}])"), "whiteList"},
        {"int out of range", AesStringCipher::Encrypt(R"([{"id": 4294967296}])"), "32-bit"},
    };
    for (const auto& c : cases) {
        // Starts each case without any sheet, so the entry that writes no file really meets a
        // missing resource.
        auto root = data_test::UseSheets({});
        if (c.fileText) eng::AtomicFile::write(root / "Data" / "LevelBlock.txt", *c.fileText);
        try {
            BlockSheetMgr::DataS();
            // Reached only when nothing was thrown. An exception of another type passes the
            // handler below and fails the test too.
            ADD_FAILURE() << c.what << ": loaded";
        } catch (const SpreadsheetDataManager::SheetError& e) {
            std::string msg = e.what();
            EXPECT_NE(msg.find("\"LevelBlock\""), std::string::npos) << msg;
            EXPECT_NE(msg.find(c.expect), std::string::npos) << c.what << ": " << msg;
        }
        // A failed load must not leave an entry behind, or the next request would get a broken or
        // empty list instead of the error.
        EXPECT_FALSE(SpreadsheetDataManager::Ins().ExistsDataList("LevelBlock")) << c.what;
    }
}

// The value has the right type and fits its field, so only the check of its range can refuse it.
// The message names row and field as for a type error.
TEST_F(SheetsTest, ActivityDaysMustBeSane) {
    data_test::UseSheets({{"Activity", R"([{"id": 1, "startDay": -3, "duration": 7}])"}});
    try {
        ActivitySheetMgr::DataS();
        ADD_FAILURE() << "loaded";
    } catch (const SpreadsheetDataManager::SheetError& e) {
        EXPECT_NE(std::string(e.what()).find("row 0, field \"startDay\""), std::string::npos) << e.what();
    }
}

// A key without a field is skipped even when its value is a nested object. The row names no skins,
// so its id list is empty and not an error.
TEST_F(SheetsTest, UnknownKeysAreIgnored) {
    data_test::UseSheets({{"Activity", R"([{"id": 3, "name": "Winter", "colour": "blue", "extra": {"a": [1]}}])"}});
    const auto& rows = ActivitySheetMgr::DataS();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0]->name, "Winter");
    EXPECT_TRUE(rows[0]->SkinIdList().empty());
}

}  // namespace
