// One writer per data folder, across real processes.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include "engine/files/DataDir.h"
#include "engine/files/DataDirLock.h"
#include "tests/support/TestSupport.h"

namespace {

using eng::DataDirLock;

// The lock belongs to the process and not to a test object, so it is released after each test,
// even one that stopped at a failed assertion.
class DataDirLockTest : public ::testing::Test {
protected:
    void TearDown() override { DataDirLock::release(); }
};

// A child process that takes the lock of `dir`, says so through the pipe, and waits to be killed.
pid_t HoldInChild(const std::filesystem::path& dir) {
    int fds[2];
    if (::pipe(fds) != 0) return -1;
    pid_t pid = ::fork();
    if (pid == 0) {
        ::close(fds[0]);
        DataDirLock::release();  // the parent's lock, inherited, is not this process's own
        char ok = DataDirLock::acquire(dir).status == DataDirLock::Status::Acquired ? 'y' : 'n';
        [[maybe_unused]] ssize_t n = ::write(fds[1], &ok, 1);
        // The child must never return into the test runner, so it sleeps here until a signal ends
        // it.
        for (;;) ::pause();
    }
    ::close(fds[1]);
    char ok = 0;
    // Waits until the child has tried for the lock. If the child dies first, the pipe closes, the
    // read returns nothing and ok stays 0, which fails the check below.
    [[maybe_unused]] ssize_t n = ::read(fds[0], &ok, 1);
    ::close(fds[0]);
    EXPECT_EQ(ok, 'y');
    // The caller has to kill and reap this child. A failed pipe or fork gives -1, which the
    // callers' check for a positive pid catches.
    return pid;
}

TEST_F(DataDirLockTest, ASecondProcessIsRefusedUntilTheHolderDies) {
    auto dir = testing_support::freshDir("shared");
    pid_t holder = HoldInChild(dir);
    ASSERT_GT(holder, 0);

    auto refused = DataDirLock::acquire(dir);
    EXPECT_EQ(refused.status, DataDirLock::Status::HeldElsewhere);
    EXPECT_EQ(refused.holderPid, holder);
    EXPECT_NE(refused.error.find(dir.string()), std::string::npos) << refused.error;
    EXPECT_FALSE(DataDirLock::holds(dir));

    // A SIGKILL frees the folder: the kernel drops the lock with the process.
    ::kill(holder, SIGKILL);
    ::waitpid(holder, nullptr, 0);
    // waitpid has returned, so the holder is gone before this attempt; without that wait the two
    // would race.
    EXPECT_EQ(DataDirLock::acquire(dir).status, DataDirLock::Status::Acquired);
    EXPECT_TRUE(DataDirLock::holds(dir));
    EXPECT_EQ(DataDirLock::acquire(dir).status, DataDirLock::Status::Acquired) << "taking it again is fine";
}

TEST_F(DataDirLockTest, AnotherFolderIsFreeAndTakingItLetsThePreviousOneGo) {
    auto a = testing_support::freshDir("a");
    auto b = testing_support::freshDir("b");
    ASSERT_EQ(DataDirLock::acquire(a).status, DataDirLock::Status::Acquired);
    ASSERT_EQ(DataDirLock::acquire(b).status, DataDirLock::Status::Acquired);
    // A process holds one folder at a time, so taking b gave up a.
    EXPECT_FALSE(DataDirLock::holds(a));
    pid_t holder = HoldInChild(a);  // succeeds only because `a` was let go
    ASSERT_GT(holder, 0);
    ::kill(holder, SIGKILL);
    ::waitpid(holder, nullptr, 0);
}

TEST_F(DataDirLockTest, AFolderThatIsNotAFolderIsUnusableAndSaysWhy) {
    auto dir = testing_support::freshDir("plain");
    auto file = dir / "not_a_folder";
    {
        FILE* f = std::fopen(file.c_str(), "w");
        std::fclose(f);
    }
    auto r = DataDirLock::acquire(file);
    EXPECT_EQ(r.status, DataDirLock::Status::Unusable);
    EXPECT_NE(r.error.find("Not a directory"), std::string::npos) << r.error;

    eng::DataDir::setPath(file);
    std::string problem = eng::DataDir::problem();
    EXPECT_NE(problem.find("not a folder"), std::string::npos) << problem;
    eng::DataDir::setPath(file / "below");
    EXPECT_NE(eng::DataDir::problem(), "");
    // The path is a setting of the whole process, so the test ends by pointing it at a usable
    // folder.
    eng::DataDir::setPath(dir);
    EXPECT_EQ(eng::DataDir::problem(), "");
}

}  // namespace
