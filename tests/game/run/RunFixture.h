/*
 * Three fixtures build on one another to give a test its own content and clean global state. The
 * base puts a new folder ahead of the saved resource roots, catches logged errors and reloads the
 * static data; tear-down reverses the roots and the log sink. One child adds a bare world with an
 * active scene, the other boots the game in a world made during set-up. A derived SetUp must call
 * its parent first, so that what it loads comes from the test's folder.
 */
#pragma once
// Shared set-up of the level-run tests: a real World stepped headless with its
// physics, a fresh install (empty data folder, nothing cached), an extra
// content folder searched first for the test's own templates, and the log's
// errors collected.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/resources/Resources.h"
#include "engine/time/HeadlessDriver.h"
#include "game/app/GameBoot.h"
#include "game/base/DevConfig.h"
#include "game/base/DialogManager.h"
#include "game/base/GameConfig.h"
#include "game/base/SceneMgr.h"
#include "game/data/DataMgr.h"
#include "game/data/LocalCacheMgr.h"
#include "tests/support/TestSupport.h"

namespace run_test {

class ContentFixture : public ::testing::Test {
protected:
    void SetUp() override {
        savedRoots = eng::Resources::roots();
        content = testing_support::freshDir("content");
        auto roots = savedRoots;
        // Roots are searched in order, so a file written by the test hides the game's file of the
        // same path.
        roots.insert(roots.begin(), content);
        eng::Resources::setRoots(roots);
        eng::Resources::clearCache();
        // The sink captures this fixture, so it must be taken out again before the fixture dies;
        // the previous one is kept for that.
        oldSink = eng::Log::setSink([this](eng::LogLevel l, const std::string& m) {
            if (l == eng::LogLevel::Error) errors.push_back(m);
        });
        // These statics outlive a test. They are reset after the roots change, so that the next
        // read goes through the new folder.
        DataMgr::UnloadForTests();
        DevConfig::Reload();
        GameConfig::Reload();
        DialogManager::ResetAll();
        LocalCacheMgr::Clear();
    }
    void TearDown() override {
        eng::Log::setSink(oldSink);
        // The roots go back before the reloads below, or the configs would be read from the test's
        // folder again.
        eng::Resources::setRoots(savedRoots);
        eng::Resources::clearCache();
        DataMgr::UnloadForTests();
        DevConfig::Reload();
        GameConfig::Reload();
    }
    void write(const std::string& rel, const std::string& text) {
        auto p = content / rel;
        std::filesystem::create_directories(p.parent_path());
        // The temporary stream closes at the end of this statement, so the text is on disk before
        // the cache is dropped and a path loaded earlier can be read anew.
        std::ofstream(p) << text;
        eng::Resources::clearCache();
    }
    std::string errorText() const {
        std::string all;
        for (const auto& e : errors) all += e + "\n";
        return all;
    }

    std::filesystem::path content;
    std::vector<std::filesystem::path> savedRoots;
    eng::Log::Sink oldSink;
    std::vector<std::string> errors;
};

class WorldFixture : public ContentFixture {
protected:
    // Declaration order matters: the driver, the physics and the scene are initialised from this
    // world.
    eng::World world;
    eng::HeadlessDriver driver{world};
    eng::PhysicsWorld& physics = eng::PhysicsWorld::of(world);
    eng::Scene& scene = world.createScene("Test");
    void SetUp() override {
        ContentFixture::SetUp();
        world.setActiveScene(&scene);
    }
};

// The whole game started as a launch does (start object, boot scene, home),
// with the test's content searched first.
class GameFixture : public ContentFixture {
protected:
    void SetUp() override {
        ContentFixture::SetUp();
        world = std::make_unique<eng::World>();
        boot = std::make_unique<GameBoot>(*world, GameBootOptions{});
        driver = std::make_unique<eng::HeadlessDriver>(*world);
    }
    void TearDown() override {
        // The boot object was built on the world, so it goes first.
        boot.reset();
        world.reset();
        ContentFixture::TearDown();
    }
    // Launches and waits for the home screen.
    void launch() {
        ASSERT_TRUE(boot->launch());
        ASSERT_TRUE(stepUntil([&] { return activeScene() == "Home"; }, 30)) << errorText();
    }
    std::string activeScene() const { return world->activeScene() ? world->activeScene()->name() : ""; }
    template <class F>
    bool stepUntil(F&& condition, int maxFrames) {
        return driver->stepUntil(std::forward<F>(condition), maxFrames);
    }
    void step(int frames = 1) { driver->step(frames); }
    void seconds(double s) { driver->stepSeconds(s); }
    eng::InputSystem& input() { return *boot->input(); }

    std::unique_ptr<eng::World> world;
    std::unique_ptr<GameBoot> boot;
    std::unique_ptr<eng::HeadlessDriver> driver;
};

}  // namespace run_test
