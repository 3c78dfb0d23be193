#pragma once
// A World stepped in 1/8 s frames, with helpers for particle systems whose
// random numbers repeat from a seed.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/time/HeadlessDriver.h"

class ParticleTest : public ::testing::Test {
protected:
    void SetUp() override {
        oldSink = eng::Log::setSink([this](eng::LogLevel l, const std::string& m) {
            if (l != eng::LogLevel::Info) warnings.push_back(m);
        });
        world = std::make_unique<eng::World>();
        driver = std::make_unique<eng::HeadlessDriver>(*world, 0.125f);
    }
    void TearDown() override {
        driver.reset();
        world.reset();
        eng::Log::setSink(oldSink);
    }
    // A system that plays when asked: point shape straight up, constant values.
    eng::ParticleSystem& system(const std::string& name = "fx", uint32_t seed = 1) {
        auto& o = world->createObject(name);
        o.setActive(false);
        auto* ps = o.addComponent<eng::ParticleSystem>();
        ps->main.playOnAwake = false;
        ps->main.autoRandomSeed = false;
        ps->main.randomSeed = seed;
        ps->main.startLifetime = 1;
        ps->main.startSpeed = 1;
        ps->emission.rateOverTime = 0;
        ps->shape.type = eng::ShapeType::Point;
        o.setActive(true);
        return *ps;
    }

    std::unique_ptr<eng::World> world;
    std::unique_ptr<eng::HeadlessDriver> driver;
    eng::Log::Sink oldSink;
    std::vector<std::string> warnings;
};
