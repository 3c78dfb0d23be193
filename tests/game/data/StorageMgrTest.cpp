/*
 * Checks the save file as a list of tagged data sets, and the backup texts beside it in the
 * preference store. Save wraps a value in a small JSON document and stores that as a string under
 * its tag; Load unwraps it and insists on the requested type. A missing tag, a value of another
 * type and a damaged file are errors for Load and give the default in LoadOrDefault. Tests that
 * need a damaged file write its text directly, past StorageMgr.
 */
#include <gtest/gtest.h>

#include "engine/files/KeptAside.h"
#include "game/data/StorageMgr.h"
#include "tests/game/data/DataTestSupport.h"

namespace {

using data_test::DataTest;

class StorageMgrTest : public DataTest {
protected:
    // A missing file gives a fixed marker text, so a comparison fails readably instead of
    // dereferencing an empty result.
    static std::string FileText() { return eng::AtomicFile::read(StorageMgr::FilePath()).value_or("<none>"); }
    // ASSERT_TRUE needs a function returning void, and on failure it leaves this helper only, not
    // the test that called it.
    static void WriteFile(std::string_view text) { ASSERT_TRUE(eng::AtomicFile::write(StorageMgr::FilePath(), text)); }
};

TEST_F(StorageMgrTest, WritesTheCompactNestedJsonForm) {
    StorageMgr::Save("GameData", "abc");
    StorageMgr::Save("EnabledSE", true);
    StorageMgr::Save("VolumeBGM", 0.5f);
    // The value sits in a one-element array inside a JSON string, hence the escaped quotes. The
    // exact text is compared, so added blanks or another tag order would fail.
    EXPECT_EQ(FileText(), R"({"target":[{"tag":"GameData","data":"{\"target\":[\"abc\"]}"},)"
                          R"({"tag":"EnabledSE","data":"{\"target\":[true]}"},)"
                          R"({"tag":"VolumeBGM","data":"{\"target\":[0.5]}"}]})");
}

TEST_F(StorageMgrTest, SaveKeepsATagsPlaceAndAppendsNewTags) {
    StorageMgr::Save("A", "1");
    StorageMgr::Save("B", "2");
    StorageMgr::Save("C", "3");
    StorageMgr::Save("B", "two");
    StorageMgr::Save("D", "4");
    // Parses the raw text, since Load could not show the order of the tags.
    auto sets = StorageMgr::ParseFile(FileText());
    ASSERT_TRUE(sets);
    std::vector<std::string> tags;
    for (const auto& s : *sets) tags.push_back(s.tag);
    EXPECT_EQ(tags, (std::vector<std::string>{"A", "B", "C", "D"}));
    EXPECT_EQ(StorageMgr::Load<std::string>("B"), "two");
}

TEST_F(StorageMgrTest, ValuesLoadByTypeAndMissingTagsAreErrorsOrDefaults) {
    EXPECT_FALSE(StorageMgr::Exists("EnabledBGM"));
    EXPECT_THROW(StorageMgr::Load<bool>("EnabledBGM"), StorageMgr::Error);
    EXPECT_TRUE(StorageMgr::LoadOrDefault("EnabledBGM", true));
    StorageMgr::Save("EnabledBGM", false);
    StorageMgr::Save("VolumeSE", 0.25f);
    EXPECT_TRUE(StorageMgr::Exists("EnabledBGM"));
    EXPECT_FALSE(StorageMgr::Load<bool>("EnabledBGM"));
    EXPECT_FLOAT_EQ(StorageMgr::Load<float>("VolumeSE"), 0.25f);
    EXPECT_THROW(StorageMgr::Load<std::string>("VolumeSE"), StorageMgr::Error) << "another type";
    EXPECT_EQ(StorageMgr::LoadOrDefault<std::string>("VolumeSE", "d"), "d");
    // 1e300 is valid JSON and fits a double, but float ends near 3.4e38. The default must come
    // back, not infinity.
    WriteFile(R"({"target":[{"tag":"VolumeSE","data":"{\"target\":[1e300]}"}]})");
    EXPECT_FLOAT_EQ(StorageMgr::LoadOrDefault("VolumeSE", 0.5f), 0.5f) << "beyond float range";
}

TEST_F(StorageMgrTest, RemoveTakesOutTheFirstDataSetOfATag) {
    StorageMgr::Save("A", "1");
    StorageMgr::Save("B", "2");
    EXPECT_TRUE(StorageMgr::Remove("A"));
    // The tag had a single data set, so a second removal finds nothing and says so.
    EXPECT_FALSE(StorageMgr::Remove("A"));
    EXPECT_FALSE(StorageMgr::Exists("A"));
    EXPECT_EQ(StorageMgr::Load<std::string>("B"), "2");
}

TEST_F(StorageMgrTest, ADamagedFileReadsAsNothingIsKeptAsideAndIsReplacedByTheNextSave) {
    // The first three are not JSON at all; the others parse but have the wrong shape: no object on
    // top, a target that is no array, a tag that is a number, a data set without data.
    const char* damaged[] = {"",
                             "{",
                             "garbage",
                             "[]",
                             R"({"target":5})",
                             R"({"target":[{"tag":1,"data":"x"}]})",
                             R"({"target":[{"tag":"A"}]})"};
    auto dir = StorageMgr::FilePath().parent_path();
    // Each of the seven texts is written five times, so up to 35 files are set aside, and the
    // limit on kept copies is put to use.
    for (const char* text : damaged) {
        // Each read that finds the damage first sets the file aside, so write it again before each.
        WriteFile(text);
        EXPECT_FALSE(StorageMgr::Exists("A")) << text;
        WriteFile(text);
        EXPECT_TRUE(StorageMgr::LoadOrDefault("A", true)) << text;
        WriteFile(text);
        EXPECT_THROW(StorageMgr::Load<bool>("A"), StorageMgr::Error) << text;
        WriteFile(text);
        std::string found;
        // Unreadable differs from Missing, so a caller can tell a damaged save from a player
        // without one.
        EXPECT_EQ(StorageMgr::FindText("A", found), StorageMgr::FindResult::Unreadable) << text;
        auto kept = eng::KeptAside::list(dir, StorageMgr::FileName);
        ASSERT_FALSE(kept.empty()) << text;
        // The newest copy is last in the list and must hold the damaged bytes unchanged.
        EXPECT_EQ(eng::AtomicFile::read(kept.back()), std::string(text));
        WriteFile(text);
        EXPECT_TRUE(StorageMgr::Save("A", false)) << text;
        EXPECT_FALSE(StorageMgr::Load<bool>("A")) << text;
    }
    // Many damaged files in a row keep only the newest few.
    EXPECT_EQ(eng::KeptAside::list(dir, StorageMgr::FileName).size(), eng::KeptAside::kMaxPerName);
}

TEST_F(StorageMgrTest, ADataSetWhoseDataIsDamagedIsUnreadable) {
    // The outer file is sound and only the text inside one data set is broken, so another tag is
    // simply missing, not unreadable.
    WriteFile(R"({"target":[{"tag":"GameData","data":"{not json"}]})");
    std::string text;
    EXPECT_EQ(StorageMgr::FindText("GameData", text), StorageMgr::FindResult::Unreadable);
    EXPECT_EQ(StorageMgr::FindText("Other", text), StorageMgr::FindResult::Missing);
}

TEST_F(StorageMgrTest, BackupTextsLiveUnhashedInThePreferenceStore) {
    EXPECT_FALSE(StorageMgr::ExistsBackup("GameData"));
    EXPECT_TRUE(StorageMgr::SaveBackup("GameData", "cipher text"));
    // After the restart the text can only come from disk, so SaveBackup must have written it out
    // by itself.
    data_test::Restart();
    EXPECT_TRUE(eng::PrefStore::hasKey("data?tag=GameData"));
    EXPECT_EQ(StorageMgr::LoadBackup("GameData"), "cipher text");
}

}  // namespace
