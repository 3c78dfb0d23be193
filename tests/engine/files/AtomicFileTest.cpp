// Reading only regular files, writing never through a link, sweeping what
// killed writers leave, and keeping damaged files aside.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <fstream>

#include "engine/files/AtomicFile.h"
#include "engine/files/DataDir.h"
#include "engine/files/KeptAside.h"
#include "tests/support/TestSupport.h"

namespace {

using eng::AtomicFile;
using eng::KeptAside;
using Status = AtomicFile::ReadStatus;

// The temporary stream closes at the end of the statement, so the bytes are in the file on return.
// It opens the path directly and would follow a link, unlike AtomicFile::write.
void Put(const std::filesystem::path& p, const std::string& bytes) { std::ofstream(p, std::ios::binary) << bytes; }

TEST(AtomicFileTest, OnlyRegularFilesWithinTheCapAreReadAndNothingBlocks) {
    auto dir = testing_support::freshDir("special");
    Put(dir / "real", "12345");
    // Opening a FIFO for reading normally waits for a writer. None exists here, so a reader that
    // opened it that way would hang the test.
    ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0644), 0);
    // The link leads to a readable regular file, so its NotRegular result shows that the link
    // itself is judged and not its target.
    std::filesystem::create_symlink(dir / "real", dir / "link");
    std::filesystem::create_directory(dir / "folder");
    struct Case {
        const char* name;
        Status status;
        const char* says;
    } cases[] = {
        {"real", Status::Ok, ""},
        {"missing", Status::Missing, "does not exist"},
        {"fifo", Status::NotRegular, "is a FIFO"},
        {"link", Status::NotRegular, "symbolic link"},
        {"folder", Status::NotRegular, "is a folder"},
    };
    for (const auto& c : cases) {
        auto r = AtomicFile::readRegular(dir / c.name, 16);
        EXPECT_EQ(r.status, c.status) << c.name;
        EXPECT_NE(r.error.find(c.says), std::string::npos) << c.name << ": " << r.error;
        if (c.status != Status::Ok) {
            EXPECT_NE(r.error.find(c.name), std::string::npos) << "names the file";
        }
    }
    EXPECT_EQ(AtomicFile::read(dir / "real"), "12345");
    // The file holds 5 bytes: within the cap of 16 used above, over the cap of 4 here.
    auto big = AtomicFile::readRegular(dir / "real", 4);
    EXPECT_EQ(big.status, Status::TooLarge);
    EXPECT_NE(big.error.find("too large"), std::string::npos);
}

TEST(AtomicFileTest, AWriteReplacesALinkInsteadOfWritingWhereItPoints) {
    auto dir = testing_support::freshDir("links");
    Put(dir / "elsewhere", "precious");
    std::filesystem::create_symlink(dir / "elsewhere", dir / "save");
    // Opening the path in place would follow the link and overwrite elsewhere. The checks below
    // need the name save to become a plain file while the old target keeps its bytes.
    ASSERT_TRUE(AtomicFile::write(dir / "save", "new"));
    EXPECT_FALSE(std::filesystem::is_symlink(dir / "save"));
    EXPECT_EQ(AtomicFile::read(dir / "save"), "new");
    EXPECT_EQ(AtomicFile::read(dir / "elsewhere"), "precious");
}

TEST(AtomicFileTest, AFailedWriteSaysWhichFileAndWhy) {
    auto dir = testing_support::freshDir("fails");
    std::filesystem::create_directory(dir / "save");
    std::string error;
    EXPECT_FALSE(AtomicFile::write(dir / "save", "x", false, &error));
    EXPECT_NE(error.find((dir / "save").string()), std::string::npos) << error;
    EXPECT_NE(error.find("is a folder"), std::string::npos) << error;
    // Missing parent folders are not created by a write; the system's own error text is passed on.
    EXPECT_FALSE(AtomicFile::write(dir / "no" / "such" / "save", "x", false, &error));
    EXPECT_NE(error.find("No such file or directory"), std::string::npos) << error;
    // The sweep returns how many files it removed, so 0 shows that the failed write to the folder
    // left none behind in dir.
    EXPECT_EQ(AtomicFile::sweepTemporaries(dir), 0) << "a failed write leaves no temporary file";
}

TEST(AtomicFileTest, TheSweepRemovesTemporaryFilesOnly) {
    auto dir = testing_support::freshDir("sweep");
    // Two names end in .tmp, digits, an underscore and digits, and those are swept. The near
    // misses lack the numbers, lack the second one or have a letter in place of the first.
    for (const char* name : {"data.escape.tmp123_0", "prefs.json.tmp9_41", "data.escape", "notes.tmp", "a.tmp12_",
                             "a.tmpx_1", "data.escape.damaged-20260101T000000Z"}) {
        Put(dir / name, "x");
    }
    // The name fits the pattern, but it is a folder, so it must stay.
    std::filesystem::create_directory(dir / "folder.tmp1_1");
    EXPECT_EQ(AtomicFile::sweepTemporaries(dir), 2);
    EXPECT_FALSE(std::filesystem::exists(dir / "data.escape.tmp123_0"));
    EXPECT_FALSE(std::filesystem::exists(dir / "prefs.json.tmp9_41"));
    for (const char* name : {"data.escape", "notes.tmp", "a.tmp12_", "a.tmpx_1", "data.escape.damaged-20260101T000000Z",
                             "folder.tmp1_1"}) {
        EXPECT_TRUE(std::filesystem::exists(dir / name)) << name;
    }
}

TEST(AtomicFileTest, DamagedFilesAreKeptAsideWhateverTheyAreAndOnlyTheNewestFew) {
    auto dir = testing_support::freshDir("aside");
    // take() hands over the records of kept files gathered in this process. Emptying it first
    // keeps records from earlier tests out of the count of 9 below.
    KeptAside::take();
    ASSERT_EQ(::mkfifo((dir / "save").c_str(), 0644), 0);
    auto kept = KeptAside::keep(dir / "save", "a FIFO");
    ASSERT_TRUE(kept);
    // symlink_status does not follow links, so this asks whether the name itself is gone.
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(dir / "save")));
    EXPECT_TRUE(std::filesystem::is_fifo(*kept));
    EXPECT_NE(kept->filename().string().find("save.damaged-"), std::string::npos);

    Put(dir / "target", "mine");
    // Odd rounds keep a link and even rounds a plain file, so the last round, 7, keeps a link.
    // Each keep must move the entry away, or create_symlink would throw on the taken name.
    for (int i = 0; i < 8; ++i) {
        if (i % 2) {
            std::filesystem::create_symlink(dir / "target", dir / "save");
        } else {
            Put(dir / "save", "copy " + std::to_string(i));
        }
        ASSERT_TRUE(KeptAside::keep(dir / "save", "damaged"));
    }
    auto copies = KeptAside::list(dir, "save");
    EXPECT_EQ(copies.size(), KeptAside::kMaxPerName);
    // The list runs from oldest to newest, so back() is the link from round 7, and read refuses
    // links.
    EXPECT_EQ(AtomicFile::read(copies.back()), std::nullopt) << "the newest is the last link, kept as a link";
    EXPECT_TRUE(std::filesystem::is_symlink(copies.back()));
    EXPECT_EQ(AtomicFile::read(dir / "target"), "mine");
    // One FIFO and eight loop rounds make 9. Records are kept even for copies that the limit per
    // name has since removed.
    EXPECT_EQ(KeptAside::take().size(), 9u);

    eng::DataDir::setReadOnly(true);
    Put(dir / "save", "x");
    EXPECT_FALSE(KeptAside::keep(dir / "save", "damaged")) << "a process that only looks changes nothing";
    // The setting belongs to the process, so it is switched back before later tests need to write.
    eng::DataDir::setReadOnly(false);
    EXPECT_TRUE(std::filesystem::exists(dir / "save"));
}

}  // namespace
