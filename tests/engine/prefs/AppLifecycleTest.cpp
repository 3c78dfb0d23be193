// The app sent to the background, brought back and ended, as the host reports
// it: what the World runs meanwhile, and what reaches the preference file.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/AppLifecycle.h"
#include "engine/core/World.h"
#include "engine/prefs/PrefStore.h"
#include "engine/time/HeadlessDriver.h"

namespace {

using eng::AppEvent;
using eng::PrefStore;

class AppLifecycleTest : public ::testing::Test {
protected:
    void SetUp() override { PrefStore::reloadForTests(); }
    void TearDown() override { PrefStore::reloadForTests(); }
    // What a restart of the process finds in the file.
    static std::string afterRestart(const char* key) {
        PrefStore::reloadForTests();
        return PrefStore::getString(key, "lost");
    }
};

TEST_F(AppLifecycleTest, GoingAwayAndQuittingWriteThePreferenceFileComingBackDoesNot) {
    struct Case {
        const char* what;
        std::vector<AppEvent> events;
        const char* found;  // after a restart
    };
    const Case cases[] = {
        {"nothing reported: the change is lost", {}, "lost"},
        {"sent to the background", {AppEvent::EnterBackground}, "kept"},
        {"quit", {AppEvent::Quit}, "kept"},
        {"back in front without having gone", {AppEvent::EnterForeground}, "lost"},
    };
    for (const auto& c : cases) {
        eng::World w;
        PrefStore::setString("mark", "kept");
        for (AppEvent e : c.events) w.lifecycle().notify(e);
        EXPECT_EQ(afterRestart("mark"), c.found) << c.what;
        PrefStore::deleteAll();
        ASSERT_TRUE(PrefStore::save());
    }
}

TEST_F(AppLifecycleTest, ListenersHearEachChangeOnceAndNothingAfterQuit) {
    eng::World world;
    std::vector<std::string> heard;
    const int id = world.lifecycle().listen([&](AppEvent e) {
        heard.push_back(e == AppEvent::EnterBackground ? "away" : e == AppEvent::EnterForeground ? "back" : "quit");
        // Listeners come before the flush, so what they store is written too.
        if (e != AppEvent::EnterForeground) PrefStore::setString("by listener", heard.back());
    });
    for (AppEvent e : {AppEvent::EnterBackground, AppEvent::EnterBackground, AppEvent::EnterForeground,
                       AppEvent::EnterForeground, AppEvent::EnterBackground, AppEvent::Quit, AppEvent::EnterForeground})
        world.lifecycle().notify(e);
    EXPECT_EQ(heard, (std::vector<std::string>{"away", "back", "away", "quit"}));
    EXPECT_EQ(afterRestart("by listener"), "quit");
    world.lifecycle().unlisten(id);
}

TEST_F(AppLifecycleTest, NoFrameRunsWhileAwayAndTheFirstFrameBackCountsNoTime) {
    eng::World world;
    eng::HeadlessDriver driver{world};
    driver.step(60);
    const auto& t = world.time();
    const double real = t.realtimeSinceStartup, game = t.time;
    const int frames = t.frameCount;
    world.lifecycle().notify(AppEvent::EnterBackground);
    driver.step(600);  // ten seconds of a host that goes on calling
    EXPECT_EQ(t.frameCount, frames);
    EXPECT_EQ(t.realtimeSinceStartup, real);
    // A host that was blocked while away hands over the whole gap as one frame.
    world.lifecycle().notify(AppEvent::EnterForeground);
    world.runFrame(600.0f);
    EXPECT_EQ(t.frameCount, frames + 1);
    EXPECT_EQ(t.realtimeSinceStartup, real);
    EXPECT_EQ(t.time, game);
    driver.step(60);
    EXPECT_NEAR(t.realtimeSinceStartup, real + 1.0, 1e-6);
}

}  // namespace
