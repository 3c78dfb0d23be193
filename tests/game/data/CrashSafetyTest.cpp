// A child process saves a growing record in a loop and is killed with SIGKILL
// at a random moment: 150 times in the test command, a thousand under the
// "slow" label (GAME_KILLS sets the count). Every reload must give a record at
// least as far as the last save that returned, and a save file that exists
// must always read.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <random>

#include "engine/files/DataDir.h"
#include "tests/game/data/DataTestSupport.h"

namespace {

using data_test::DataTest;
using data_test::Restart;

class CrashSafetyTest : public DataTest {};

// Carries on from the record the parent has just loaded and checked.
[[noreturn]] void SaveForever(int reportFd) {
    GameData& d = DataMgr::Data();
    for (;;) {
        d.stage += 1;
        d.coin += 3;
        if (d.avatarIdList.size() < 400) d.avatarIdList.push_back(100000 + d.stage);
        DataMgr::SaveAll();
        int32_t reached = d.stage;
        if (::write(reportFd, &reached, sizeof reached) != sizeof reached) ::_exit(3);
    }
}

int32_t LastReported(int fd) {
    int32_t last = 0, v = 0;
    while (::read(fd, &v, sizeof v) == sizeof v) last = std::max(last, v);
    return last;
}

TEST_F(CrashSafetyTest, AKilledSaveNeverLosesASaveThatReturned) {
    // fsync guards against power loss, not against a killed process; leaving it
    // out only makes each save, and so the test, faster.
    StorageMgr::SetDurableWrites(false);
    eng::PrefStore::setDurable(false);
    const char* kills = std::getenv("GAME_KILLS");
    const int kKills = kills && std::atoi(kills) > 0 ? std::atoi(kills) : 150;
    std::mt19937 rng(20260223);
    std::uniform_int_distribution<int> earlyUs(0, 3000);
    std::uniform_int_distribution<int> laterUs(0, 8000);
    DataMgr::Data();
    int32_t verified = 1;
    int savesSeen = 0;
    for (int i = 0; i < kKills; ++i) {
        int fds[2];
        ASSERT_EQ(::pipe(fds), 0);
        pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            ::close(fds[0]);
            SaveForever(fds[1]);
        }
        ::close(fds[1]);
        int32_t first = 0;
        if (i % 4 == 0) {
            // Early: while the child loads or writes its first save.
            ::usleep(useconds_t(earlyUs(rng)));
        } else {
            // Later: somewhere inside one of the next few saves.
            if (::read(fds[0], &first, sizeof first) != sizeof first) first = 0;
            ::usleep(useconds_t(laterUs(rng)));
        }
        ::kill(pid, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(pid, &status, 0), pid);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the child stopped by itself, status " << status;
        int32_t returned = std::max(first, LastReported(fds[0]));
        ::close(fds[0]);
        if (returned > 0) ++savesSeen;

        Restart();
        const GameData& d = DataMgr::Data();
        ASSERT_GE(d.stage, std::max(verified, returned)) << "kill " << i;
        ASSERT_EQ(d.coin, (d.stage - 1) * 3) << "kill " << i << ": a torn record";
        if (std::filesystem::exists(StorageMgr::FilePath())) {
            ASSERT_EQ(DataMgr::LastLoadState(), DataMgr::LoadState::Succeeded) << "kill " << i;
        }
        verified = d.stage;
    }
    EXPECT_GT(savesSeen, kKills / 2) << "most kills should land after some saves";
    // Killed writers leave their temporary files behind; they are never read.
    for (const auto& e : std::filesystem::directory_iterator(eng::DataDir::path())) {
        if (e.path().filename().string().find(".tmp") != std::string::npos) std::filesystem::remove(e.path());
    }
}

}  // namespace
