// Trigger enter / stay / exit as a character walking through areas sees them.
#include "PhysicsFixture.h"
#include "tests/support/CaseName.h"

using namespace eng;
using physics_test::PhysicsFixture;
using physics_test::TriggerLog;

namespace {

class TriggerReports : public PhysicsFixture {
protected:
    // A static trigger area with its own log.
    TriggerLog* area(const std::string& name, Vec2 pos, Vec2 size = {2, 2}) {
        // The area gets no rigid body, so a report depends on the other object bringing a dynamic
        // one.
        SceneObject& o = object(name, pos);
        box(o, size, true);
        return o.addComponent<TriggerLog>();
    }
};

// ---------------------------------------------------------------- stay

class StayPerStep : public TriggerReports, public ::testing::WithParamInterface<float> {};

// The parameter is the frame time in seconds. The physics step keeps its own length, so 30 frames
// give a different number of steps for each value, and stays must follow the steps, not the
// frames.
TEST_P(StayPerStep, StayComesOnEveryPhysicsStepToBothSides) {
    driver.setFrameTime(GetParam());
    TriggerLog* runner = walker("Runner", {0, 0});
    TriggerLog* floor = area("Floor", {0.5f, 0});
    driver.step(30);

    // Read back from the world rather than worked out from the frame time, so rounding in the time
    // accumulation can't upset the test.
    const unsigned long long n = steps();
    ASSERT_GT(n, 0u);
    for (TriggerLog* log : {runner, floor}) {
        EXPECT_EQ(log->count('E'), 1);
        EXPECT_EQ(log->count('X'), 0);
        ASSERT_EQ(log->count('S'), static_cast<int>(n)) << "one stay per step, the first step included";
        // Stays must carry step numbers 0, 1, 2 and so on without a gap or a repeat. The first is
        // 0 because the step counter goes up only after the reports of that step.
        unsigned long long expect = 0;
        for (auto& e : log->entries) {
            if (e.kind == 'S') {
                EXPECT_EQ(e.step, expect++);
            }
        }
    }
    EXPECT_EQ(runner->entries.front().other, "Floor");
    EXPECT_EQ(floor->entries.front().other, "Runner");
    EXPECT_EQ(runner->kinds().substr(0, 3), "ESS");
}

// 0, 1 or several physics steps per frame; none at all while the time scale is 0.
INSTANTIATE_TEST_SUITE_P(FrameTimes, StayPerStep, ::testing::Values(0.02f, 1.0f / 60.0f, 0.05f, 0.007f),
                         testing_support::CaseName{});

// The two overlap from the start, yet the enter has to wait for a real step. Ten frozen frames
// leave no trace, and the first running frame gives a single step: enter, then stay.
TEST_F(TriggerReports, NoStepsNoReportsWhileTimeIsFrozen) {
    TriggerLog* runner = walker("Runner", {0, 0});
    area("Floor", {0, 0});
    world.setTimeScale(0);
    driver.step(10);
    EXPECT_TRUE(runner->entries.empty());
    world.setTimeScale(1);
    driver.step(1);
    EXPECT_EQ(runner->kinds(), "ES");
}

// ---------------------------------------------------------------- who reports

struct PairCase {
    const char* name;
    // When false, the object gets a collider but no RigidBody2D, and the body type next to it is
    // not used.
    bool hasBodyA;
    BodyType a;
    bool triggerA;
    bool hasBodyB;
    BodyType b;
    bool triggerB;
    // Expected for both logs alike: a solid collider hears about the trigger it touches just as
    // the trigger hears about it.
    bool reports;
};

class PairRules : public TriggerReports, public ::testing::WithParamInterface<PairCase> {};

// The boxes are one wide and half a unit apart, so they overlap from the first step. Whether
// anything is reported then depends on the body types and trigger flags alone.
TEST_P(PairRules, ReportOnlyWithATriggerAndADynamicBody) {
    const PairCase& pc = GetParam();
    SceneObject& a = object("A", {0, 0});
    if (pc.hasBodyA) body(a, pc.a);
    box(a, {1, 1}, pc.triggerA);
    auto* logA = a.addComponent<TriggerLog>();
    SceneObject& b = object("B", {0.5f, 0});
    if (pc.hasBodyB) body(b, pc.b);
    box(b, {1, 1}, pc.triggerB);
    auto* logB = b.addComponent<TriggerLog>();
    driver.step(3);
    EXPECT_EQ(logA->count('S') > 0, pc.reports);
    EXPECT_EQ(logB->count('S') > 0, pc.reports);
}

// The first four cases have a dynamic body and at least one trigger. The next three have triggers
// but no dynamic body, and the last has a dynamic body but no trigger.
INSTANTIATE_TEST_SUITE_P(
    Bodies, PairRules,
    ::testing::Values(
        PairCase{"DynamicTriggerStaticArea", true, BodyType::Dynamic, true, false, BodyType::Static, true, true},
        PairCase{"DynamicSolidStaticTrigger", true, BodyType::Dynamic, false, false, BodyType::Static, true, true},
        PairCase{"DynamicKinematic", true, BodyType::Dynamic, true, true, BodyType::Kinematic, true, true},
        PairCase{"DynamicDynamic", true, BodyType::Dynamic, true, true, BodyType::Dynamic, false, true},
        PairCase{"KinematicStatic", true, BodyType::Kinematic, true, false, BodyType::Static, true, false},
        PairCase{"KinematicKinematic", true, BodyType::Kinematic, true, true, BodyType::Kinematic, true, false},
        PairCase{"StaticStatic", false, BodyType::Static, true, false, BodyType::Static, true, false},
        PairCase{"NoTrigger", true, BodyType::Dynamic, false, false, BodyType::Static, false, false}),
    [](const auto& info) { return std::string(info.param.name); });

// The feet have no rigid body of their own and lie exactly on the runner's box, so the two would
// report each other if they counted as separate bodies. The feet overlap the floor as well, so a
// single enter also shows that their touch adds nothing to the runner's log.
TEST_F(TriggerReports, ChildCollidersOfOneRigidBodyNeverTouchEachOther) {
    SceneObject& runner = object("Runner");
    body(runner, BodyType::Dynamic);
    box(runner, {1, 1}, true);
    auto* log = runner.addComponent<TriggerLog>();
    SceneObject& feet = runner.createChild("Feet");
    box(feet, {1, 1}, true);
    area("Floor", {0, 0});
    driver.step(2);
    EXPECT_EQ(log->count('E'), 1) << "the floor only, not its own feet";
    EXPECT_EQ(log->entries.front().other, "Floor");
}

// ---------------------------------------------------------------- enter and exit

TEST_F(TriggerReports, WalkingInAndOutGivesEnterStaysExitAndAgain) {
    // The runner starts four units clear of the coin. One step inside gives "ES", two more add
    // "SS", and the first step after leaving adds "X"; the remaining two steps add nothing.
    TriggerLog* runner = walker("Runner", {-5, 0});
    TriggerLog* coin = area("Coin", {0, 0}, {1, 1});
    driver.step(2);
    EXPECT_TRUE(runner->entries.empty());

    runner->object().setPosition({0, 0, 0});
    driver.step(1);
    EXPECT_EQ(runner->kinds(), "ES") << "a move before the step is seen in that same step";
    driver.step(2);
    runner->object().setPosition({5, 0, 0});
    driver.step(3);
    EXPECT_EQ(runner->kinds(), "ESSSX");
    EXPECT_EQ(coin->kinds(), "ESSSX");

    // The area moves onto the runner this time.
    coin->object().setPosition({5, 0, 0});
    // The static side moves here while the runner stands still, and the touch must begin in the
    // same way, with enter and stay in one step.
    driver.step(1);
    EXPECT_EQ(runner->kinds(), "ESSSXES");
}

// Both changes fall into one step, since the jump from x = 0 to x = 3 leaves one area and lands in
// the other. A character that sets a state on enter and clears it on exit relies on this order:
// the other way round, the late exit would undo the new area's effect.
TEST_F(TriggerReports, LeavingOneAreaAndEnteringTheNextReportsTheExitFirst) {
    TriggerLog* runner = walker("Runner", {0, 0});
    area("Slow", {0, 0}, {1, 1});
    area("Fast", {3, 0}, {1, 1});
    driver.step(1);
    // Drops the "ES" from the first step so that the log holds the crossing alone.
    runner->entries.clear();
    runner->object().setPosition({3, 0, 0});
    driver.step(1);
    ASSERT_EQ(runner->kinds(), "XES");
    EXPECT_EQ(runner->entries[0].other, "Slow");
    EXPECT_EQ(runner->entries[1].other, "Fast");
}

// The floor grows from 2 to 6 wide through its size and its scale, with the runner inside
// throughout. The pair must survive both changes: one step and then two more give one enter and
// three stays.
TEST_F(TriggerReports, ReshapingAnAreaWhileInsideIsNoExit) {
    TriggerLog* runner = walker("Runner", {0, 0});
    SceneObject& floor = object("Floor");
    auto* shape = box(floor, {2, 2}, true);
    driver.step(1);
    shape->setSize({3, 3});
    floor.setLocalScale({2, 2, 1});
    driver.step(2);
    EXPECT_EQ(runner->kinds(), "ESSS");
}

// ---------------------------------------------------------------- leaving

enum class Leave { DisableCollider, DeactivateObject, DeactivateParent, DestroyAtFrameEnd, DestroyNow, NaNPosition };

struct LeaveCase {
    const char* name;
    Leave how;
    // An exit reaches the leaver's log only while that log is itself active. Disabling the
    // collider or moving to NaN leaves the log running, so it hears one; deactivating the object
    // or its parent silences the log too.
    int exitsOnLeaver;  // the leaving object's own log (still enabled or not)
};

class Leaving : public TriggerReports, public ::testing::WithParamInterface<LeaveCase> {};

// Whichever way the coin goes, the runner must see the same thing: one exit and then silence. The
// four steps afterwards would show a late stay or a second exit.
TEST_P(Leaving, TheOtherSideGetsExactlyOneExitAndNoMoreStays) {
    TriggerLog* runner = walker("Runner", {0, 0});
    SceneObject& root = object("Stage");
    SceneObject& coinObj = root.createChild("Coin");
    box(coinObj, {1, 1}, true);
    auto* coin = coinObj.addComponent<TriggerLog>();
    driver.step(2);
    ASSERT_EQ(runner->kinds(), "ESS");

    switch (GetParam().how) {
        case Leave::DisableCollider:
            coinObj.getComponent<BoxCollider2D>()->setEnabled(false);
            break;
        case Leave::DeactivateObject:
            coinObj.setActive(false);
            break;
        case Leave::DeactivateParent:
            root.setActive(false);
            break;
        case Leave::DestroyAtFrameEnd:
            // The object still exists until the coming frame ends, but no further stay may arrive:
            // being marked for destruction already ends the touch.
            world.destroy(&root);
            break;
        case Leave::DestroyNow:
            world.destroyImmediate(&coinObj);
            break;
        case Leave::NaNPosition:
            // A position that is not a number has no place in the physics world, so it counts as
            // leaving.
            coinObj.setPosition({std::nanf(""), 0, 0});
            break;
    }
    driver.step(4);
    EXPECT_EQ(runner->kinds(), "ESSX");
    EXPECT_EQ(runner->entries.back().other, "Coin");
    EXPECT_EQ(physics.touchingPairCount(), 0);
    // After either kind of destruction the coin's log is gone with its object, so the pointer must
    // not be read.
    if (GetParam().how != Leave::DestroyNow && GetParam().how != Leave::DestroyAtFrameEnd) {
        EXPECT_EQ(coin->count('X'), GetParam().exitsOnLeaver);
    }
}

INSTANTIATE_TEST_SUITE_P(Ways, Leaving,
                         ::testing::Values(LeaveCase{"DisableCollider", Leave::DisableCollider, 1},
                                           LeaveCase{"DeactivateObject", Leave::DeactivateObject, 0},
                                           LeaveCase{"DeactivateParent", Leave::DeactivateParent, 0},
                                           LeaveCase{"DestroyAtFrameEnd", Leave::DestroyAtFrameEnd, 1},
                                           LeaveCase{"DestroyNow", Leave::DestroyNow, 0},
                                           LeaveCase{"NaNPosition", Leave::NaNPosition, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

// Two steps at a non-finite position give one exit and no more. Once the position is finite again
// the floor takes part as before, with a fresh enter.
TEST_F(TriggerReports, AnObjectBackFromNaNEntersAgain) {
    TriggerLog* runner = walker("Runner", {0, 0});
    SceneObject& floor = object("Floor");
    box(floor, {2, 2}, true);
    driver.step(1);
    floor.setPosition({std::nanf(""), std::numeric_limits<float>::infinity(), 0});
    driver.step(2);
    floor.setPosition({0, 0, 0});
    driver.step(1);
    EXPECT_EQ(runner->kinds(), "ESXES");
}

// Picks up what it touches, as the runner does with coins.
class Collector : public Component {
public:
    // True destroys the touched object on the spot; false marks its parent, or the object itself
    // if it has none, for the end of the frame.
    bool immediately = false;
    int picked = 0;
    void onTriggerStay(Collider& other) override {
        // Counted first, because with immediate destruction `other` is gone once the call returns.
        ++picked;
        if (immediately)
            world().destroyImmediate(&other.object());
        else
            world().destroy(other.object().parent() ? other.object().parent() : &other.object());
    }
};

// With five steps in the frame, a deferred coin still exists during the four steps after its
// pickup. It must not be picked up again in them, so the count stays at one and the log reads
// enter, stay, exit.
TEST_F(TriggerReports, SomethingDestroyedInAStayIsNotReportedAgainInTheSameFrame) {
    for (bool immediately : {false, true}) {
        SCOPED_TRACE(immediately);
        driver.setFrameTime(0.1f);  // five physics steps in one frame
        // The second pass plays out at x = 100, out of reach of what the first one left behind.
        TriggerLog* runner = walker(immediately ? "RunnerB" : "RunnerA", {immediately ? 100.0f : 0.0f, 0});
        auto* collector = runner->object().addComponent<Collector>();
        collector->immediately = immediately;
        SceneObject& coinRoot = object("CoinRoot", {immediately ? 100.0f : 0.0f, 0});
        box(coinRoot.createChild("CoinPart"), {1, 1}, true);
        driver.step(1);
        EXPECT_EQ(collector->picked, 1);
        EXPECT_EQ(runner->kinds(), "ESX");
        // The deferred way destroys the parent and its part with it. The immediate way removes
        // just the part, so the root can still be found.
        EXPECT_EQ(world.findObject("CoinRoot") == nullptr, !immediately);
        driver.step(1);
        EXPECT_EQ(collector->picked, 1);
        runner->object().setActive(false);
    }
}

// The area hears the exit inside setActive itself. The runner's own log is already silent then, so
// after coming back it holds two enters with no exit between them: code that pairs the two must
// reset itself on deactivation.
TEST_F(TriggerReports, DeactivatingTheCharacterTellsTheAreaOnly) {
    TriggerLog* runner = walker("Runner", {0, 0});
    TriggerLog* floor = area("Floor", {0, 0});
    driver.step(1);
    runner->object().setActive(false);
    EXPECT_EQ(floor->kinds(), "ESX") << "at once, not at the next step";
    EXPECT_EQ(runner->kinds(), "ES");
    driver.step(2);
    runner->object().setActive(true);
    driver.step(1);
    EXPECT_EQ(runner->kinds(), "ESES");
}

// ---------------------------------------------------------------- receivers and layers

TEST_F(TriggerReports, EveryEnabledComponentOfTheObjectHearsIt) {
    // Three logs sit on one object. The two enabled ones must get identical reports, and the
    // disabled one none.
    TriggerLog* runner = walker("Runner", {0, 0});
    auto* second = runner->object().addComponent<TriggerLog>();
    auto* muted = runner->object().addComponent<TriggerLog>();
    muted->setEnabled(false);
    area("Floor", {0, 0});
    driver.step(2);
    EXPECT_EQ(runner->kinds(), "ESS");
    EXPECT_EQ(second->kinds(), "ESS");
    EXPECT_TRUE(muted->entries.empty());
}

// The rule is set for (8, 9) and read as (9, 8), because the matrix is symmetric. Layers touch
// unless told otherwise, which is why moving the floor to layer 10 is enough to start the touch.
TEST_F(TriggerReports, TheLayerMatrixDecidesWhichLayersTouch) {
    TriggerLog* runner = walker("Runner", {0, 0});
    runner->object().setLayer(8);
    SceneObject& floor = object("Floor", {0, 0}, 9);
    box(floor, {2, 2}, true);
    EXPECT_TRUE(physics.layersCollide(8, 9));
    physics.setLayerCollision(8, 9, false);
    EXPECT_FALSE(physics.layersCollide(9, 8));
    driver.step(2);
    EXPECT_TRUE(runner->entries.empty());

    floor.setLayer(10);  // a layer change is seen without re-adding the collider
    driver.step(1);
    EXPECT_EQ(runner->kinds(), "ES");
    // Going back to a barred layer during a touch ends it with a proper exit.
    floor.setLayer(9);
    driver.step(1);
    EXPECT_EQ(runner->kinds(), "ESX");
    // Nothing has moved; lifting the bar alone lets the pair enter again at the next step.
    physics.setLayerCollision(8, 9, true);
    driver.step(1);
    EXPECT_EQ(runner->kinds(), "ESXES");
}

// The ball falls for ten steps of 0.02 s, about 0.2 units, while the floater with gravity scale 0
// keeps its height. Both start at y = 10, so the scale makes the difference.
TEST_F(TriggerReports, DynamicBodiesCarryTheirObjects) {
    physics.setGravity({0, -10});
    SceneObject& ball = object("Ball", {0, 10});
    body(ball, BodyType::Dynamic)->setGravityScale(1);
    circle(ball, 0.5f);
    SceneObject& floater = object("Floater", {5, 10});
    body(floater, BodyType::Dynamic)->setGravityScale(0);
    circle(floater, 0.5f);
    driver.step(10);
    EXPECT_LT(ball.position().y, 10.0f);
    EXPECT_FLOAT_EQ(floater.position().y, 10.0f);
    // The moved object and its body agree: a ray finds the ball where it is now.
    RaycastHit2D hit = physics.raycast({-5, ball.position().y}, {1, 0}, 10);
    // The ray runs from x = -5 to x = 5 at the ball's present height and meets the ball before it
    // could reach the floater.
    ASSERT_TRUE(hit);
    EXPECT_EQ(&hit.collider->object(), &ball);
}

}  // namespace
