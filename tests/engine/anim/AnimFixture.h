/*
 * Gives each animation test a fresh world, content folder and warning list, and puts the global
 * resource roots and log sink back afterwards. A test writes its JSON with writeFile, loads it
 * through Resources or animated, steps the driver, then checks the state or the collected
 * warnings.
 */
#pragma once
// A World with an AnimationSystem and its own content folder for clip and
// controller files, stepped in 1/8 s frames.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/AnimationSystem.h"
#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/resources/Resources.h"
#include "engine/time/HeadlessDriver.h"
#include "tests/support/TestSupport.h"

class AnimTest : public ::testing::Test {
protected:
    void SetUp() override {
        content = testing_support::freshDir("anim_content");
        savedRoots = eng::Resources::roots();
        eng::Resources::setRoots({content});
        // Messages logged once per key would otherwise stay silent here if an earlier test had
        // triggered them.
        eng::Log::resetOnceKeys();
        // The sink captures this, so TearDown must replace it before the fixture goes away.
        oldSink = eng::Log::setSink([this](eng::LogLevel l, const std::string& m) {
            if (l != eng::LogLevel::Info) warnings.push_back(m);
        });
        world = std::make_unique<eng::World>();
        world->addSystem(std::make_unique<eng::AnimationSystem>());
        driver = std::make_unique<eng::HeadlessDriver>(*world, 0.125f);
    }
    void TearDown() override {
        // The driver was built on a reference to the world, so it goes first; the log sink stays
        // in place while the world is destroyed.
        driver.reset();
        world.reset();
        eng::Log::setSink(oldSink);
        eng::Resources::setRoots(savedRoots);
    }
    void writeFile(const std::string& rel, const std::string& text) {
        auto p = content / rel;
        std::filesystem::create_directories(p.parent_path());
        // The temporary stream closes at the end of this statement, so the text is written out
        // before a test loads it.
        std::ofstream(p) << text;
        // Lets a test rewrite the same path and load the new text.
        eng::Resources::clearCache();
    }
    // An object with an Animator running the controller at `path`.
    eng::Animator& animated(const std::string& path, const std::string& name = "hero") {
        auto& o = world->createObject(name);
        auto* a = o.addComponent<eng::Animator>();
        auto c = eng::Resources::load<eng::AnimatorController>(path);
        // EXPECT rather than ASSERT, as a fatal assertion needs a function returning void.
        EXPECT_NE(c, nullptr) << path;
        a->setController(c);
        return *a;
    }
    std::string state(const eng::Animator& a) const { return std::string(a.currentStateInfo().name); }
    bool warned(const std::string& part) const {
        for (auto& w : warnings) {
            if (w.find(part) != std::string::npos) return true;
        }
        return false;
    }

    std::filesystem::path content;
    std::vector<std::filesystem::path> savedRoots;
    eng::Log::Sink oldSink;
    std::vector<std::string> warnings;
    std::unique_ptr<eng::World> world;
    std::unique_ptr<eng::HeadlessDriver> driver;
};
