// What a player's record survives: values out of range in an edited record,
// and every kind of damage to either copy. Progress comes from the better copy,
// or the damaged copy is kept aside and the player is told.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <fstream>

#include "engine/files/DataDir.h"
#include "engine/files/KeptAside.h"
#include "game/data/DataNotices.h"
#include "game/data/SaveInspector.h"
#include "game/data/StogeConst.h"
#include "tests/game/data/DataTestSupport.h"

namespace {

using data_test::DataTest;
using data_test::Restart;

class RecordRobustnessTest : public DataTest {
protected:
    void SetUp() override {
        DataTest::SetUp();
        // Taking empties the pending reports, so a test that later counts notices or kept copies
        // sees what it caused itself.
        eng::KeptAside::take();
        DataNotices::Take();
    }
    static std::filesystem::path Dir() { return eng::DataDir::path(); }
    // Filters by KeptAside's own name test, so it finds kept copies of the save file and of the
    // preference file alike.
    static std::vector<std::string> KeptNames() {
        std::vector<std::string> out;
        for (const auto& e : std::filesystem::directory_iterator(Dir())) {
            std::string f = e.path().filename().string();
            if (eng::KeptAside::isKeptAsideName(f)) out.push_back(f);
        }
        return out;
    }
};

TEST_F(RecordRobustnessTest, ExtremeValuesAreRepairedOnLoadAndAdditionsSaturate) {
    // The left values go into the stored record and the want values are what a load must give.
    // Stage is brought into 1 to MaxStage; coin and the counters are raised to at least 0. So -5,
    // -1, -1 loads as 1, 0, 0, while 42, 1234, 7 passes unchanged.
    struct Case {
        const char* what;
        int32_t stage, coin, counter;
        int32_t wantStage, wantCoin, wantCounter;
    } cases[] = {
        {"highest int", INT_MAX, INT_MAX, INT_MAX, GameData::MaxStage, INT_MAX, INT_MAX},
        {"lowest int", INT_MIN, INT_MIN, INT_MIN, 1, 0, 0},
        {"zero", 0, 0, 0, 1, 0, 0},
        {"negative", -5, -1, -1, 1, 0, 0},
        {"just right", 42, 1234, 7, 42, 1234, 7},
        {"at the cap", GameData::MaxStage, 0, 0, GameData::MaxStage, 0, 0},
    };
    for (const auto& c : cases) {
        GameData d = DataMgr::CreateData();
        d.stage = c.stage;
        d.coin = c.coin;
        d.adCount = d.activityAdCount = d.shopCount = d.highScore = d.dailyLoginCount = d.activitLevelCount = c.counter;
        // Storing the text directly goes around the live record, so the odd values reach the file
        // and the repair has to happen on load.
        ASSERT_TRUE(StorageMgr::Save(StogeConst::GameDataTag, DataMgr::GameDataToString(d)));
        // The backup must be gone, and its removal written out, before the restart. Otherwise the
        // load could take the record from there and not from the edited main file.
        eng::PrefStore::deleteAll();
        eng::PrefStore::save();
        Restart();
        GameData& got = DataMgr::Data();
        EXPECT_EQ(got.stage, c.wantStage) << c.what;
        EXPECT_EQ(got.coin, c.wantCoin) << c.what;
        for (int32_t v : {got.adCount, got.activityAdCount, got.shopCount, got.highScore, got.dailyLoginCount,
                          got.activitLevelCount}) {
            EXPECT_EQ(v, c.wantCounter) << c.what;
        }
        // Whatever was loaded, adding never wraps around.
        got.AddCoin(INT_MAX);
        // The loaded coin is 0 or more, so the sum reaches or passes INT_MAX and must stop there:
        // 1234 + INT_MAX stays INT_MAX.
        EXPECT_EQ(got.coin, INT_MAX) << c.what;
        // Cut to 32 bits, INT64_MIN would be 0 and the coin would stay at INT_MAX, so the result
        // shows that the amount is taken at full width. It also shows that adding may go below
        // zero: the floor of 0 belongs to loading.
        got.AddCoin(INT64_MIN);
        EXPECT_EQ(got.coin, INT_MIN) << c.what;
        got.AdvanceStage();
        EXPECT_LE(got.stage, GameData::MaxStage) << c.what;
        EXPECT_GE(got.stage, 1) << c.what;
        got.AddAdCount();
        // At INT_MAX the counter cannot grow, so the check asks for no decrease and not for one
        // more. A wrap to INT_MIN would fail it.
        EXPECT_GE(got.adCount, c.wantCounter) << c.what;
    }
}

// One way of damaging a copy; `apply` turns a good file into the damaged one.
struct Damage {
    const char* what;
    // A plain function pointer, so the entries below must be lambdas without captures. They get
    // the good bytes as an argument because the file may already be gone when they need them.
    void (*apply)(const std::filesystem::path& file, const std::string& good);
};

// Whatever stands at the path is removed first. Writing through a link would change its target,
// opening a FIFO would wait for a reader, and a folder cannot be opened for writing.
void Overwrite(const std::filesystem::path& file, const std::string& bytes) {
    std::filesystem::remove_all(file);
    std::ofstream(file, std::ios::binary) << bytes;
}

// Two kinds of damage: wrong bytes in an ordinary file, and a path that is no ordinary file at
// all. Each entry must make the loader refuse the copy and keep it aside, including the link,
// whose target is intact.
const Damage kDamages[] = {
    {"truncated to half", [](auto& f, auto& g) { Overwrite(f, g.substr(0, g.size() / 2)); }},
    {"truncated by one byte", [](auto& f, auto& g) { Overwrite(f, g.substr(0, g.size() - 1)); }},
    {"a flipped bit in the middle",
     [](auto& f, auto& g) {
         std::string b = g;
         // One bit changes and the length stays the same, so a check of the size alone would miss
         // it.
         b[b.size() / 2] ^= 0x10;
         Overwrite(f, b);
     }},
    {"a flipped bit near the end",
     [](auto& f, auto& g) {
         std::string b = g;
         // Needs a copy of at least eight bytes; a shorter one would index before the start of the
         // string.
         b[b.size() - 8] ^= 0x01;
         Overwrite(f, b);
     }},
    {"empty", [](auto& f, auto&) { Overwrite(f, ""); }},
    {"garbage", [](auto& f, auto&) { Overwrite(f, "\x89PNG\r\n\x1a\n garbage \xff\xfe"); }},
    {"a folder",
     [](auto& f, auto&) {
         // create_directory does not replace an existing file, so the good copy has to go first.
         std::filesystem::remove_all(f);
         std::filesystem::create_directory(f);
     }},
    {"a FIFO",
     [](auto& f, auto&) {
         // mkfifo fails if the name exists. A plain blocking open of a FIFO for reading waits for
         // a writer, and there is none here, so a loader that opened it without looking at its
         // type would hang the test.
         std::filesystem::remove_all(f);
         ::mkfifo(f.c_str(), 0644);
     }},
    {"a link to a good copy",
     [](auto& f, auto& g) {
         std::filesystem::remove_all(f);
         // The target holds the good bytes, so a refusal can only come from the path being a link.
         auto elsewhere = f.parent_path() / "elsewhere";
         Overwrite(elsewhere, g);
         std::filesystem::create_symlink(elsewhere, f);
     }},
};

// Nine damages times three choices of copy give 27 rounds. One damaged copy must still yield stage
// 9 and coin 321; two must yield a new record at stage 1. In each round something is kept aside,
// one notice is waiting, and a save followed by a restart is quiet again.
TEST_F(RecordRobustnessTest, EveryDamageToEitherCopyKeepsTheProgressOrKeepsTheCopyAsideAndTells) {
    for (const auto& damage : kDamages) {
        for (int which = 0; which < 3; ++which) {  // 0 main, 1 backup (the preference file), 2 both
            SCOPED_TRACE(std::string(damage.what) + (which == 0 ? " main" : which == 1 ? " backup" : " both"));
            // Removes the copies kept in the previous round, which KeptNames would otherwise
            // count. The restart then drops what is still in memory from the deleted files.
            std::filesystem::remove_all(Dir());
            std::filesystem::create_directories(Dir());
            Restart();
            // Stage 9 differs from the 1 of a new record, so a load from the surviving copy can be
            // told from a fresh start.
            DataMgr::Data().stage = 9;
            DataMgr::Data().coin = 321;
            DataMgr::SaveAll();
            auto mainFile = StorageMgr::FilePath();
            auto prefsFile = eng::PrefStore::filePath();
            // Both copies must be on disk by now: the result of read is dereferenced without a
            // check. The bytes are taken before any damage is done.
            std::string goodMain = *eng::AtomicFile::read(mainFile);
            std::string goodPrefs = *eng::AtomicFile::read(prefsFile);
            // The two conditions overlap on 2: main is damaged for 0 and 2, the backup for 1 and
            // 2.
            if (which != 1) damage.apply(mainFile, goodMain);
            if (which != 0) damage.apply(prefsFile, goodPrefs);
            // Clears what the preparation above may have reported, so the counts below belong to
            // the next start alone.
            eng::KeptAside::take();
            DataNotices::Take();
            // The capture spans the restart and the first use of the record, so the messages are
            // caught whichever of the two reads the files.
            testing::internal::CaptureStderr();
            Restart();
            GameData& d = DataMgr::Data();
            std::string log = testing::internal::GetCapturedStderr();

            auto kept = KeptNames();
            auto notices = DataNotices::Take();
            ASSERT_FALSE(kept.empty()) << "the damaged copy is kept aside";
            // One notice is expected even when both copies are damaged, not one for each. The
            // assertion also guards the notices[0] reads below.
            ASSERT_EQ(notices.size(), 1u);
            EXPECT_NE(log.find("kept it as"), std::string::npos) << log;
            if (which == 2) {
                EXPECT_EQ(d.stage, 1);
                EXPECT_EQ(notices[0].key, DataNotices::ProgressLostKey);
                EXPECT_NE(log.find("a new record was started"), std::string::npos) << log;
            } else {
                EXPECT_EQ(d.stage, 9) << "progress from the better copy";
                EXPECT_EQ(d.coin, 321);
                EXPECT_EQ(notices[0].key, DataNotices::KeptAsideKey);
                // With only the backup damaged the main file is used directly, so this message
                // belongs to the other case.
                if (which == 0) {
                    EXPECT_NE(log.find("loaded from the backup"), std::string::npos) << log;
                }
            }
            for (const auto& name : kept) {
                EXPECT_NE(notices[0].arg.find(name), std::string::npos) << "the notice names " << name;
            }
            // Saving now writes good files again and leaves the kept copies alone.
            DataMgr::SaveAll();
            EXPECT_EQ(KeptNames(), kept);
            Restart();
            EXPECT_EQ(DataMgr::Data().stage, which == 2 ? 1 : 9);
            // If a damaged copy were still in its old place, or the save had written a bad one,
            // this start would keep another copy aside.
            EXPECT_TRUE(eng::KeptAside::take().empty()) << "announced once: nothing new is kept on the next start";
            EXPECT_FALSE(DataNotices::Pending());
        }
    }
}

// Damages the copies at different depths: the main record decrypts but has a bad field, the backup
// does not decrypt. The inspector can show the first, although the game refuses it, and can only
// report an error for the second.
TEST_F(RecordRobustnessTest, TheInspectorReadsAKeptAsideCopyOfEitherKind) {
    DataMgr::Data().coin = 4242;
    DataMgr::SaveAll();
    std::string main = *eng::AtomicFile::read(StorageMgr::FilePath());
    std::string backupText = StorageMgr::LoadBackup(StogeConst::GameDataTag);
    // The main file holds a good file around a record the game refuses; the backup text is cut.
    std::string cipher;
    ASSERT_EQ(StorageMgr::FindText(StogeConst::GameDataTag, cipher), StorageMgr::FindResult::Found);
    std::string badXml = "<GameData" + std::string(R"( xmlns="http://schemas.datacontract.org/2004/07/")") +
                         "><Data7>4242</Data7><Data5>not a number</Data5></GameData>";
    // The encryption and the surrounding file are sound, so the refusal comes from Data5, where a
    // number is expected.
    ASSERT_TRUE(StorageMgr::Save(StogeConst::GameDataTag, AesStringCipher::Encrypt(badXml)));
    ASSERT_TRUE(StorageMgr::SaveBackup(StogeConst::GameDataTag, backupText.substr(0, backupText.size() - 3)));
    Restart();
    // Called for its effect: loading the record finds both copies unusable and moves them aside.
    DataMgr::Data();
    auto keptMain = eng::KeptAside::list(eng::DataDir::path(), StorageMgr::FileName);
    auto keptBackup = eng::KeptAside::list(eng::DataDir::path(), DataMgr::BackupFileName);
    ASSERT_EQ(keptMain.size(), 1u);
    ASSERT_EQ(keptBackup.size(), 1u);
    // at(0) throws on an empty list, so a missing notice fails the test instead of reading past
    // the end.
    EXPECT_EQ(DataNotices::Take().at(0).key, DataNotices::ProgressLostKey);
    std::string error;
    auto shown = SaveInspector::ShowFile(keptMain[0], error);
    ASSERT_TRUE(shown) << error;
    EXPECT_NE(shown->find("<Data5>not a number</Data5>"), std::string::npos) << *shown;
    EXPECT_EQ(*eng::AtomicFile::read(keptBackup[0]), backupText.substr(0, backupText.size() - 3));
    EXPECT_FALSE(SaveInspector::ShowFile(keptBackup[0], error));
    EXPECT_NE(error.find("does not decrypt"), std::string::npos);
}

TEST_F(RecordRobustnessTest, AnInspectorThatOnlyLooksChangesNothing) {
    Overwrite(StorageMgr::FilePath(), "garbage");
    // In read-only mode the damage is reported but the file stays where it is, whereas a game
    // start would set it aside. The switch outlives the calls, so it is turned back afterwards.
    eng::DataDir::setReadOnly(true);
    std::string error;
    EXPECT_FALSE(SaveInspector::ShowRecord(SaveInspector::Source::SaveFile, error));
    EXPECT_EQ(error, "the save file is damaged");
    eng::DataDir::setReadOnly(false);
    EXPECT_EQ(eng::AtomicFile::read(StorageMgr::FilePath()), "garbage");
    EXPECT_TRUE(KeptNames().empty());

    // A FIFO named like the save file: the inspector answers at once, and leaves it.
    std::filesystem::remove(StorageMgr::FilePath());
    ASSERT_EQ(::mkfifo(StorageMgr::FilePath().c_str(), 0644), 0);
    eng::DataDir::setReadOnly(true);
    // Nothing writes to this FIFO, so an inspector that simply opened it would wait here without
    // end.
    EXPECT_FALSE(SaveInspector::ShowRecord(SaveInspector::Source::SaveFile, error));
    EXPECT_FALSE(SaveInspector::ShowFile(StorageMgr::FilePath(), error));
    EXPECT_NE(error.find("is a FIFO"), std::string::npos) << error;
    eng::DataDir::setReadOnly(false);
    EXPECT_TRUE(std::filesystem::is_fifo(StorageMgr::FilePath()));
}

TEST_F(RecordRobustnessTest, OversizedFilesAreRefusedBeforeReadingAndKeptAside) {
    DataMgr::Data().coin = 8;
    DataMgr::SaveAll();
    std::string good = *eng::AtomicFile::read(StorageMgr::FilePath());
    // A valid save file padded past the cap: refused by its size alone.
    std::filesystem::resize_file(StorageMgr::FilePath(), StorageMgr::MaxFileBytes + 1);
    testing::internal::CaptureStderr();
    Restart();
    // The first use of the record loads it, so it has to happen while stderr is captured.
    EXPECT_EQ(DataMgr::Data().coin, 8) << "the backup carries the record";
    std::string log = testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find("too large"), std::string::npos) << log;
    EXPECT_EQ(eng::KeptAside::list(Dir(), StorageMgr::FileName).size(), 1u);

    std::filesystem::resize_file(eng::PrefStore::filePath(), eng::PrefStore::kMaxFileBytes + 1);
    testing::internal::CaptureStderr();
    // Reloads the preference store alone, without the record. The store held the backup under this
    // key, yet once oversized it must read as if the key were absent.
    eng::PrefStore::reloadForTests();
    EXPECT_FALSE(eng::PrefStore::hasKey("data?tag=GameData"));
    log = testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find("too large"), std::string::npos) << log;
}

TEST_F(RecordRobustnessTest, TheParsedSaveFileIsReusedButAnOutsideChangeIsSeenAtOnce) {
    ASSERT_TRUE(StorageMgr::Save("A", std::string("1")));
    // This first load leaves a parsed copy in memory, which the later load must not return.
    EXPECT_EQ(StorageMgr::Load<std::string>("A"), "1");
    // Another program rewrites the file in place, same size.
    std::string text = *eng::AtomicFile::read(StorageMgr::FilePath());
    // The value sits in JSON text inside a JSON string, so its quotes appear in the file as
    // backslash and quote. The pattern is seven characters long, as is its replacement, which
    // keeps the file size equal.
    text.replace(text.find("[\\\"1\\\"]"), 7, "[\\\"2\\\"]");
    {
        // Opening for both in and out does not truncate or recreate the file, so neither its size
        // nor its identity gives the change away.
        std::fstream f(StorageMgr::FilePath(), std::ios::in | std::ios::out | std::ios::binary);
        f << text;
    }
    EXPECT_EQ(StorageMgr::Load<std::string>("A"), "2");
}

}  // namespace
