#pragma once
// A real World with physics for the stage tests: the shipped content (authored
// and generated), a fresh install, and the log's errors collected.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/AnimationSystem.h"
#include "engine/core/Log.h"
#include "engine/core/Template.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/SortingLayers.h"
#include "engine/resources/Resources.h"
#include "engine/time/HeadlessDriver.h"
#include "game/base/DevConfig.h"
#include "game/base/GameConfig.h"
#include "game/data/DataMgr.h"
#include "tests/support/TestSupport.h"

namespace stage_test {

class StageWorld : public ::testing::Test {
protected:
    void SetUp() override {
        savedRoots = eng::Resources::roots();
        content = testing_support::freshDir("content");
        auto roots = savedRoots;
        roots.insert(roots.begin(), content);
        eng::Resources::setRoots(roots);
        eng::Resources::clearCache();
        oldSink = eng::Log::setSink([this](eng::LogLevel l, const std::string& m) {
            if (l == eng::LogLevel::Error) errors.push_back(m);
        });
        eng::SortingLayers::set(
            {"Default", "Background", "Middle", "Stage", "Shelter", "Character", "Light", "Front", "Effect"});
        DataMgr::UnloadForTests();
        DevConfig::Reload();
        GameConfig::Reload();
        world = std::make_unique<eng::World>();
        driver = std::make_unique<eng::HeadlessDriver>(*world);
        physics = &eng::PhysicsWorld::of(*world);
        world->addSystem(std::make_unique<eng::AnimationSystem>());
        scene = &world->createScene("Test");
        world->setActiveScene(scene);
    }
    void TearDown() override {
        driver.reset();
        world.reset();
        eng::Log::setSink(oldSink);
        eng::Resources::setRoots(savedRoots);
        eng::Resources::clearCache();
        DataMgr::UnloadForTests();
    }
    // A test's own template under the extra content folder.
    void write(const std::string& rel, const std::string& text) {
        auto p = content / rel;
        std::filesystem::create_directories(p.parent_path());
        std::ofstream(p) << text;
        eng::Resources::clearCache();
    }
    eng::SceneObject* spawn(const std::string& path, eng::SceneObject* parent = nullptr) {
        return world->instantiate(path, parent);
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
    std::unique_ptr<eng::World> world;
    std::unique_ptr<eng::HeadlessDriver> driver;
    eng::PhysicsWorld* physics = nullptr;
    eng::Scene* scene = nullptr;
};

}  // namespace stage_test
