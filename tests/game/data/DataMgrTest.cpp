/*
 * Checks how the saved game record is loaded, repaired, chosen between its main file and its
 * backup, and written back. The tests put texts into one or both stores, call Restart to drop what
 * is in memory, and then call DataMgr::Data(), which loads the record on first use. LastLoadState
 * and LastLoadUsedBackup describe that load, so they are read after Data(). What reached the disk
 * is checked by another Restart or by reading the stored text directly.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "game/data/DataContractXml.h"
#include "game/data/DataMgr.h"
#include "game/data/StogeConst.h"
#include "tests/game/data/DataTestSupport.h"

namespace {

using data_test::DataTest;
using data_test::Restart;

// The Write helpers return void because ASSERT_TRUE demands it; a failure there leaves the helper,
// while the test body runs on.
class DataMgrTest : public DataTest {
protected:
    // A stored text of a new record at the given stage.
    static std::string RecordAtStage(int stage) {
        GameData d = DataMgr::CreateData();
        d.stage = stage;
        return DataMgr::GameDataToString(d);
    }
    static std::string Encrypted(const std::string& xml) { return AesStringCipher::Encrypt(xml); }
    // Starts with a space, so it can follow the element name "<GameData" directly.
    static std::string Ns() {
        return R"( xmlns="http://schemas.datacontract.org/2004/07/" xmlns:i="http://www.w3.org/2001/XMLSchema-instance")";
    }
    static void WriteMain(const std::string& text) { ASSERT_TRUE(StorageMgr::Save(StogeConst::GameDataTag, text)); }
    static void WriteBackup(const std::string& text) {
        ASSERT_TRUE(StorageMgr::SaveBackup(StogeConst::GameDataTag, text));
    }
    // Replaces the whole file with raw bytes instead of going through StorageMgr::Save, so the
    // file's own layout can be broken as well as the record in it.
    static void WriteMainFile(std::string_view bytes) {
        ASSERT_TRUE(eng::AtomicFile::write(StorageMgr::FilePath(), bytes));
    }
};

TEST_F(DataMgrTest, FirstStartGivesANewRepairedRecord) {
    data_test::PinClock(data_test::Ticks(2026, 3, 1, 8));
    GameData& d = DataMgr::Data();
    EXPECT_EQ(DataMgr::LastLoadState(), DataMgr::LoadState::NoFile);
    EXPECT_EQ(d.stage, 1);
    EXPECT_EQ(d.girlSkinId, 4009);
    EXPECT_EQ(d.catId, 1002);
    EXPECT_EQ(d.catHeadgearId, 3001);
    EXPECT_EQ(d.catFaceItemId, 2001);
    // The repair fills the owned list with the four default skins in the order girl, cat, hat,
    // face.
    EXPECT_EQ(d.avatarIdList, (std::vector<int32_t>{4009, 1002, 3001, 2001}));
    EXPECT_TRUE(d.newAvatarIdList.empty());
    EXPECT_EQ(d.lastAdRewardTimeList, (std::vector<int64_t>{0, 0, 0, 0}));
    EXPECT_EQ(d.activityBeginTime, 1);
    EXPECT_EQ(d.lastDateLoginTime, 0);
    EXPECT_EQ(d.lastPlayedVersion, "1.0.1");
    // The pinned clock makes an exact comparison possible; with a running clock the two readings
    // would differ.
    EXPECT_EQ(d.beginPlayTime, PackedTime::FromUtcTicks(data_test::Ticks(2026, 3, 1, 8)));
    EXPECT_EQ(d.lastPlayTime, d.beginPlayTime);
    EXPECT_FALSE(std::filesystem::exists(StorageMgr::FilePath())) << "loading saves nothing";
}

TEST_F(DataMgrTest, SaveAllWritesTheSameTextToTheFileAndTheBackup) {
    DataMgr::Data().coin = 55;
    DataMgr::SaveAll();
    std::string main;
    ASSERT_EQ(StorageMgr::FindText("GameData", main), StorageMgr::FindResult::Found);
    // Both stores must hold the identical text, not merely records that read alike.
    EXPECT_EQ(main, StorageMgr::LoadBackup("GameData"));
    Restart();
    EXPECT_EQ(DataMgr::Data().coin, 55);
    EXPECT_EQ(DataMgr::LastLoadState(), DataMgr::LoadState::Succeeded);
    EXPECT_FALSE(DataMgr::LastLoadUsedBackup());
}

// The higher stage decides, and the backup has to be strictly ahead: 7 against 5 takes the backup,
// 7 against 7 stays with the main record.
TEST_F(DataMgrTest, TheBetterOfMainRecordAndBackupWins) {
    struct Case {
        const char* what;
        std::optional<int> main, backup;
        int expectedStage;
        bool expectBackup;
    };
    const Case cases[] = {
        {"backup reached a later level", 5, 7, 7, true},
        {"a tie goes to the main record", 7, 7, 7, false},
        {"main ahead", 9, 7, 9, false},
        {"no main record", std::nullopt, 4, 4, true},
        {"no backup", 6, std::nullopt, 6, false},
    };
    for (const auto& c : cases) {
        // Both stores are emptied for each case. Otherwise the stage 9 file of "main ahead" would
        // beat the stage 4 backup of the next case.
        std::filesystem::remove(StorageMgr::FilePath());
        eng::PrefStore::deleteAll();
        // Restart reads the preferences again from disk, so their removal has to be written out
        // first.
        eng::PrefStore::save();
        if (c.main) WriteMain(RecordAtStage(*c.main));
        if (c.backup) WriteBackup(RecordAtStage(*c.backup));
        Restart();
        EXPECT_EQ(DataMgr::Data().stage, c.expectedStage) << c.what;
        EXPECT_EQ(DataMgr::LastLoadUsedBackup(), c.expectBackup) << c.what;
    }
}

TEST_F(DataMgrTest, ABadSaveFileFallsBackToTheBackupOrTheDefaults) {
    std::string good = RecordAtStage(8);
    std::string edited = good;
    // Picks a letter that differs from the present one, so the text surely changes while its
    // length stays the same.
    edited[10] = edited[10] == 'A' ? 'B' : 'A';
    GameData other;
    other.stage = 30;
    // A well-formed record of stage 30 under a different key. If it were accepted, stage 30 would
    // show up instead of 3 or 1.
    std::string foreignKey = AesStringCipher::Encrypt(DataContractXml::DataToXML(other), std::string(32, 'z'));
    struct Case {
        const char* what;
        std::string file;  // the whole save file
        DataMgr::LoadState state;
    };
    // Wraps a record in a valid save file, so that a failure comes from the record and not from
    // the file around it.
    auto fileWith = [](const std::string& record) {
        return StorageMgr::FormatFile(
            {{"GameData", nlohmann::json{{"target", nlohmann::json::array({record})}}.dump()}});
    };
    // The state tells which layer failed: a file that cannot be parsed gives ExistsClashed, a
    // readable file with an unusable record gives DeserializeFailed.
    const Case cases[] = {
        {"truncated file", fileWith(good).substr(0, 40), DataMgr::LoadState::ExistsClashed},
        {"garbage file", "\x01\x02garbage", DataMgr::LoadState::ExistsClashed},
        {"truncated record", fileWith(good.substr(0, good.size() / 2)), DataMgr::LoadState::DeserializeFailed},
        {"hand-edited record", fileWith(edited), DataMgr::LoadState::DeserializeFailed},
        {"record of another key", fileWith(foreignKey), DataMgr::LoadState::DeserializeFailed},
        {"plain XML record", fileWith(DataContractXml::DataToXML(other)), DataMgr::LoadState::DeserializeFailed},
    };
    for (const auto& c : cases) {
        for (bool withBackup : {true, false}) {
            eng::PrefStore::deleteAll();
            if (withBackup) WriteBackup(RecordAtStage(3));
            // Needed for the run without a backup too, or the backup of the run before would still
            // be on disk.
            eng::PrefStore::save();
            WriteMainFile(c.file);
            Restart();
            EXPECT_EQ(DataMgr::Data().stage, withBackup ? 3 : 1) << c.what;
            // The state keeps reporting the trouble with the main file even when the backup
            // supplied the record.
            EXPECT_EQ(DataMgr::LastLoadState(), c.state) << c.what;
        }
    }
}

TEST_F(DataMgrTest, ABadBackupIsReplacedByANewRecord) {
    // The last text is a stage 9 record without its first three characters; stage 1 below shows
    // that nothing of it was used.
    for (const std::string& bad : {std::string("garbage"), std::string(""), RecordAtStage(9).substr(3)}) {
        std::filesystem::remove(StorageMgr::FilePath());
        WriteBackup(bad);
        Restart();
        EXPECT_EQ(DataMgr::Data().stage, 1);
        EXPECT_EQ(DataMgr::Data().avatarIdList.size(), 4u);
    }
}

TEST_F(DataMgrTest, MissingElementsAreRepairedOnLoad) {
    // A record without Data14 (hat) and Data16 (face item), with two advert times and no owned skins.
    std::string xml = "<GameData" + Ns() +
                      "><Data5>4</Data5><Data12>1003</Data12>"
                      R"(<Data18 xmlns:a="http://schemas.microsoft.com/2003/10/Serialization/Arrays">)"
                      "<a:long>11</a:long><a:long>22</a:long></Data18></GameData>";
    WriteMain(Encrypted(xml));
    Restart();
    GameData& d = DataMgr::Data();
    EXPECT_EQ(DataMgr::LastLoadState(), DataMgr::LoadState::Succeeded);
    EXPECT_EQ(d.stage, 4);
    EXPECT_EQ(d.catHeadgearId, 3001);
    EXPECT_EQ(d.catFaceItemId, 2001);
    // The worn cat 1003 is kept although the owned list below does not contain it; the load does
    // not compare the two.
    EXPECT_EQ(d.catId, 1003);
    EXPECT_EQ(d.girlSkinId, 0) << "a missing member reads as zero; the version check repairs worn ids";
    EXPECT_EQ(d.avatarIdList, (std::vector<int32_t>{4009, 1002, 3001, 2001}));
    // The list is padded with zeros to four entries, and the times already there keep their
    // places.
    EXPECT_EQ(d.lastAdRewardTimeList, (std::vector<int64_t>{11, 22, 0, 0}));
    EXPECT_EQ(d.lastPlayedVersion, "1.0.1") << "the app's version replaces a missing one";
}

TEST_F(DataMgrTest, OwnedSkinsKeepTheirOrderAndGainOnlyMissingDefaults) {
    GameData d = DataMgr::CreateData();
    d.avatarIdList = {3001, 4012, 1005};
    WriteMain(DataMgr::GameDataToString(d));
    Restart();
    // 1002 and 2001 are appended and 3001 is not doubled. The default girl 4009 is not added to
    // this list, although an empty list does receive her.
    EXPECT_EQ(DataMgr::Data().avatarIdList, (std::vector<int32_t>{3001, 4012, 1005, 1002, 2001}));
}

TEST_F(DataMgrTest, ANewAppVersionIsTakenOnLoadButNotSaved) {
    DataMgr::Data();
    DataMgr::SaveAll();
    DataMgr::SetAppVersion("1.1.0");
    Restart();
    EXPECT_EQ(DataMgr::Data().lastPlayedVersion, "1.1.0");
    // Reads the file itself, because the record in memory already carries the new version.
    std::string stored;
    StorageMgr::FindText("GameData", stored);
    GameData onDisk;
    ASSERT_TRUE(DataMgr::StringToGameData(stored, onDisk));
    EXPECT_EQ(onDisk.lastPlayedVersion, "1.0.1");
    // Equal part by part is the same version; a broken version text is simply replaced.
    for (const char* version : {"1.1.00", "garbage", ""}) {
        GameData g = DataMgr::CreateData();
        g.lastPlayedVersion = version;
        WriteMain(DataMgr::GameDataToString(g));
        // With the same version in both stores, the result does not depend on which copy the load
        // takes.
        WriteBackup(DataMgr::GameDataToString(g));
        Restart();
        // "1.1.00" equals "1.1.0" part by part, so its text stays as stored; the other two do not
        // match and are replaced.
        EXPECT_EQ(DataMgr::Data().lastPlayedVersion, std::string(version) == "1.1.00" ? "1.1.00" : "1.1.0") << version;
    }
}

// An id is replaced by its slot's default when the Skin sheet has no row for it or it belongs to
// another slot. One bad id leaves the other worn ids alone: with cat 1500, girl 4010 stays on.
TEST_F(DataMgrTest, WornSkinsWithoutARowAreRepairedAndSaved) {
    struct Case {
        const char* what;
        int32_t cat, face, hat, girl;
        int32_t expectCat, expectFace, expectHat, expectGirl;
        bool saves;
    };
    const Case cases[] = {
        {"cat id out of its range", 2500, 2001, 3001, 4009, 1002, 2001, 3001, 4009, true},
        {"cat id without a row", 1500, 2040, 3001, 4010, 1002, 2040, 3001, 4010, true},
        {"only the hat without a row", 1003, 2001, 3999, 4009, 1003, 2001, 3001, 4009, true},
        {"girl zero", 1002, 2001, 3001, 0, 1002, 2001, 3001, 4009, true},
        {"all present", 1005, 2011, 3004, 4012, 1005, 2011, 3004, 4012, false},
    };
    for (const auto& c : cases) {
        // With the file gone, its existence after CheckVersionUp proves a save, since loading
        // writes nothing. Whatever record gets loaded, the fields under test are set by hand
        // below.
        std::filesystem::remove(StorageMgr::FilePath());
        Restart();
        GameData& d = DataMgr::Data();
        d.avatarIdList = {4012};
        std::tie(d.catId, d.catFaceItemId, d.catHeadgearId, d.girlSkinId) = std::tie(c.cat, c.face, c.hat, c.girl);
        DataMgr::CheckVersionUp();
        EXPECT_EQ(std::tie(d.catId, d.catFaceItemId, d.catHeadgearId, d.girlSkinId),
                  std::tie(c.expectCat, c.expectFace, c.expectHat, c.expectGirl))
            << c.what;
        EXPECT_EQ(std::filesystem::exists(StorageMgr::FilePath()), c.saves) << c.what;
        if (c.saves) {
            // A single repair adds all four defaults to the owned list, in the order cat, face,
            // hat, girl. Even when the worn girl is 4010, it is 4009 that is added.
            EXPECT_EQ(d.avatarIdList, (std::vector<int32_t>{4012, 1002, 2001, 3001, 4009})) << c.what;
            Restart();
            EXPECT_EQ(DataMgr::Data().catId, c.expectCat) << c.what;
        } else {
            EXPECT_EQ(d.avatarIdList, std::vector<int32_t>{4012}) << c.what;
        }
    }
}

TEST_F(DataMgrTest, AFailedWriteIsSwallowedAndTheOtherCopyCarriesTheRecord) {
    // Creates the save file first, so that there is something to lock.
    DataMgr::SaveAll();
    {
        // The save file cannot be replaced (a folder in its place would only be kept aside).
        testing_support::Immutable locked(StorageMgr::FilePath());
        if (!locked.ok()) GTEST_SKIP() << "no immutable flag on this file system";
        DataMgr::Data().stage = 12;
        // SaveAll does not throw on a failed write, so the message on stderr is what reveals it.
        testing::internal::CaptureStderr();
        EXPECT_NO_THROW(DataMgr::SaveAll());
        std::string err = testing::internal::GetCapturedStderr();
        // Which file and the system's reason.
        EXPECT_NE(err.find(StorageMgr::FilePath().string()), std::string::npos) << err;
        EXPECT_NE(err.find("Operation not permitted"), std::string::npos) << err;
    }
    Restart();
    // The locked file still holds stage 1 while the backup received stage 12, so the higher stage
    // brings the backup in.
    EXPECT_EQ(DataMgr::Data().stage, 12);
    EXPECT_TRUE(DataMgr::LastLoadUsedBackup());
}

// ResetData changes memory and leaves the disk alone, so the 99 coins saved before return after
// Restart.
TEST_F(DataMgrTest, ResetDataGivesANewRecordWithoutSaving) {
    DataMgr::Data().coin = 99;
    DataMgr::SaveAll();
    DataMgr::ResetData();
    EXPECT_EQ(DataMgr::Data().coin, 0);
    EXPECT_EQ(DataMgr::Data().avatarIdList.size(), 4u);
    Restart();
    EXPECT_EQ(DataMgr::Data().coin, 99);
}

TEST_F(DataMgrTest, TheKvIntNameIsSwappedInTheStoredText) {
    // The version serves as carrier because it is free text.
    GameData d = DataMgr::CreateData();
    d.lastPlayedVersion = "KvInt";
    std::string stored = DataMgr::GameDataToString(d);
    auto plain = AesStringCipher::Decrypt(stored);
    ASSERT_TRUE(plain);
    EXPECT_NE(plain->find("<Data1>KVOii</Data1>"), std::string::npos);
    GameData back;
    ASSERT_TRUE(DataMgr::StringToGameData(stored, back));
    // StringToGameData undoes the swap and does not run the version repair; otherwise the app's
    // version would stand here.
    EXPECT_EQ(back.lastPlayedVersion, "KvInt");
}

}  // namespace
