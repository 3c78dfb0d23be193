#include "engine/anim/AnimationEvent.h"
#include "tests/engine/anim/AnimFixture.h"

namespace {

// Idle <-> Run on a bool; any state -> Found on a trigger; Found -> Idle at its end.
const char* kGirl = R"({
  "parameters": [{"name": "IsRunning", "type": "bool"}, {"name": "BeFound", "type": "trigger"},
                 {"name": "Continue", "type": "trigger"}, {"name": "Pose", "type": "int", "default": 0}],
  "defaultState": "Idle",
  "states": [
    {"name": "Idle", "clip": {"length": 1, "loop": true}, "transitions": [
      {"to": "Run", "conditions": [{"parameter": "IsRunning", "mode": "if"}]}]},
    {"name": "Run", "clip": {"length": 0.5, "loop": true}, "transitions": [
      {"to": "Idle", "conditions": [{"parameter": "IsRunning", "mode": "ifNot"}]}]},
    {"name": "Found", "clip": {"length": 0.5}, "transitions": [
      {"to": "Idle", "hasExitTime": true, "exitTime": 1},
      {"to": "Idle", "conditions": [{"parameter": "Continue", "mode": "if"}]}]},
    {"name": "Sit", "clip": {"length": 1}},
    {"name": "Wave", "clip": {"length": 1}},
    {"name": "Jump", "clip": {"length": 1}}
  ],
  "anyState": [
    {"to": "Found", "conditions": [{"parameter": "BeFound", "mode": "if"}], "canTransitionToSelf": false},
    {"to": "Sit", "conditions": [{"parameter": "Pose", "mode": "equals", "value": 1}], "canTransitionToSelf": false},
    {"to": "Wave", "conditions": [{"parameter": "Pose", "mode": "greater", "value": 1},
                                  {"parameter": "Pose", "mode": "less", "value": 5}], "canTransitionToSelf": false},
    {"to": "Jump", "conditions": [{"parameter": "Pose", "mode": "greater", "value": 4}], "canTransitionToSelf": false}
  ]
})";

}  // namespace

TEST_F(AnimTest, BoolParameterSwitchesStatesInTheSameFrame) {
    writeFile("Anim/Girl.json", kGirl);
    auto& a = animated("Anim/Girl");
    driver->step();
    EXPECT_EQ(state(a), "Idle");
    a.setBool("IsRunning", true);
    driver->step();
    EXPECT_EQ(state(a), "Run");
    EXPECT_TRUE(a.getBool("IsRunning"));
    EXPECT_FLOAT_EQ(a.currentStateInfo().normalizedTime, 0.25f);  // 1/8 s of a 1/2 s clip
    a.setBool("IsRunning", false);
    driver->step();
    EXPECT_EQ(state(a), "Idle");
}

TEST_F(AnimTest, TriggerIsConsumedOnceAndWaitsUntilUsed) {
    writeFile("Anim/Girl.json", kGirl);
    auto& a = animated("Anim/Girl");
    a.setTrigger("BeFound");
    driver->step();
    EXPECT_EQ(state(a), "Found");
    // Found plays to its end (0.5 s) and returns; the used trigger does not fire again.
    driver->step(4);
    EXPECT_EQ(state(a), "Idle");
    driver->step(4);
    EXPECT_EQ(state(a), "Idle");

    // A trigger no transition of the current state uses stays set until one does.
    a.setTrigger("Continue");
    driver->step(3);
    EXPECT_EQ(state(a), "Idle");
    a.setTrigger("BeFound");
    driver->step();
    EXPECT_EQ(state(a), "Found");
    driver->step();  // Found's own transition takes the waiting Continue
    EXPECT_EQ(state(a), "Idle");

    // resetTrigger takes it back before it is used.
    a.setTrigger("BeFound");
    a.resetTrigger("BeFound");
    driver->step();
    EXPECT_EQ(state(a), "Idle");
}

TEST_F(AnimTest, IntegerConditions) {
    writeFile("Anim/Girl.json", kGirl);
    struct Case {
        int pose;
        const char* state;
    };
    const Case cases[] = {{0, "Idle"}, {1, "Sit"}, {2, "Wave"}, {4, "Wave"}, {5, "Jump"}, {-3, "Idle"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pose);
        auto& a = animated("Anim/Girl", "pose" + std::to_string(c.pose));
        a.setInteger("Pose", c.pose);
        driver->step();
        EXPECT_EQ(state(a), c.state);
        EXPECT_EQ(a.getInteger("Pose"), c.pose);
    }
}

TEST_F(AnimTest, ExitTimeFiresAtItsTimeAndLeftoverPlaysOn) {
    writeFile("Anim/Chain.json", R"({
      "parameters": [{"name": "Go", "type": "bool"}],
      "states": [
        {"name": "A", "clip": {"length": 0.5}, "transitions": [{"to": "B", "hasExitTime": true, "exitTime": 1}]},
        {"name": "B", "clip": {"length": 1, "loop": true}, "transitions": [
          {"to": "C", "hasExitTime": true, "exitTime": 0.5, "conditions": [{"parameter": "Go", "mode": "if"}]}]},
        {"name": "C", "clip": {"length": 1}, "transitions": [{"to": "A", "hasExitTime": true, "exitTime": 2}]}
      ]})");
    driver->setFrameTime(0.3125f);
    auto& a = animated("Anim/Chain");
    driver->step();  // A at 0.3125
    EXPECT_EQ(state(a), "A");
    driver->step();  // A ends at 0.5; B has played 0.125
    EXPECT_EQ(state(a), "B");
    EXPECT_FLOAT_EQ(a.currentStateInfo().normalizedTime, 0.125f);
    // B's exit at 0.5 needs Go; set after the point has passed, it waits for the next pass.
    driver->step(2);  // B at 0.75
    a.setBool("Go", true);
    driver->step();  // B at 1.0625
    EXPECT_EQ(state(a), "B");
    driver->step(2);  // B reaches 1.5 and leaves; C plays on 0.1875
    EXPECT_EQ(state(a), "C");
    EXPECT_FLOAT_EQ(a.currentStateInfo().normalizedTime, 0.1875f);
    // An exit time past 1 waits in the finished pose.
    driver->step(5);
    EXPECT_EQ(state(a), "C");
    EXPECT_GT(a.currentStateInfo().normalizedTime, 1.0f);
    driver->step(2);
    EXPECT_EQ(state(a), "A");
}

TEST_F(AnimTest, SpeedPlayAndUnscaledTime) {
    writeFile("Anim/Girl.json", kGirl);
    auto& a = animated("Anim/Girl");
    a.setSpeed(2);
    driver->step();
    EXPECT_FLOAT_EQ(a.currentStateInfo().normalizedTime, 0.25f);
    EXPECT_TRUE(a.play("Sit", 0.5f));
    EXPECT_TRUE(a.isInState("Sit"));
    EXPECT_FALSE(a.play("Nope"));
    driver->step();
    EXPECT_FLOAT_EQ(a.currentStateInfo().normalizedTime, 0.75f);

    world->setTimeScale(0);
    driver->step();
    EXPECT_FLOAT_EQ(a.currentStateInfo().normalizedTime, 0.75f);
    a.setUpdateMode(eng::Animator::UpdateMode::UnscaledTime);
    driver->step();
    EXPECT_FLOAT_EQ(a.currentStateInfo().normalizedTime, 1.0f);
}

TEST_F(AnimTest, DisableStartsOverUnlessKeepingState) {
    writeFile("Anim/Girl.json", kGirl);
    for (bool keep : {false, true}) {
        SCOPED_TRACE(keep);
        auto& a = animated("Anim/Girl", keep ? "keep" : "reset");
        a.setKeepStateOnDisable(keep);
        a.setBool("IsRunning", true);
        driver->step();
        ASSERT_EQ(state(a), "Run");
        a.object().setActive(false);
        driver->step();
        a.object().setActive(true);
        EXPECT_EQ(state(a), keep ? "Run" : "Idle");
        EXPECT_EQ(a.getBool("IsRunning"), keep);
    }
}

TEST_F(AnimTest, UnknownParametersAreReportedOnceAndIgnored) {
    writeFile("Anim/Girl.json", kGirl);
    auto& a = animated("Anim/Girl");
    a.setBool("Nope", true);
    a.setBool("Nope", true);
    a.setInteger("IsRunning", 3);  // wrong type
    EXPECT_FALSE(a.getBool("IsRunning"));
    EXPECT_FALSE(a.hasParameter("Nope"));
    EXPECT_TRUE(a.hasParameter("Pose"));
    int n = 0;
    for (auto& w : warnings) n += w.find("'Nope'") != std::string::npos;
    EXPECT_EQ(n, 1);
    EXPECT_TRUE(warned("setInteger"));
}

// Like a controller that is not playing yet: values set before the first
// enable are safe to set and start from the defaults once it plays.
TEST_F(AnimTest, ParametersSetBeforeTheFirstEnableAreSafeAndStartFromDefaults) {
    writeFile("Anim/Girl.json", kGirl);
    auto& holder = world->createObject("holder");
    holder.setActive(false);
    auto* a = holder.addComponent<eng::Animator>();
    a->setController(eng::Resources::load<eng::AnimatorController>("Anim/Girl"));
    a->setTrigger("BeFound");
    a->setInteger("Pose", 0);
    EXPECT_EQ(a->getInteger("Pose"), 0);
    holder.setActive(true);
    driver->step();
    EXPECT_EQ(state(*a), "Idle");
}
