/*
 * Drives SceneMgr through screen switches, additive loads and unloads, using tiny scene files
 * written to a temporary folder. Loads and unloads finish over later frames, so the tests make a
 * request, step the driver and then look. They compare two views that must agree: the scenes the
 * world holds and SceneMgr's loadedSceneList, which pairs each scene with its SceneType. That type
 * decides whether a scene survives a screen switch or a reset.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "engine/time/HeadlessDriver.h"
#include "game/base/DialogManager.h"
#include "game/base/SceneMgr.h"
#include "tests/support/TestSupport.h"

namespace {

class SceneMgrTest : public ::testing::Test {
protected:
    void SetUp() override {
        content = testing_support::freshDir("content");
        saved = eng::Resources::roots();
        eng::Resources::setRoots({content});
        // Each scene holds one root object named after it. MenuShop is absent because the
        // missing-screen test needs a scene that cannot be found.
        for (const char* s : {"Home", "Gaming_Level", "PopupExit", "PanelBox", "PopupRevival"}) {
            std::filesystem::create_directories(content / "Scenes");
            std::ofstream(content / "Scenes" / (std::string(s) + ".json"))
                << R"({"objects":[{"name":")" << s << R"(Root"}]})";
        }
        world = std::make_unique<eng::World>();
        driver = std::make_unique<eng::HeadlessDriver>(*world);
        DialogManager::ResetAll();
        auto& o = world->createObject("SceneMgr");
        // SceneMgr's object has to outlive the screens it unloads; otherwise a switch could
        // destroy it along with the scene it was created in.
        world->dontDestroyOnLoad(o);
        mgr = o.addComponent<SceneMgr>();  // loads Home when created
        // Lets the load of Home finish, so each test starts with Home active and listed.
        driver->step(2);
    }
    void TearDown() override {
        // The driver was built on the world, so it goes first.
        driver.reset();
        world.reset();
        eng::Resources::setRoots(saved);
    }
    bool loaded(const char* name) const { return world->findScene(name) != nullptr; }

    std::filesystem::path content;
    std::vector<std::filesystem::path> saved;
    std::unique_ptr<eng::World> world;
    std::unique_ptr<eng::HeadlessDriver> driver;
    SceneMgr* mgr = nullptr;
};

using Entry = std::pair<SceneType, GameScenes>;

TEST_F(SceneMgrTest, CreationSwitchesToHomeAndMakesItActive) {
    EXPECT_TRUE(loaded("Home"));
    EXPECT_EQ(world->activeScene()->name(), "Home");
    EXPECT_EQ(mgr->loadedSceneList, (std::vector<Entry>{{SceneType::Default, GameScenes::Home}}));
    EXPECT_FALSE(SceneMgr::IsInGaming());
}

TEST_F(SceneMgrTest, ScreenSwitchKeepsManualDialogsAndUnloadsDefaultOnes) {
    mgr->LoadSceneAdditive(GameScenes::PopupExit, SceneType::ManualUnloadOnly);
    mgr->LoadSceneAdditive(GameScenes::PanelBox, SceneType::Default);
    driver->step(2);
    ASSERT_TRUE(loaded("PopupExit") && loaded("PanelBox"));
    EXPECT_NE(world->activeScene()->name(), "PopupExit");  // additive loads do not become active

    // The switch drops both Default entries, Home and PanelBox, and keeps the ManualUnloadOnly
    // one. The kept entry stays at the front of the list and the new screen is added after it.
    mgr->LoadScene(GameScenes::Gaming_Level);
    driver->step(2);
    EXPECT_TRUE(loaded("PopupExit"));
    EXPECT_FALSE(loaded("PanelBox"));
    EXPECT_FALSE(loaded("Home"));
    EXPECT_EQ(world->activeScene()->name(), "Gaming_Level");
    EXPECT_TRUE(SceneMgr::IsInGaming_Level());
    EXPECT_EQ(mgr->loadedSceneList, (std::vector<Entry>{{SceneType::ManualUnloadOnly, GameScenes::PopupExit},
                                                        {SceneType::Default, GameScenes::Gaming_Level}}));
}

// PopupRevival is not loaded for the first call, yet its callback must still run, or a caller
// waiting on it would hang. It runs during the following frames and not inside UnloadScene, hence
// the count of 0 right after the call.
TEST_F(SceneMgrTest, UnloadCallsBackAfterItFinishesEvenWithoutAListEntry) {
    int calls = 0;
    mgr->UnloadScene(GameScenes::PopupRevival, [&] { ++calls; });
    EXPECT_EQ(calls, 0);
    driver->step(2);
    EXPECT_EQ(calls, 1);

    mgr->LoadSceneAdditive(GameScenes::PopupRevival, SceneType::Default);
    driver->step(2);
    ASSERT_TRUE(mgr->Exists(GameScenes::PopupRevival));
    mgr->UnloadScene(GameScenes::PopupRevival, [&] { ++calls; });
    driver->step(2);
    EXPECT_EQ(calls, 2);
    EXPECT_FALSE(mgr->Exists(GameScenes::PopupRevival));
    EXPECT_FALSE(loaded("PopupRevival"));
}

// The first opener runs at once and the second waits. LoadScene drops the waiting one immediately,
// before any frame is stepped, and leaves isShowing set, so the dialog on screen still has to be
// hidden by its owner.
TEST_F(SceneMgrTest, ScreenSwitchDropsQueuedDialogsButNotTheShowingOne) {
    int opened = 0;
    DialogManager::ShowDialog([&] { ++opened; });
    DialogManager::ShowDialog([&] { ++opened; });
    ASSERT_TRUE(DialogManager::ExistsDialog());
    mgr->LoadScene(GameScenes::Gaming_Level);
    EXPECT_FALSE(DialogManager::ExistsDialog());
    EXPECT_TRUE(DialogManager::isShowing);
    EXPECT_EQ(opened, 1);
}

// Home is unloaded even though its replacement cannot be loaded, so the world must still have some
// active scene. The failure is logged as exactly one error.
TEST_F(SceneMgrTest, MissingScreenStaysInactiveWithoutACrash) {
    std::vector<std::string> errs;
    auto old = eng::Log::setSink([&](eng::LogLevel l, const std::string& m) {
        if (l == eng::LogLevel::Error) errs.push_back(m);
    });
    mgr->LoadScene(GameScenes::MenuShop);  // no scene file in this content folder
    driver->step(3);
    eng::Log::setSink(old);
    EXPECT_EQ(errs.size(), 1u);
    EXPECT_FALSE(loaded("Home"));
    EXPECT_NE(world->activeScene(), nullptr);
}

TEST_F(SceneMgrTest, ResetUnloadsDefaultEntriesOnly) {
    mgr->LoadSceneAdditive(GameScenes::PopupExit, SceneType::ManualUnloadOnly);
    mgr->LoadSceneAdditive(GameScenes::PanelBox, SceneType::Default);
    driver->step(2);
    // The reset is a routine that needs frames to finish, and the handle shows when it is done.
    // Unlike a screen switch it loads nothing in place of Home, so just the manual entry remains
    // listed.
    auto h = mgr->startRoutine(mgr->_ResetScene());
    driver->step(3);
    EXPECT_FALSE(h.running());
    EXPECT_TRUE(loaded("PopupExit"));
    EXPECT_FALSE(loaded("PanelBox"));
    EXPECT_FALSE(loaded("Home"));
    EXPECT_EQ(mgr->loadedSceneList, (std::vector<Entry>{{SceneType::ManualUnloadOnly, GameScenes::PopupExit}}));
}

// Setting the scale works without a SceneMgr object in the world. Ten frames leave the scaled time
// at 0 while real time passes 0.1 seconds, so code that must run during a freeze has to use real
// time. The scale is put back to 1 for later tests.
TEST(SceneMgrTimeScale, SetTimeScaleFreezesTheWorldClock) {
    eng::World w;
    eng::HeadlessDriver d(w);
    SceneMgr::SetTimeScale(0);
    d.step(10);
    EXPECT_EQ(w.time().time, 0);
    EXPECT_GT(w.time().realtimeSinceStartup, 0.1);
    SceneMgr::SetTimeScale(1);
}

}  // namespace
