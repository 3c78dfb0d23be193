/*
 * Checks how routines are started, suspended, resumed and stopped along with the component that
 * owns them. The owner's coroutines append a number at each point they reach, so its log shows how
 * far each one got. The tests step the driver by a known number of frames and compare the log or
 * the handle's running state.
 */
#include <vector>

#include "tests/engine/core/CoreFixture.h"

namespace {

class Owner : public eng::Component {
public:
    std::vector<int> log;
    eng::Routine Steps() {
        log.push_back(1);
        co_await eng::NextFrame{};
        log.push_back(2);
        co_await eng::NextFrame{};
        log.push_back(3);
    }
    // Writes to a list passed in by the caller, because the owner is destroyed in the test that
    // uses it and its own log would go with it.
    static eng::Routine StepsInto(std::vector<int>* out) {
        out->push_back(1);
        co_await eng::NextFrame{};
        out->push_back(2);
    }
    eng::Routine Wait(double s) {
        co_await eng::WaitSeconds{s};
        log.push_back(world().time().frameCount);
    }
    eng::Routine WaitReal(double s) {
        co_await eng::WaitRealSeconds{s};
        log.push_back(world().time().frameCount);
    }
    // Has no end of its own; it logs once for each fixed step until its owner's end stops it.
    eng::Routine Fixed() {
        for (;;) {
            co_await eng::NextFixedStep{};
            log.push_back(static_cast<int>(world().time().fixedStepCount));
        }
    }
    eng::Routine DeactivateThenStopPoint() {
        // Stops this routine while its body is still executing, so the code runs on until the next
        // co_await.
        object().setActive(false);
        co_await eng::StopPoint{};
        log.push_back(7);  // never reached: the routine was stopped by the line above
    }
    eng::Routine StopPointWhileAlive() {
        co_await eng::StopPoint{};
        log.push_back(8);
    }
    eng::Routine DeactivateSelf() {
        co_await eng::NextFrame{};
        object().setActive(false);
        log.push_back(99);  // the frame ends at the next suspension; no code after it runs
        co_await eng::NextFrame{};
        log.push_back(100);
    }
};

using RoutineTest = CoreTest;

TEST_F(RoutineTest, FirstStepRunsInsideTheStartingCallThenOnePerFrame) {
    auto* o = world->createObject("o").addComponent<Owner>();
    auto h = o->startRoutine(o->Steps());
    EXPECT_EQ(o->log, (std::vector<int>{1}));
    EXPECT_TRUE(h.running());
    driver->step();
    EXPECT_EQ(o->log, (std::vector<int>{1, 2}));
    driver->step();
    EXPECT_EQ(o->log, (std::vector<int>{1, 2, 3}));
    EXPECT_FALSE(h.running());
}

TEST_F(RoutineTest, DiesSilentlyWithItsOwnerOrWhenDeactivated) {
    auto& obj = world->createObject("o");
    auto* o = obj.addComponent<Owner>();
    auto h = o->startRoutine(o->Steps());
    obj.setActive(false);
    EXPECT_FALSE(h.running());
    // Reactivating the object does not revive the routine: the log stays at its first entry.
    obj.setActive(true);
    driver->step(3);
    EXPECT_EQ(o->log, (std::vector<int>{1}));

    auto* o2 = world->createObject("o2").addComponent<Owner>();
    auto h2 = o2->startRoutine(o2->Steps());
    world->destroy(o2);
    driver->step(3);
    EXPECT_FALSE(h2.running());
}

TEST_F(RoutineTest, DeactivatingItsOwnObjectFromInsideEndsIt) {
    auto* o = world->createObject("o").addComponent<Owner>();
    o->startRoutine(o->DeactivateSelf());
    driver->step(3);
    EXPECT_EQ(o->log, (std::vector<int>{99}));
}

TEST_F(RoutineTest, ScaledWaitsFreezeAtTimeScaleZeroRealWaitsDoNot) {
    auto* o = world->createObject("o").addComponent<Owner>();
    world->setTimeScale(0);
    o->startRoutine(o->Wait(0.5));
    o->startRoutine(o->WaitReal(0.5));
    // 60 frames are one second of real time. The real wait ends at frame 30, while the scaled one
    // has not advanced at all.
    driver->step(60);
    ASSERT_EQ(o->log.size(), 1u);
    EXPECT_EQ(o->log[0], 30);  // 30 frames of 1/60 s
    world->setTimeScale(1);
    // Half a second takes 30 frames at 1/60 s; the extra one leaves room for rounding.
    driver->step(31);
    EXPECT_EQ(o->log.size(), 2u);
}

TEST_F(RoutineTest, FixedStepsFollowTheTimeScale) {
    auto* o = world->createObject("o").addComponent<Owner>();
    o->startRoutine(o->Fixed());
    // At this frame time one fixed step falls in each frame. Ten frames add 10 steps, ten at scale
    // 0 add none, and ten at scale 2 add 20, which makes 30.
    driver->setFrameTime(0.02f);
    driver->step(10);
    EXPECT_EQ(o->log.size(), 10u);
    world->setTimeScale(0);
    driver->step(10);
    EXPECT_EQ(o->log.size(), 10u);
    world->setTimeScale(2);
    driver->step(10);
    EXPECT_EQ(o->log.size(), 30u);
}

TEST_F(RoutineTest, StopPointEndsAStoppedRoutineAndPassesOtherwise) {
    auto* o = world->createObject("o").addComponent<Owner>();
    o->startRoutine(o->StopPointWhileAlive());
    EXPECT_EQ(o->log, (std::vector<int>{8}));
    auto h = o->startRoutine(o->DeactivateThenStopPoint());
    EXPECT_FALSE(h.running());
    EXPECT_EQ(o->log, (std::vector<int>{8}));
}

TEST_F(RoutineTest, ADestroyRequestStopsRoutinesAtOnce) {
    auto* o = world->createObject("o").addComponent<Owner>();
    std::vector<int> out;
    auto h = o->startRoutine(o->StepsInto(&out));
    world->destroy(&o->object());
    // The routine stops with the request itself, before the frame that removes the object.
    EXPECT_FALSE(h.running());
    driver->step(2);
    EXPECT_EQ(out, (std::vector<int>{1}));
}

TEST_F(RoutineTest, StartingOnAnInactiveOwnerRunsNothing) {
    auto& obj = world->createObject("o");
    auto* o = obj.addComponent<Owner>();
    obj.setActive(false);
    // Calling Steps() only creates the coroutine; its body, even the first entry, would run inside
    // startRoutine(), which refuses an inactive owner.
    auto h = o->startRoutine(o->Steps());
    EXPECT_FALSE(h.running());
    EXPECT_TRUE(o->log.empty());
}

}  // namespace
