#pragma once
// A real World stepped by the headless driver with its physics, for the light
// component tests.
#include <gtest/gtest.h>

#include "engine/time/HeadlessDriver.h"
#include "tests/game/light/LightScenes.h"

namespace light_test {

class LightFixture : public ::testing::Test {
protected:
    eng::World world;
    eng::HeadlessDriver driver{world};
    eng::PhysicsWorld& physics = eng::PhysicsWorld::of(world);

    // A box on an object of its own that records its notifications.
    LightProbe* probeBox(const std::string& name, Vec2 at, Vec2 size = {1, 1}) {
        auto& o = place(world, name, at);
        addBox(o, size);
        return o.addComponent<LightProbe>();
    }
    static int hitsOn(const Light2D::Light2DBase& light, const eng::Collider* c) {
        int n = 0;
        for (const auto& r : light.updater().results()) n += r.collider == c;
        return n;
    }
};

}  // namespace light_test
