/*
 * Drives PrefStore through the real preference file: values are set, saved and read back after a
 * reload that empties memory, so what is found then came from the file. Unsaved changes are lost
 * by the same reload, which is how a restart is imitated. The later tests put unusable contents, a
 * folder or a FIFO at the file's path, or change the data folder, and look at the returned
 * defaults, the warnings on stderr and the result of the next save.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include "engine/files/AtomicFile.h"
#include "engine/files/DataDir.h"
#include "engine/prefs/PrefStore.h"
#include "tests/support/TestSupport.h"

namespace {

using eng::PrefStore;

// Reloading on both sides keeps unsaved values from passing between tests. It drops memory only; a
// file already saved stays on disk.
class PrefStoreTest : public ::testing::Test {
protected:
    void SetUp() override { PrefStore::reloadForTests(); }
    void TearDown() override { PrefStore::reloadForTests(); }
};

TEST_F(PrefStoreTest, KeepsTextsByKeyAndForgetsUnsavedChangesOnRestart) {
    EXPECT_FALSE(PrefStore::hasKey("a"));
    EXPECT_EQ(PrefStore::getString("a", "none"), "none");
    PrefStore::setString("a", "one");
    // The ? and = in this key must survive the trip through the file untouched.
    PrefStore::setString("data?tag=GameData", "cipher");
    EXPECT_TRUE(PrefStore::hasKey("a"));
    ASSERT_TRUE(PrefStore::save());
    PrefStore::setString("unsaved", "x");

    PrefStore::reloadForTests();
    EXPECT_EQ(PrefStore::getString("a"), "one");
    EXPECT_EQ(PrefStore::getString("data?tag=GameData"), "cipher");
    EXPECT_FALSE(PrefStore::hasKey("unsaved"));
}

TEST_F(PrefStoreTest, DeletesOneKeyOrAll) {
    PrefStore::setString("a", "1");
    PrefStore::setString("b", "2");
    PrefStore::deleteKey("a");
    EXPECT_FALSE(PrefStore::hasKey("a"));
    EXPECT_TRUE(PrefStore::hasKey("b"));
    PrefStore::deleteAll();
    ASSERT_TRUE(PrefStore::save());
    PrefStore::reloadForTests();
    EXPECT_FALSE(PrefStore::hasKey("b"));
}

TEST_F(PrefStoreTest, IntegersAreDecimalTexts) {
    PrefStore::setInt("n", -17);
    EXPECT_EQ(PrefStore::getString("n"), "-17");
    EXPECT_EQ(PrefStore::getInt("n", 3), -17);
    // The text starts with digits, yet the default 3 is expected and not 12: the whole text has to
    // be a number.
    PrefStore::setString("n", "12abc");
    EXPECT_EQ(PrefStore::getInt("n", 3), 3);
    EXPECT_EQ(PrefStore::getInt("missing", 4), 4);
}

TEST_F(PrefStoreTest, ADamagedFileReadsAsAnEmptyStoreWithOneWarning) {
    // The last cases but one are valid JSON of the wrong shape: an array, and an object whose
    // value is a number. Values must be texts, which is why setInt stores -17 as "-17".
    const char* damaged[] = {"", "{\"a\":", "not json at all", "[1,2]", "{\"a\": 5}", "\x89PNG\r\n\x1a\n"};
    for (const char* text : damaged) {
        ASSERT_TRUE(eng::AtomicFile::write(PrefStore::filePath(), text));
        PrefStore::reloadForTests();
        testing::internal::CaptureStderr();
        EXPECT_FALSE(PrefStore::hasKey("a")) << text;
        EXPECT_EQ(PrefStore::getString("b", "d"), "d");
        std::string err = testing::internal::GetCapturedStderr();
        EXPECT_NE(err.find("is damaged"), std::string::npos) << text;
        // Equal first and last positions mean a single occurrence, so the second lookup above did
        // not warn again.
        EXPECT_EQ(err.find("warning:"), err.rfind("warning:")) << "one warning only";
        // The next save replaces the damaged file with a good one.
        PrefStore::setString("b", "fresh");
        ASSERT_TRUE(PrefStore::save());
        PrefStore::reloadForTests();
        EXPECT_EQ(PrefStore::getString("b"), "fresh");
    }
}

TEST_F(PrefStoreTest, AFolderOrFifoInPlaceOfTheFileIsNamedAsSuchAndKeptAside) {
    for (bool fifo : {false, true}) {
        PrefStore::reloadForTests();
        // The first pass ends with a regular file here, and mkfifo fails on a path that exists.
        std::filesystem::remove(PrefStore::filePath());
        if (fifo) {
            ASSERT_EQ(::mkfifo(PrefStore::filePath().c_str(), 0644), 0);
        } else {
            std::filesystem::create_directory(PrefStore::filePath());
        }
        testing::internal::CaptureStderr();
        // The first lookup after a reload is what reads the file, so it has to happen while stderr
        // is captured.
        EXPECT_FALSE(PrefStore::hasKey("a"));  // no hang on the FIFO
        std::string err = testing::internal::GetCapturedStderr();
        EXPECT_NE(err.find(fifo ? "is a FIFO, not a regular file" : "is a folder, not a regular file"),
                  std::string::npos)
            << err;
        EXPECT_EQ(err.find("not a JSON object"), std::string::npos) << err;
        EXPECT_NE(err.find("kept it as"), std::string::npos) << err;
        PrefStore::setString("a", "1");
        EXPECT_TRUE(PrefStore::save());
        EXPECT_TRUE(std::filesystem::is_regular_file(PrefStore::filePath()));
    }
}

TEST_F(PrefStoreTest, EachDataFolderHasItsOwnStore) {
    PrefStore::setString("k", "first");
    ASSERT_TRUE(PrefStore::save());
    auto first = eng::DataDir::path();
    // No reload is called here: changing the folder alone must switch the store, and changing it
    // back must find the first one's values.
    eng::DataDir::setPath(testing_support::freshDir("other"));
    EXPECT_FALSE(PrefStore::hasKey("k"));
    eng::DataDir::setPath(first);
    EXPECT_EQ(PrefStore::getString("k"), "first");
}

TEST_F(PrefStoreTest, ASaveThatCannotWriteKeepsTheValuesForTheNextTry) {
    auto dir = testing_support::freshDir("blocked");
    eng::DataDir::setPath(dir);
    PrefStore::setString("k", "v");
    // Made after setString, so the obstacle is met by the save and not by the first read.
    std::filesystem::create_directories(dir / "prefs.json");  // a folder where the file should be
    EXPECT_FALSE(PrefStore::save());
    EXPECT_EQ(PrefStore::getString("k"), "v");
    // remove takes a folder only when it is empty, so the failed save must have left nothing
    // inside.
    std::filesystem::remove(dir / "prefs.json");
    EXPECT_TRUE(PrefStore::save());
    PrefStore::reloadForTests();
    EXPECT_EQ(PrefStore::getString("k"), "v");
}

}  // namespace
