// The real game, started headless on a data folder with trouble: what the
// player sees on the home screen, and a second copy that is refused.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <memory>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/files/DataDir.h"
#include "engine/files/DataDirLock.h"
#include "engine/files/KeptAside.h"
#include "engine/prefs/PrefStore.h"
#include "engine/time/HeadlessDriver.h"
#include "engine/ui/Text.h"
#include "game/app/GameBoot.h"
#include "game/base/DialogManager.h"
#include "game/data/DataMgr.h"
#include "game/data/DataNotices.h"
#include "game/data/LocalCacheMgr.h"
#include "game/data/StorageMgr.h"
#include "game/ui/PopupDataNotice.h"
#include "tests/support/TestSupport.h"

namespace {

// Runs GameBoot in a World and steps it with a HeadlessDriver, so a test prepares the data folder
// first and then calls StartToHome.
class DataNoticeScreen : public ::testing::Test {
protected:
    void SetUp() override {
        DataMgr::UnloadForTests();
        eng::PrefStore::reloadForTests();
        // The two take calls discard notices left by earlier tests, which would otherwise appear
        // in this test's popup.
        eng::KeptAside::take();
        DataNotices::Take();
        DialogManager::ResetAll();
        LocalCacheMgr::Clear();
    }
    void TearDown() override {
        // The driver and the boot were built on the world, so they go before it. The folder lock
        // is released once the game is gone, which lets the next test launch.
        driver.reset();
        boot.reset();
        world.reset();
        eng::DataDirLock::release();
        DataMgr::UnloadForTests();
        eng::PrefStore::reloadForTests();
        DataNotices::Take();
    }
    // Starts the game and runs it to the home screen; the popup there, or nullptr.
    PopupDataNotice* StartToHome() {
        world = std::make_unique<eng::World>();
        GameBootOptions o;
        o.offscreen = true;
        boot = std::make_unique<GameBoot>(*world, o);
        driver = std::make_unique<eng::HeadlessDriver>(*world);
        // EXPECT is used because ASSERT cannot stand in a function that returns a value; callers
        // check the pointer themselves.
        EXPECT_TRUE(boot->launch());
        EXPECT_TRUE(
            driver->stepUntil([&] { return world->activeScene() && world->activeScene()->name() == "Home"; }, 60));
        // The popup may come up after the scene has become active, so the game runs on a little
        // before it is looked for.
        driver->step(30);
        return PopupDataNotice::Current();
    }
    static std::string Shown(PopupDataNotice* p) { return p && p->textMessage ? p->textMessage->text() : ""; }

    // Declared in this order so that plain destruction also removes the driver first and the world
    // last.
    std::unique_ptr<eng::World> world;
    std::unique_ptr<GameBoot> boot;
    std::unique_ptr<eng::HeadlessDriver> driver;
};

TEST_F(DataNoticeScreen, AGoodFolderShowsNothing) { EXPECT_EQ(StartToHome(), nullptr); }

TEST_F(DataNoticeScreen, BothCopiesDamagedSaysSoOnceOnTheHomeScreen) {
    // Both texts are cut-off JSON, which leaves neither copy to load from. The temporary streams
    // close at the end of their statements, so the bytes are written before the game starts.
    std::ofstream(StorageMgr::FilePath()) << "{\"target\":[{\"tag\":\"GameData\",\"data\":\"cut";
    std::ofstream(eng::PrefStore::filePath()) << "{\"data?tag=GameData\": 5";
    PopupDataNotice* popup = StartToHome();
    ASSERT_NE(popup, nullptr);
    std::string text = Shown(popup);
    EXPECT_NE(text.find("a new game has started"), std::string::npos) << text;
    // Damaged files are kept under a new name, and the message has to give both names to the
    // player.
    EXPECT_NE(text.find("data.escape.damaged-"), std::string::npos) << text;
    EXPECT_NE(text.find("prefs.json.damaged-"), std::string::npos) << text;
    ASSERT_TRUE(boot->screenshot(testing_support::testDataDir() / "data_notice.png"));
    popup->OnBtnOk();
    // Closing takes effect while the game runs, so it is stepped before looking again.
    driver->step(2);
    EXPECT_EQ(PopupDataNotice::Current(), nullptr);
    EXPECT_FALSE(DataNotices::Pending()) << "told once";
}

TEST_F(DataNoticeScreen, AFolderThatIsNotAFolderIsToldAtStartInThePlayersLanguage) {
    auto notAFolder = testing_support::freshDir("x") / "file";
    std::ofstream(notAFolder) << "x";
    // Must come before StartToHome, because launch works on the path set here. An unusable folder
    // does not stop the launch, it only leads to the notice.
    eng::DataDir::setPath(notAFolder);
    PopupDataNotice* popup = StartToHome();
    ASSERT_NE(popup, nullptr);
    std::string text = Shown(popup);
    EXPECT_NE(text.find("Your progress cannot be saved"), std::string::npos) << text;
    EXPECT_NE(text.find("is a file, not a folder"), std::string::npos) << text;
}

TEST_F(DataNoticeScreen, ASecondCopyOnTheSameFolderIsRefused) {
    auto dir = eng::DataDir::path();
    // The child reports through this pipe once it has tried the lock; the blocking read below
    // keeps launch from running ahead of it.
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    // The lock is held by a real second process, whose id the error message has to contain.
    pid_t holder = ::fork();
    if (holder == 0) {
        char ok = eng::DataDirLock::acquire(dir).status == eng::DataDirLock::Status::Acquired ? 'y' : 'n';
        [[maybe_unused]] ssize_t n = ::write(fds[1], &ok, 1);
        // Keeps the child, and with it the lock, alive until the parent kills it. It must not
        // return into the test runner.
        for (;;) ::pause();
    }
    char ok = 0;
    ASSERT_EQ(::read(fds[0], &ok, 1), 1);
    ASSERT_EQ(ok, 'y');
    world = std::make_unique<eng::World>();
    boot = std::make_unique<GameBoot>(*world, GameBootOptions{});
    std::string errors;
    // The sink collects error messages and refers to a local string, so the old sink is put back
    // before the test ends.
    auto old = eng::Log::setSink([&](eng::LogLevel l, const std::string& m) {
        if (l == eng::LogLevel::Error) errors += m;
    });
    testing::internal::CaptureStderr();
    EXPECT_FALSE(boot->launch());
    testing::internal::GetCapturedStderr();
    eng::Log::setSink(old);
    eng::Log::setForcedOn(false);
    EXPECT_NE(errors.find("already running"), std::string::npos) << errors;
    EXPECT_NE(errors.find(std::to_string(holder)), std::string::npos) << errors;
    EXPECT_FALSE(std::filesystem::exists(StorageMgr::FilePath())) << "nothing was loaded or written";
    ::kill(holder, SIGKILL);
    ::waitpid(holder, nullptr, 0);
    ::close(fds[0]);
    ::close(fds[1]);
}

}  // namespace
