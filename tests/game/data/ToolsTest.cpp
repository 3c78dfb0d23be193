/*
 * Checks the two data tools, the sheet converter and the save inspector, against the code the game
 * itself loads with. Sheets go from plain JSON to the shipped form and back, then through the
 * game's sheet manager. Records go from the live data through a save into XML, and from XML back
 * into storage. The inspector works on storage, so a test saves before showing and restarts before
 * judging what the game reads.
 */
#include <gtest/gtest.h>

#include "game/data/SaveInspector.h"
#include "game/data/SpreadSheetHelper.h"
#include "tests/game/data/DataTestSupport.h"

namespace {

using data_test::DataTest;

class ToolsTest : public DataTest {};

TEST_F(ToolsTest, SheetsConvertBetweenPlainAndShippedForms) {
    auto dir = testing_support::freshDir("sheets");
    const std::string plain = R"([{"id": 1, "templateName": "Town"}, {"id": 100, "templateName": "Survival"}])";
    eng::AtomicFile::write(dir / "Bg_plain.json", plain);
    std::string line = SpreadSheetHelper::Encrypt(EuSheetType::Bg, dir / "Bg_plain.json", dir / "out" / "Bg.txt");
    EXPECT_EQ(line, "读：" + (dir / "Bg_plain.json").string() + "   加密→   写：" + (dir / "out" / "Bg.txt").string());
    SpreadSheetHelper::Decrypt(dir / "out" / "Bg.txt", dir / "back.json");
    // The round trip must return the text unchanged, spacing included, not merely equivalent JSON.
    EXPECT_EQ(eng::AtomicFile::read(dir / "back.json"), plain);

    // The shipped form is what the game loads.
    auto root = data_test::UseSheets({});
    // copy_file throws if the target exists, so this also relies on UseSheets({}) leaving no
    // Bg.txt behind.
    std::filesystem::copy_file(dir / "out" / "Bg.txt", root / "Data" / "Bg.txt");
    EXPECT_EQ(BgSheetMgr::GetData_Survival()->templateName, "Survival");
}

TEST_F(ToolsTest, EncryptingAnInvalidSheetNamesSheetRowAndField) {
    auto dir = testing_support::freshDir("sheets");
    // Rows count from 0: id 1002 is row 0 and passes without "dark", while id 1003 is row 1 and
    // fails because "yes" is a string, not a boolean.
    eng::AtomicFile::write(dir / "Skin.json", R"([{"id": 1002}, {"id": 1003, "dark": "yes"}])");
    try {
        SpreadSheetHelper::Encrypt(EuSheetType::Skin, dir / "Skin.json", dir / "Skin.txt");
        ADD_FAILURE() << "accepted";
    } catch (const SpreadSheetHelper::Error& e) {
        EXPECT_STREQ(e.what(), "sheet \"Skin\": row 1, field \"dark\": expected true or false");
    }
    EXPECT_FALSE(std::filesystem::exists(dir / "Skin.txt"));
    // Skin.json is still plain text, so it doubles as input that was never encrypted.
    EXPECT_THROW(SpreadSheetHelper::Decrypt(dir / "Skin.json", dir / "x.json"), SpreadSheetHelper::Error);
}

TEST_F(ToolsTest, SheetFileNamesFollowTheAuthoringConvention) {
    EXPECT_EQ(SpreadSheetHelper::FileName(EuSheetType::Skin, EuSaveType::temp_Decrypt), "Skin_明文.txt");
    EXPECT_EQ(SpreadSheetHelper::FileName(EuSheetType::LevelBlock, EuSaveType::temp_Encrypt), "LevelBlock加密.txt");
    EXPECT_EQ(SpreadSheetHelper::FileName(EuSheetType::Activity, EuSaveType::Release), "Activity.txt");
    EXPECT_EQ(SpreadSheetHelper::SheetTypeOf("Bg"), EuSheetType::Bg);
    // The lookup is case-sensitive, and an unknown name gives an empty result instead of an error.
    EXPECT_FALSE(SpreadSheetHelper::SheetTypeOf("bg"));
}

TEST_F(ToolsTest, ARecordIsShownAsXmlAndAnEditedOneIsWrittenBack) {
    DataMgr::Data().coin = 77;
    DataMgr::SaveAll();
    std::string error;
    auto xml = SaveInspector::ShowRecord(SaveInspector::Source::SaveFile, error);
    ASSERT_TRUE(xml) << error;
    EXPECT_NE(xml->find("<Data7>77</Data7>"), std::string::npos) << *xml;
    EXPECT_EQ(SaveInspector::ShowRecord(SaveInspector::Source::Backup, error), xml);

    // Edit the stage and drop the hat: the game reads the edit and repairs the rest.
    std::string edited = *xml;
    // 16 is the length of "<Data5>1</Data5>". The search relies on the stage still being 1; if the
    // text were absent, replace would throw.
    edited.replace(edited.find("<Data5>1</Data5>"), 16, "<Data5>42</Data5>");
    // The 9 covers "</Data14>" itself, so the whole element goes and the XML stays well formed.
    edited.erase(edited.find("<Data14>"), edited.find("</Data14>") + 9 - edited.find("<Data14>"));
    ASSERT_TRUE(SaveInspector::WriteRecord(SaveInspector::Source::SaveFile, edited, error)) << error;
    data_test::Restart();
    EXPECT_EQ(DataMgr::Data().stage, 42);
    EXPECT_EQ(DataMgr::Data().coin, 77);
    EXPECT_EQ(DataMgr::Data().catHeadgearId, 3001);
    // The edited save file itself must load; falling back to the backup would hide a rejected
    // edit.
    EXPECT_FALSE(DataMgr::LastLoadUsedBackup());
}

TEST_F(ToolsTest, ShowThenWriteKeepsEveryTextExactly) {
    // Texts that XML handling tends to lose: blank-only values get trimmed, and parsers turn
    // "\r\n" and a lone "\r" into "\n".
    for (const char* text : {"   ", "\t", " \r\n ", "a\rb", "", "x  y"}) {
        DataMgr::Data().lastPlayedVersion = text;
        DataMgr::SaveAll();
        // Taken before WriteRecord touches the save file, as the reference for the comparison
        // below.
        std::string before = StorageMgr::LoadBackup("GameData");
        std::string error;
        auto xml = SaveInspector::ShowRecord(SaveInspector::Source::SaveFile, error);
        ASSERT_TRUE(xml) << error;
        ASSERT_TRUE(SaveInspector::WriteRecord(SaveInspector::Source::SaveFile, *xml, error)) << error;
        std::string cipher;
        ASSERT_EQ(StorageMgr::FindText("GameData", cipher), StorageMgr::FindResult::Found);
        GameData written, original;
        ASSERT_TRUE(DataMgr::StringToGameData(cipher, written));
        ASSERT_TRUE(DataMgr::StringToGameData(before, original));
        EXPECT_EQ(written, original) << "show then write changed the record for " << testing::PrintToString(text);
        // Equality alone would pass if both copies had lost the text in the same way.
        EXPECT_EQ(written.lastPlayedVersion, text);
    }
}

TEST_F(ToolsTest, TheInspectorRefusesWhatIsNotARecord) {
    std::string error;
    EXPECT_FALSE(SaveInspector::ShowRecord(SaveInspector::Source::SaveFile, error));
    EXPECT_EQ(error, "the save file holds no record");
    EXPECT_FALSE(SaveInspector::ShowRecord(SaveInspector::Source::Backup, error));
    EXPECT_FALSE(
        SaveInspector::WriteRecord(SaveInspector::Source::Backup, "<GameData><Data5>x</Data5></GameData>", error));
    // The refused write must leave nothing behind, not even a partial record.
    EXPECT_FALSE(StorageMgr::ExistsBackup("GameData"));
    StorageMgr::Save("GameData", "not a cipher text");
    EXPECT_FALSE(SaveInspector::ShowRecord(SaveInspector::Source::SaveFile, error));
    EXPECT_NE(error.find("does not decrypt"), std::string::npos);
}

}  // namespace
