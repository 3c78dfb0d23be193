/*
 * Gives the timing tests a common setup and a way to observe callbacks. A test passes the closures
 * made by Recorder to a timing call, steps the driver, and then compares the logged values and
 * frame numbers. The closures hold a pointer to their recorder, so it must stay in place for as
 * long as a sequence may still call it.
 */
#pragma once
// A real World stepped at 60 frames per second with one owner component, and
// a recorder for what a sequence calls and when.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/World.h"
#include "engine/time/HeadlessDriver.h"
#include "game/timing/TimedCallbacks.h"

namespace timing_test {

class OwnerComponent : public eng::Component {};

// What a sequence reported, stamped with the frame (and physics step) it came in.
struct Recorder {
    explicit Recorder(eng::World& w) : world(w) {}

    struct Call {
        float value;
        int frame;
        unsigned long long step;
        bool inPhysicsStep;
    };
    // Read at the moment of each call, so the stamps show when the call came and not when the
    // closure was made.
    eng::World& world;
    std::vector<Call> calls;
    std::vector<int> ints;
    std::vector<int> intFrames;
    int callbacks = 0;
    int callbackFrame = -1;
    // Number of act calls logged when the callback came; if it equals the final count, no act
    // followed the callback.
    size_t callsAtCallback = 0;

    TimedCallbacks::ActionFloat act() {
        return [this](float v) {
            calls.push_back({v, world.time().frameCount, world.time().fixedStepCount, world.time().inFixedStep});
        };
    }
    TimedCallbacks::ActionInt actInt() {
        return [this](int n) {
            ints.push_back(n);
            intFrames.push_back(world.time().frameCount);
        };
    }
    TimedCallbacks::Action callback() {
        return [this] {
            ++callbacks;
            callbackFrame = world.time().frameCount;
            callsAtCallback = calls.size();
        };
    }
    std::vector<float> values() const {
        std::vector<float> out;
        for (const auto& c : calls) out.push_back(c.value);
        return out;
    }
    // Compares exactly, so a value just below 1 does not count as having reached the end.
    bool sawOne() const {
        for (const auto& c : calls) {
            if (c.value == 1.0f) return true;
        }
        return false;
    }
};

class TimingTest : public ::testing::Test {
protected:
    int frame() const { return world.time().frameCount; }
    unsigned long long step() const { return world.time().fixedStepCount; }

    // Members are built in this order and each uses the ones above it: the driver and object need
    // the world, the owner needs the object. Reordering them would use members before they are
    // constructed.
    eng::World world;
    eng::HeadlessDriver driver{world, 1.0f / 60.0f};
    eng::SceneObject& object = world.createObject("owner");
    OwnerComponent& owner = *object.addComponent<OwnerComponent>();
    Recorder rec{world};
};

}  // namespace timing_test
