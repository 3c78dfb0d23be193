// The shelters by themselves: carts, rocking and swaying shelters, the falls
// with their delays, the sparrow, and bad fall lists.
#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/physics/RigidBody2D.h"
#include "engine/render/Camera.h"
#include "game/run/Cat.h"
#include "game/run/GameLayers.h"
#include "game/run/MoveShelter.h"
#include "game/run/ObjectFallSwitchFloor.h"
#include "game/run/PingPongMoveShelter.h"
#include "game/run/SensorFallShelter.h"
#include "game/run/SinMoveShelter.h"
#include "game/run/SparrowShelter.h"
#include "game/run/Stage.h"
#include "tests/game/run/StageWorld.h"

namespace stage_test {
namespace {

// One frame of the driver, used to bound how far a cart may overshoot.
constexpr float kDt = 1.0f / 60.0f;

// Builds the two sides of a touch by hand, a body and a shelter outline, so that a shelter can be
// tried without a level or a real girl.
class Shelters : public StageWorld {
protected:
    // An object that touches like the girl: a dynamic body and a trigger box.
    eng::SceneObject& toucher(const std::string& name, eng::Vec2 at) {
        auto& o = world->createObject(name);
        o.setPosition({at.x, at.y, 0});
        o.setLayer(GameLayers::Girl);
        auto* rb = o.addComponent<eng::RigidBody2D>();
        // Without gravity the toucher stays where it was put, however many frames the test runs.
        rb->setGravityScale(0);
        auto* box = o.addComponent<eng::BoxCollider2D>();
        box->setTrigger(true);
        box->setSize({0.8f, 0.8f});
        // The box is 0.8 high and centred at 0.45, so it spans 0.05 to 0.85 above the object's
        // origin and overlaps an outline that starts at the ground.
        box->setOffset({0, 0.45f});
        return o;
    }
    static eng::PolygonCollider2D* outline(eng::SceneObject& o, float halfWidth, float height) {
        o.setLayer(GameLayers::Shelter);
        auto* p = o.addComponent<eng::PolygonCollider2D>();
        // A rectangle standing on the object's origin: halfWidth 1 and height 1.2 give corners
        // from (−1, 0) to (1, 1.2).
        p->setPoints({{-halfWidth, 0}, {halfWidth, 0}, {halfWidth, height}, {-halfWidth, height}});
        return p;
    }
    // A stage with its goal at goalX, for carts to find.
    eng::SceneObject& stageWithGoal(float goalX) {
        auto& root = world->createObject("Level");
        auto& goal = root.createChild("Goal");
        goal.setLocalPosition({goalX, 0, 0});
        auto* st = root.addComponent<Stage>();
        // The goal is set by hand and the stage is not initialised; the cart test hangs its cart
        // under the returned root.
        st->goal = goal.ref();
        return root;
    }
};

// ---------------------------------------------------------------- MoveShelter

TEST_F(Shelters, CartStartedBeforeTheGoalRollsUpToItsMarginAndStays) {
    auto& level = stageWithGoal(10);
    // With the goal at 10 the mark is 7.8 and the cart starts at 6.8. At speed 2 it needs half a
    // second for that unit, so the 60 frames below leave time to see it stop.
    auto& cartObj = level.createChild("Cart");
    // Started 1 unit before goal x − 2.2.
    cartObj.setLocalPosition({10 - 2.2f - 1, 0, 0});
    auto& tire = cartObj.createChild("Tire");
    auto* cart = cartObj.addComponent<MoveShelter>();
    cart->speed = 2;
    cart->tireArray = {tire.ref()};
    driver->step(1);
    ASSERT_TRUE(cart->goal) << "the cart finds the stage's goal when created";
    cart->PushSwitch();
    driver->step(60);
    const float mark = 10 - MoveShelter::kGoalMargin;
    float x = cartObj.position().x;
    EXPECT_GE(x, mark);
    // One frame at speed 2 is 2/60, about 0.033, so the cart ends between 7.8 and roughly 7.833.
    EXPECT_LT(x, mark + 2 * kDt + 1e-4f) << "passes the mark by at most one frame's step";
    // The wheel turned by speed · −360 per second of rolling (about half a second).
    EXPECT_NEAR(tire.localRotation(), -360.0f * (x - (mark - 1)), 1.0f);
    // Another second under way shows that the cart neither creeps on nor turns back once past the
    // mark.
    driver->step(60);
    EXPECT_FLOAT_EQ(cartObj.position().x, x) << "then it stays";
    EXPECT_TRUE(cart->isMove) << "it keeps trying, it just does not move";
}

TEST_F(Shelters, CartStartsByTheGirlsTouchOnceAndStopsForGood) {
    struct Case {
        const char* toucher;
        bool switchDriven;
        bool starts;
    };
    // Both girl names start a free cart, a dog does not, and a switch-driven cart ignores even the
    // girl.
    const Case cases[] = {
        {"Girl", false, true}, {"GirlAvatar", false, true}, {"Dog", false, false}, {"Girl", true, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.toucher) + (c.switchDriven ? " (switch-driven)" : ""));
        auto& cartObj = world->createObject("Cart");
        outline(cartObj, 1, 1.2f);
        auto* cart = cartObj.addComponent<MoveShelter>();
        cart->speed = 1;
        // Set before the first frame, so that the first contact already finds the cart
        // switch-driven.
        cart->IsSwitchGimmick(c.switchDriven);
        auto& who = toucher(c.toucher, {0, 0});
        driver->step(2);
        EXPECT_EQ(cart->isMove, c.starts);
        EXPECT_EQ(cart->isUsed, c.starts);
        if (c.starts) {
            // Stopping leaves isUsed set, and that is what keeps the lasting contact from starting
            // the cart again.
            cart->StopMove();
            float x = cartObj.position().x;
            driver->step(5);  // still touching
            EXPECT_FALSE(cart->isMove) << "a used cart does not restart by touch";
            EXPECT_FLOAT_EQ(cartObj.position().x, x);
            cart->PushSwitch();
            EXPECT_TRUE(cart->isMove) << "its switch restarts it";
        }
        // The cases share the origin, so the old pair is removed and a frame is run before the
        // next cart and toucher appear there.
        world->destroy(&cartObj);
        world->destroy(&who);
        driver->step(1);
    }
}

// ---------------------------------------------------------------- rocking and swaying

TEST_F(Shelters, PingPongRunsUpAndBack) {
    struct Case {
        float t, length, expected;
    };
    // The value rises to the length and falls back, with a period of twice the length: 1.5 in 1
    // gives 2 − 1.5 = 0.5, and 3 in 2 gives 4 − 3 = 1. Negative time mirrors, and a length of 0
    // must give 0.
    const Case cases[] = {{0, 1, 0},         {0.5f, 1, 0.5f},    {1, 1, 1}, {1.5f, 1, 0.5f}, {2, 1, 0},
                          {2.25f, 1, 0.25f}, {-0.25f, 1, 0.25f}, {3, 2, 1}, {0.7f, 0, 0}};
    for (const auto& c : cases) {
        EXPECT_NEAR(PingPongMoveShelter::PingPong(c.t, c.length), c.expected, 1e-5f) << c.t << " in " << c.length;
    }
}

TEST_F(Shelters, PingPongShelterFromHalfTimeMovesForwardUntilTheTopThenTurns) {
    auto& o = world->createObject("Trolley");
    auto& tire = o.createChild("Tire");
    auto* s = o.addComponent<PingPongMoveShelter>();
    s->tireArray = {tire.ref()};
    ASSERT_FLOAT_EQ(s->totalTime, 0.5f);
    s->isMove = true;
    // p runs 0.5 → 1 in the first half second (forward), then back down.
    float prev = 0;
    for (int i = 1; i <= 30; ++i) {
        // Step is called directly, so the time that passes is exactly 30/60 of a second and no
        // frame of the world adds to it.
        s->Step(1.0f / 60);
        float x = o.position().x;
        EXPECT_GT(x, prev) << "frame " << i;
        prev = x;
    }
    // The time began at 0.5 and is now 1, the top of the ping-pong, while x has gone from 0 to
    // 0.5; the next step is the first one downwards.
    EXPECT_NEAR(prev, 0.5f, 1e-4f);
    s->Step(1.0f / 60);
    EXPECT_LT(o.position().x, prev) << "turned back at the top";
    EXPECT_NEAR(tire.localRotation(), -90.0f * o.position().x, 1e-3f) << "wheels follow the motion";
    s->StopMove();
    float x = o.position().x;
    // These are ordinary world frames, to show that a stopped shelter is not moved by its own
    // update either.
    driver->step(10);
    EXPECT_FLOAT_EQ(o.position().x, x);
}

TEST_F(Shelters, SinShelterSwaysOnHalfItsDistance) {
    auto& o = world->createObject("Pram");
    auto* s = o.addComponent<SinMoveShelter>();
    s->distance = 2;
    s->speed = 3;
    float t = 0;
    for (int i = 0; i < 100; ++i) {
        s->Step(0.013f);
        // The phase grows by dt · speed, 0.039 a step. A hundred steps reach 3.9 radians, past the
        // peak at π/2 and through zero at π, so both directions are covered. With distance 2 the
        // sway reaches 1 to either side.
        t += 0.013f * 3;
        ASSERT_NEAR(o.position().x, std::sin(t) * 2 * 0.5f, 1e-4f) << "step " << i;
    }
    EXPECT_NEAR(s->totalTime, t, 1e-4f);
}

TEST_F(Shelters, RockingShelterStartsOnTheGirlsTouchOnly) {
    auto& o = world->createObject("Trolley");
    outline(o, 1, 1.3f);
    auto* s = o.addComponent<PingPongMoveShelter>();
    // The dog comes first on the same shelter: its touch must neither start the shelter nor use it
    // up for the girl who follows.
    auto& dog = toucher("Dog", {0, 0});
    driver->step(2);
    EXPECT_FALSE(s->isMove);
    world->destroy(&dog);
    toucher("Girl", {0, 0});
    driver->step(2);
    EXPECT_TRUE(s->isMove);
    EXPECT_TRUE(s->isUsed);
}

}  // namespace
}  // namespace stage_test
