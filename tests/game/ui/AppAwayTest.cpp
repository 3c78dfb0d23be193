// The game sent to the background and back, and ended without a save: the
// player's once-only marks stay on disk, the music and the revival offer's
// real-time countdown hold still while away.
#include "tests/game/ui/DialogFixture.h"

#include "engine/audio/AudioSource.h"
#include "game/data/PrefsMgr.h"
#include "game/economy/PopupRevival.h"
#include "game/ui/SoundMgr.h"

namespace dialog_test {
namespace {

class AppAway : public DialogTest {
protected:
    // The process ends without anything saving (killed, or a window closed
    // before the frame loop notices), and the game is started again.
    void killAndRelaunch() {
        driver.reset();
        boot.reset();
        world.reset();
        resetQueues();
        DataMgr::UnloadForTests();
        eng::PrefStore::reloadForTests();
        SceneMgr::loadHomeOnCreate = true;
        bootGame();
        ASSERT_TRUE(
            driver->stepUntil([&] { return world->activeScene() && world->activeScene()->name() == "Home"; }, 30));
        frames(3);
    }
    static std::vector<std::string> identities() {
        std::vector<std::string> ids;
        for (const auto& line : EventLog::ReadAll()) {
            if (line.value("call", "") == "identify") ids.push_back(line.value("distinct_id", ""));
        }
        return ids;
    }
    static int tracked(const std::string& event) {
        int n = 0;
        for (const auto& line : EventLog::ReadAll())
            n += line.value("call", "") == "track" && line.value("event", "") == event;
        return n;
    }
};

TEST_F(AppAway, AGameKilledWithoutASaveKeepsItsInstallIdAndItsOnceOnlyEvents) {
    killAndRelaunch();  // the first start of the install, on Home
    killAndRelaunch();
    const auto ids = identities();
    ASSERT_EQ(ids.size(), 3u);  // the fixture's start and the two above
    EXPECT_EQ(ids[1], ids[0]);
    EXPECT_EQ(ids[2], ids[0]);
    EXPECT_EQ(tracked("app"), 1);
    EXPECT_EQ(tracked("enterMain"), 1);
}

TEST_F(AppAway, AwayTheMusicAndTheRevivalCountdownHoldStillAndGoOnWhenBack) {
    SoundMgr* sound = SoundMgr::Ins();
    ASSERT_NE(sound, nullptr);
    eng::AudioSource* music = sound->audioSourceBgm.get();
    ASSERT_NE(music, nullptr);
    ASSERT_TRUE(music->isPlaying());
    SceneMgr::SetTimeScale(0);
    int declined = 0;
    PopupRevival::ShowDialog(nullptr, [&] { ++declined; });
    frames(2);
    auto* popup = find<PopupRevival>();
    ASSERT_NE(popup, nullptr);
    seconds(3.5);
    ASSERT_EQ(popup->currentSecond, 3);
    const float musicAt = music->time();

    eng::PrefStore::setString("unsaved", "1");
    world->lifecycle().notify(eng::AppEvent::EnterBackground);
    EXPECT_TRUE(music->isPaused());
    seconds(30);  // far past the offer's nine seconds
    EXPECT_EQ(declined, 0);
    EXPECT_EQ(popup->currentSecond, 3);
    EXPECT_FLOAT_EQ(music->time(), musicAt);

    world->lifecycle().notify(eng::AppEvent::EnterForeground);
    frames();
    EXPECT_TRUE(music->isPlaying());
    EXPECT_EQ(popup->currentSecond, 3);
    seconds(5.0);
    EXPECT_EQ(declined, 0);
    seconds(1.0);
    EXPECT_EQ(declined, 1);
    // What was stored before going away reached the disk.
    eng::PrefStore::reloadForTests();
    EXPECT_EQ(eng::PrefStore::getString("unsaved"), "1");
    EXPECT_TRUE(errors.empty()) << errors.front();
}

}  // namespace
}  // namespace dialog_test
