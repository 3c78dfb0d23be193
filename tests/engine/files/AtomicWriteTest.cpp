// The atomic write on its own: the target only ever changes by a whole new
// file taking its name, and a write that fails leaves the old file as it was
// with nothing left beside it.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/files/AtomicFile.h"
#include "tests/support/TestSupport.h"

namespace {

std::string readFd(int fd) {
    std::string out;
    char buf[256];
    ::lseek(fd, 0, SEEK_SET);
    for (ssize_t n; (n = ::read(fd, buf, sizeof buf)) > 0;) out.append(buf, static_cast<size_t>(n));
    return out;
}

size_t entriesIn(const std::filesystem::path& dir) {
    size_t n = 0;
    for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(dir)) ++n;
    return n;
}

// Written in place, a reader holding the old file would see the new bytes.
TEST(AtomicWrite, TheNewFileTakesTheNameAndTheOldOneIsNeverWrittenInto) {
    auto dir = testing_support::freshDir("atomic_replace");
    auto target = dir / "data.bin";
    for (bool durable : {false, true}) {
        SCOPED_TRACE(durable ? "durable" : "plain");
        ASSERT_TRUE(eng::AtomicFile::write(target, "old record", durable));
        int held = ::open(target.c_str(), O_RDONLY);
        ASSERT_GE(held, 0);
        ASSERT_TRUE(eng::AtomicFile::write(target, "a new and longer record", durable));
        EXPECT_EQ(readFd(held), "old record");
        ::close(held);
        EXPECT_EQ(eng::AtomicFile::read(target).value_or(""), "a new and longer record");
        EXPECT_EQ(entriesIn(dir), 1u) << "no temporary file left";
    }
}

// A full disk, made with a file-size limit in a child process.
TEST(AtomicWrite, AWriteThatFailsLeavesTheOldFileAndNoTemporary) {
    auto dir = testing_support::freshDir("atomic_fail");
    auto target = dir / "data.bin";
    ASSERT_TRUE(eng::AtomicFile::write(target, "old record"));
    pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        ::signal(SIGXFSZ, SIG_IGN);
        rlimit lim{4096, 4096};
        ::setrlimit(RLIMIT_FSIZE, &lim);
        bool ok = eng::AtomicFile::write(target, std::string(100000, 'x'));
        ::_exit(ok ? 1 : 0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the failed write was reported as done";
    EXPECT_EQ(eng::AtomicFile::read(target).value_or(""), "old record");
    EXPECT_EQ(entriesIn(dir), 1u) << "no temporary file left";
}

}  // namespace
