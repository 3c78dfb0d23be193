/*
 * Checks when animation events fire and who receives them. Events reach components that implement
 * the receiver interface and handlers added by name on the Animator; both paths are observed
 * through recorded strings or counters. The later tests have handlers change the state or destroy
 * the object while events are being delivered.
 */
#include <map>

#include "engine/anim/AnimationEvent.h"
#include "engine/core/ComponentRegistry.h"
#include "tests/engine/anim/AnimFixture.h"

namespace {

// Takes the events it knows, as a game's listener component would.
class Listener : public eng::Component, public eng::AnimationEventReceiver {
public:
    // Entries read name:string:int in order of arrival, so one comparison checks both order and
    // arguments.
    std::vector<std::string> seen;
    bool onAnimationEvent(const eng::AnimationEvent& e) override {
        // Returning false leaves the event unclaimed, which the unknown-event check below relies
        // on.
        if (e.name != "OnEvent2" && e.name != "OnPlaySE") return false;
        seen.push_back(e.name + ":" + e.stringParameter + ":" + std::to_string(e.intParameter));
        return true;
    }
};

// Events sit at the very start, the middle and the very end of the pass, where a loop could easily
// skip or repeat one.
const char* kLoop = R"({
  "states": [{"name": "Run", "clip": {"length": 0.5, "loop": true, "events": [
    {"time": 0, "name": "Start"}, {"time": 0.25, "name": "OnEvent2"}, {"time": 0.5, "name": "End"}]}}]
})";

}  // namespace

TEST_F(AnimTest, EventsFireOncePerLoopWhateverTheFrameLength) {
    writeFile("Anim/Loop.json", kLoop);
    for (float frame : {0.125f, 0.3125f, 0.0625f}) {
        SCOPED_TRACE(frame);
        // 1.25 s is 10, 4 or 20 whole frames. The 0.3125 s frame does not divide the 0.5 s pass,
        // so some frames cross a loop boundary.
        driver->setFrameTime(frame);
        auto& a = animated("Anim/Loop", "loop");
        std::map<std::string, int> counts;
        for (const char* n : {"Start", "OnEvent2", "End"})
            a.addEventHandler(n, [&counts](const eng::AnimationEvent& e) { ++counts[e.name]; });
        // Play exactly 1.25 s: passes begin at 0, 0.5 and 1.0; the middle event ends it.
        driver->step(static_cast<int>(1.25f / frame));
        // Start falls at 0, 0.5 and 1.0, OnEvent2 at 0.25, 0.75 and 1.25, End at 0.5 and 1.0.
        EXPECT_EQ(counts["Start"], 3);
        EXPECT_EQ(counts["OnEvent2"], 3);
        EXPECT_EQ(counts["End"], 2);
        // The handlers refer to this round's counts, so the animator must be gone before the next
        // round steps the world.
        world->destroyImmediate(&a.object());
    }
}

TEST_F(AnimTest, EventsReachReceiversAndHandlersWithTheirArguments) {
    writeFile("Anim/Steps.json", R"({
      "states": [{"name": "Run", "clip": {"length": 1, "events": [
        {"time": 0.25, "name": "OnPlaySE", "string": "step_a", "int": 2},
        {"time": 0.5, "name": "OnEvent2"},
        {"time": 0.75, "name": "Nobody"}]}}]})");
    auto& a = animated("Anim/Steps");
    auto* l = a.object().addComponent<Listener>();
    // Starts at -1 so that the 0 expected from an event without a float shows the handler really
    // ran.
    float pitch = -1;
    int id = a.addEventHandler("OnPlaySE", [&](const eng::AnimationEvent& e) { pitch = e.floatParameter; });
    driver->step(2);
    EXPECT_EQ(l->seen, (std::vector<std::string>{"OnPlaySE:step_a:2"}));
    EXPECT_EQ(pitch, 0.0f);
    a.removeEventHandler(id);
    driver->step(6);
    // Six more frames reach 1 s. OnEvent2 has no arguments in the file, so it arrives with an
    // empty string and 0.
    EXPECT_EQ(l->seen, (std::vector<std::string>{"OnPlaySE:step_a:2", "OnEvent2::0"}));
    // Neither the listener nor a handler takes this event, which must be reported.
    EXPECT_TRUE(warned("'Nobody'"));
    // A non-looping clip fires nothing more once it has ended.
    driver->step(8);
    EXPECT_EQ(l->seen.size(), 2u);
}

TEST_F(AnimTest, AnEventHandlerThatChangesStateStopsTheRestOfTheFrame) {
    writeFile("Anim/Two.json", R"({
      "states": [
        {"name": "A", "clip": {"length": 1, "events": [{"time": 0.125, "name": "Go"}, {"time": 0.25, "name": "Late"}]}},
        {"name": "B", "clip": {"length": 1, "loop": true}}]})");
    // One frame spans both events, at 0.125 and 0.25 s.
    driver->setFrameTime(0.3125f);
    auto& a = animated("Anim/Two");
    int late = 0;
    a.addEventHandler("Go", [&](const eng::AnimationEvent&) { a.play("B"); });
    a.addEventHandler("Late", [&](const eng::AnimationEvent&) { ++late; });
    driver->step();
    EXPECT_EQ(state(a), "B");
    EXPECT_EQ(late, 0);
    // The rest of the frame is not spent on B, which stays at its start.
    EXPECT_EQ(a.currentStateInfo().normalizedTime, 0.0f);
}

TEST_F(AnimTest, DestroyingTheObjectFromAnEventIsSafe) {
    writeFile("Anim/Loop.json", kLoop);
    auto& a = animated("Anim/Loop");
    eng::SceneObject* obj = &a.object();
    // Destroys the animator from inside its own event delivery.
    a.addEventHandler("OnEvent2", [&](const eng::AnimationEvent&) { world->destroyImmediate(obj); });
    // The event comes on the second frame; two more run without the object.
    driver->step(4);
    EXPECT_EQ(eng::Animator::liveCount(), 0u);
}
