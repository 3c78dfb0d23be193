/*
 * Gives each test a fresh world, a driver that steps it and an empty content folder as the only
 * resource root. Error messages are collected in `errors` for the test to check, and the global
 * log sink and roots are put back afterwards.
 */
#pragma once
// A World with its own content folder for scene and template files.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/resources/Resources.h"
#include "engine/time/HeadlessDriver.h"
#include "tests/support/TestSupport.h"

class CoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        content = testing_support::freshDir("content");
        savedRoots = eng::Resources::roots();
        eng::Resources::setRoots({content});
        oldSink = eng::Log::setSink([this](eng::LogLevel l, const std::string& m) {
            if (l == eng::LogLevel::Error) errors.push_back(m);
        });
        world = std::make_unique<eng::World>();
        driver = std::make_unique<eng::HeadlessDriver>(*world);
    }
    void TearDown() override {
        // The driver was built on a reference to the world, so it goes first. The sink is still in
        // place while the world is torn down.
        driver.reset();
        world.reset();
        eng::Log::setSink(oldSink);
        eng::Resources::setRoots(savedRoots);
    }
    void writeFile(const std::string& rel, const std::string& text) {
        auto p = content / rel;
        std::filesystem::create_directories(p.parent_path());
        std::ofstream(p) << text;
        // Drops cached resources so that a rewritten file is read anew.
        eng::Resources::clearCache();
    }

    std::filesystem::path content;
    std::vector<std::filesystem::path> savedRoots;
    eng::Log::Sink oldSink;
    std::vector<std::string> errors;
    std::unique_ptr<eng::World> world;
    std::unique_ptr<eng::HeadlessDriver> driver;
};
