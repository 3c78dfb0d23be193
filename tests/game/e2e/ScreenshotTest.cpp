// Headless pictures of the real game: level 1 at its start, during a search
// with the girl hidden behind a shelter, at the moment she is found, and the
// home screen. Written to $GAME_SCREENSHOT_DIR (the test's data folder when
// unset) for people to look at; the test checks that each was drawn.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "engine/time/HeadlessDriver.h"
#include "game/app/GameBoot.h"
#include "game/base/DialogManager.h"
#include "game/base/SceneMgr.h"
#include "game/bot/LevelBot.h"
#include "game/data/DataMgr.h"
#include "game/data/LocalCacheMgr.h"
#include "game/run/Cat.h"
#include "game/run/CatState.h"
#include "game/run/Gaming_Level.h"
#include "game/run/Girl.h"
#include "tests/game/e2e/ScreenCheck.h"
#include "tests/support/TestSupport.h"

namespace {

class Screenshots : public ::testing::Test {
protected:
    void SetUp() override {
        DataMgr::UnloadForTests();
        DialogManager::ResetAll();
        LocalCacheMgr::Clear();
        GameBootOptions o;
        o.offscreen = true;
        boot = std::make_unique<GameBoot>(world, o);
        driver = std::make_unique<eng::HeadlessDriver>(world);
    }
    void TearDown() override {
        driver.reset();
        boot.reset();
        DataMgr::UnloadForTests();
    }
    void shoot(const char* name) {
        auto file = screen_check::shotDir() / name;
        ASSERT_TRUE(boot->screenshot(file)) << file;
        // A drawn 750×1334 frame is far bigger than a blank one.
        EXPECT_GT(std::filesystem::file_size(file), 30000u) << file;
    }
    template <class F>
    bool until(F&& f, int frames) {
        return driver->stepUntil(std::forward<F>(f), frames);
    }
    eng::World world;
    std::unique_ptr<GameBoot> boot;
    std::unique_ptr<eng::HeadlessDriver> driver;
};

TEST_F(Screenshots, HomeAndLevelOne) {
    ASSERT_TRUE(boot->launch());
    ASSERT_TRUE(until([&] { return world.activeScene() && world.activeScene()->name() == "Home"; }, 60));
    driver->step(90);  // the strip's pulse and the girl settle
    shoot("home.png");

    SceneMgr::Ins()->LoadScene(GameScenes::Gaming_Level);
    Gaming_Level* game = nullptr;
    ASSERT_TRUE(
        until([&] { return (game = world.findFirst<Gaming_Level>()) && game->girl && game->girl->IsRunning(); }, 120));
    driver->step(20);
    shoot("level1_start.png");

    // The bot hides behind the first shelter; the picture is taken mid-search.
    LevelBot bot(*boot->input());
    auto ref = game->ref<Gaming_Level>();
    auto step = [&] {
        bot.Step(world);
        driver->step();
    };
    bool searching = false;
    for (int i = 0; i < 3000 && ref && !searching; ++i) {
        step();
        Cat* cat = ref->cat.get();
        searching = cat && cat->IsSearching() && !ref->girl->IsRunning() && !ref->girl->IsBeFounding();
    }
    ASSERT_TRUE(searching);
    driver->step(20);
    shoot("level1_search_hidden.png");

    // After that search the player stops hiding and is found at the next one.
    ASSERT_TRUE(until([&] { return ref->cat->catState == CatState::NotFound; }, 300));
    boot->input()->releasePointer();
    ASSERT_TRUE(until([&] { return ref->gameState == GameState::Found; }, 3000));
    driver->step(30);  // the found pose and the cat's found look
    shoot("level1_found.png");
}

}  // namespace
