/*
 * Gives each test a fresh world with its two systems, a driver with a fixed frame length, and a
 * list of the log messages that are not Info. The world owns the systems; the raw pointers to them
 * do not.
 */
#pragma once
// A World with tween and timer systems, stepped by a headless driver.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/time/HeadlessDriver.h"
#include "engine/timer/TimerSystem.h"
#include "engine/tween/TweenSystem.h"

class TweenTest : public ::testing::Test {
protected:
    void SetUp() override {
        oldSink = eng::Log::setSink([this](eng::LogLevel l, const std::string& m) {
            if (l != eng::LogLevel::Info) logged.push_back(m);
        });
        world = std::make_unique<eng::World>();
        tweens = world->addSystem(std::make_unique<eng::TweenSystem>());
        timers = world->addSystem(std::make_unique<eng::TimerSystem>());
        // 1/8 s frames keep every sum exact in binary.
        driver = std::make_unique<eng::HeadlessDriver>(*world, 0.125f);
    }
    // The driver was made from *world, so it goes before the world. The log sink captures this and
    // has to be replaced before the fixture goes.
    void TearDown() override {
        driver.reset();
        world.reset();
        eng::Log::setSink(oldSink);
    }

    std::unique_ptr<eng::World> world;
    eng::TweenSystem* tweens = nullptr;
    eng::TimerSystem* timers = nullptr;
    std::unique_ptr<eng::HeadlessDriver> driver;
    eng::Log::Sink oldSink;
    std::vector<std::string> logged;
};
