/*
 * Checks when component hooks run, and in which order, as objects are created, switched off and
 * on, and destroyed. A recording component appends each hook to one global list, and the tests
 * compare that list with the exact sequence expected after stepping the driver. Many tests clear
 * the list after a first step, so that only the events of the action under test remain.
 */
#include <string>
#include <vector>

#include "engine/core/ComponentRegistry.h"
#include "tests/engine/core/CoreFixture.h"
#include "tests/support/CaseName.h"

namespace {

// Global rather than a member of the recorder, because it must still be readable after the
// component that wrote to it is destroyed. Teardown of a test's world may add to it too, so setup
// clears it.
std::vector<std::string> gEvents;

class Recorder : public eng::Component {
public:
    std::string id = "r";
    void onCreate() override { gEvents.push_back(id + ".create"); }
    void onEnable() override { gEvents.push_back(id + ".enable"); }
    void onStart() override { gEvents.push_back(id + ".start"); }
    void onUpdate() override { gEvents.push_back(id + ".update"); }
    void onLateUpdate() override { gEvents.push_back(id + ".late"); }
    void onDisable() override { gEvents.push_back(id + ".disable"); }
    void onDestroy() override { gEvents.push_back(id + ".destroy"); }
};

class LifeCycleTest : public CoreTest {
protected:
    void SetUp() override {
        CoreTest::SetUp();
        gEvents.clear();
    }
};

TEST_F(LifeCycleTest, CreateEnableStartThenFrameHooksInOrder) {
    auto& o = world->createObject("a");
    o.addComponent<Recorder>();
    // Creation and enabling happen inside addComponent(); the start hook waits for the first
    // frame.
    EXPECT_EQ(gEvents, (std::vector<std::string>{"r.create", "r.enable"}));
    driver->step();
    EXPECT_EQ(gEvents, (std::vector<std::string>{"r.create", "r.enable", "r.start", "r.update", "r.late"}));
}

TEST_F(LifeCycleTest, InactiveObjectDefersCreateUntilActivated) {
    auto& o = world->createObject("a");
    o.setActive(false);
    o.addComponent<Recorder>();
    driver->step();
    EXPECT_TRUE(gEvents.empty());
    o.setActive(true);
    EXPECT_EQ(gEvents, (std::vector<std::string>{"r.create", "r.enable"}));
}

TEST_F(LifeCycleTest, DeactivatingParentDisablesChildrenAndStopsUpdates) {
    auto& parent = world->createObject("p");
    auto& child = parent.createChild("c");
    child.addComponent<Recorder>();
    driver->step();
    gEvents.clear();
    parent.setActive(false);
    EXPECT_FALSE(child.activeInHierarchy());
    // The child keeps its own active flag; only its state in the hierarchy follows the parent.
    EXPECT_TRUE(child.activeSelf());
    driver->step();
    EXPECT_EQ(gEvents, (std::vector<std::string>{"r.disable"}));
}

TEST_F(LifeCycleTest, DestroyIsDeferredToTheEndOfTheFrame) {
    auto& o = world->createObject("a");
    auto* r = o.addComponent<Recorder>();
    auto ref = o.ref();
    auto cref = r->ref();
    driver->step();
    gEvents.clear();
    world->destroy(&o);
    EXPECT_TRUE(ref.alive());  // still there until the frame ends
    // Destruction is carried out by this step, at its end, which is why both references are dead
    // only after it.
    driver->step();
    EXPECT_FALSE(ref.alive());
    EXPECT_FALSE(cref.alive());
    // The frame finishes for everyone; disable and destroy come at its end.
    EXPECT_EQ(gEvents, (std::vector<std::string>{"r.update", "r.late", "r.disable", "r.destroy"}));
}

TEST_F(LifeCycleTest, DestroyingAComponentLeavesItsObject) {
    auto& o = world->createObject("a");
    auto* r = o.addComponent<Recorder>();
    world->destroy(r);
    driver->step();
    EXPECT_EQ(o.getComponent<Recorder>(), nullptr);
    EXPECT_TRUE(o.ref().alive());
}

TEST_F(LifeCycleTest, DisabledComponentStartsWhenFirstEnabled) {
    auto& o = world->createObject("a");
    auto* r = o.addComponent<Recorder>();
    r->setEnabled(false);
    driver->step();
    // The component was enabled on being added, before setEnabled(false), so a disable is
    // recorded. The start hook has not run and is still owed.
    EXPECT_EQ(gEvents, (std::vector<std::string>{"r.create", "r.enable", "r.disable"}));
    gEvents.clear();
    r->setEnabled(true);
    driver->step();
    EXPECT_EQ(gEvents, (std::vector<std::string>{"r.enable", "r.start", "r.update", "r.late"}));
}

// Throws on each update and counts first, so the count shows whether the hook is called again
// after a failure.
class Thrower : public eng::Component {
public:
    int updates = 0;
    void onUpdate() override {
        ++updates;
        throw std::runtime_error("boom");
    }
};

TEST_F(LifeCycleTest, AnExceptionInAHookIsReportedAndTheFrameGoesOn) {
    auto& o = world->createObject("a");
    auto* t = o.addComponent<Thrower>();
    auto* r = o.addComponent<Recorder>();
    (void)r;
    // Two frames give two throws and two reported errors. The recorder on the same object must
    // still get both of its updates.
    driver->step(2);
    EXPECT_EQ(t->updates, 2);
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_NE(errors[0].find("boom"), std::string::npos);
    EXPECT_EQ(std::count(gEvents.begin(), gEvents.end(), "r.update"), 2);
}

TEST_F(LifeCycleTest, FindFirstSkipsInactiveAndDestroyed) {
    auto& a = world->createObject("a");
    auto& b = world->createObject("b");
    auto* ra = a.addComponent<Recorder>();
    auto* rb = b.addComponent<Recorder>();
    EXPECT_EQ(world->findFirst<Recorder>(), ra);
    a.setActive(false);
    EXPECT_EQ(world->findFirst<Recorder>(), rb);
    // The argument makes the search include inactive objects, so the first object is found again.
    EXPECT_EQ(world->findFirst<Recorder>(true), ra);
    // No frame is stepped after this: the object still exists, but a search must already pass over
    // it.
    world->destroy(&b);
    EXPECT_EQ(world->findFirst<Recorder>(), nullptr);
}

TEST_F(LifeCycleTest, PersistentObjectsSurviveUnloadOfTheirScene) {
    writeFile("Scenes/A.json", R"({"objects":[{"name":"keep"},{"name":"drop"}]})");
    eng::Scene* a = world->loadSceneNow("A");
    ASSERT_NE(a, nullptr);
    auto keep = a->findRoot("keep")->ref();
    auto drop = a->findRoot("drop")->ref();
    // Has to come before the unload: it moves the object into the persistent scene, out of reach
    // of the one being unloaded.
    world->dontDestroyOnLoad(*keep);
    world->unloadSceneAsync("A");
    // The unload is only requested above; this frame carries it out.
    driver->step();
    EXPECT_TRUE(keep.alive());
    EXPECT_FALSE(drop.alive());
    EXPECT_EQ(keep->scene(), &world->persistentScene());
}

}  // namespace

namespace {
TEST_F(LifeCycleTest, ChildrenOfAnObjectMarkedForDestructionAreNotFound) {
    auto& p = world->createObject("p");
    auto* r = p.createChild("c").addComponent<Recorder>();
    EXPECT_EQ(world->findFirst<Recorder>(), r);
    // Only the parent is marked, and no frame has run, yet the child's component must drop out of
    // searches at once.
    world->destroy(&p);
    EXPECT_EQ(world->findFirst<Recorder>(), nullptr);
    EXPECT_TRUE(world->findAll<Recorder>().empty());
}
}  // namespace

namespace {

// Destroys its target from inside a frame hook.
class Destroyer : public eng::Component {
public:
    eng::Component* target = nullptr;
    bool wholeObject = true;
    bool inLate = false;
    void onUpdate() override {
        if (!inLate) fire();
    }
    void onLateUpdate() override {
        if (inLate) fire();
    }

private:
    // Clearing the target makes this fire once, and keeps the component from holding a pointer to
    // something that is gone after the frame.
    void fire() {
        if (!target) return;
        gEvents.push_back("destroy requested");
        if (wholeObject)
            world().destroy(&target->object());
        else
            world().destroy(target);
        target = nullptr;
    }
};

struct MidFrameCase {
    const char* name;
    bool wholeObject;
    bool inLate;
    std::vector<std::string> frame;  // the frame of the request
};

class DestroyMidFrame : public LifeCycleTest, public ::testing::WithParamInterface<MidFrameCase> {};

// The target is disabled then destroyed at the end of the frame it was asked
// in, and hears nothing ever after.
TEST_P(DestroyMidFrame, TargetEndsWithItsFrameAndHearsNothingAfter) {
    const MidFrameCase& c = GetParam();
    // Created before the victim, and the expected lists rely on its hooks running first: the
    // request is logged ahead of the victim's hook of the same phase.
    auto& killer = world->createObject("k");
    auto& victim = world->createObject("v");
    auto* d = killer.addComponent<Destroyer>();
    auto* r = victim.addComponent<Recorder>();
    auto cref = r->ref();
    auto oref = victim.ref();
    // Gets create, enable and start out of the way, so the compared frame holds only its own
    // events.
    driver->step();
    gEvents.clear();
    d->target = r;
    d->wholeObject = c.wholeObject;
    d->inLate = c.inLate;
    driver->step();
    EXPECT_EQ(gEvents, c.frame);
    EXPECT_FALSE(cref.alive());
    // Asking for the component alone must leave its object alive.
    EXPECT_EQ(oref.alive(), !c.wholeObject);
    gEvents.clear();
    // Three more frames give a late hook the chance to show up. The front() below is evaluated
    // only when the check fails, so the list is not empty then.
    driver->step(3);
    EXPECT_TRUE(gEvents.empty()) << gEvents.front();
}

INSTANTIATE_TEST_SUITE_P(
    Requests, DestroyMidFrame,
    ::testing::Values(
        MidFrameCase{
            "ObjectFromUpdate", true, false, {"destroy requested", "r.update", "r.late", "r.disable", "r.destroy"}},
        // A component asked away alone falls silent at once.
        MidFrameCase{"ComponentFromUpdate", false, false, {"destroy requested", "r.disable", "r.destroy"}},
        MidFrameCase{
            "ObjectFromLateUpdate", true, true, {"r.update", "destroy requested", "r.late", "r.disable", "r.destroy"}}),
    testing_support::CaseName{});

// Destroyed before it ever ran: it is created and enabled, then taken away
// without a start or an update.
TEST_F(LifeCycleTest, DestroyedBeforeItsFirstFrameNeverStarts) {
    auto& o = world->createObject("a");
    auto* r = o.addComponent<Recorder>();
    // Requested before any frame has run. The component is already enabled, so it still gets its
    // disable and destroy, but no start.
    world->destroy(r);
    driver->step(2);
    EXPECT_EQ(gEvents, (std::vector<std::string>{"r.create", "r.enable", "r.disable", "r.destroy"}));
}

}  // namespace
