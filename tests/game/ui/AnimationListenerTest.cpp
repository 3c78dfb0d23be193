/*
 * Drives the animation listener in a small scene, both through a real animator whose clip fires
 * named events and by calling its hooks directly. The effects are read back from the sound
 * manager's source list, the animator's parameters, event listeners and a recording vibration
 * player. The fixture builds the scene anew for each test, so sources and listeners do not carry
 * over.
 */
#include <gtest/gtest.h>

#include <set>
#include <stdexcept>

#include "engine/anim/AnimationSystem.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/Template.h"
#include "game/ui/AnimationListener.h"
#include "game/ui/IVibrationPlayer.h"
#include "tests/game/ui/SoundTestWorld.h"

namespace {

// Records the patterns asked for, as the vibration manager's test double.
class RecordingVibration : public IVibrationPlayer {
public:
    // Registers itself for as long as it exists, so a test chooses when a player is present simply
    // by where it declares one.
    RecordingVibration() { Set(this); }
    ~RecordingVibration() override { Clear(this); }
    void PlayVibrationOnce() override { asked.push_back("Once"); }
    void PlayVibrationOnceStrong() override { asked.push_back("OnceStrong"); }
    void PlayVibrationOnceWeak() override { asked.push_back("OnceWeak"); }
    void PlayVibrationDoubleStrong() override { asked.push_back("DoubleStrong"); }
    void PlayVibrationDoubleWeak() override { asked.push_back("DoubleWeak"); }
    void PlayVibrationTriple() override { asked.push_back("Triple"); }
    std::vector<std::string> asked;
};

class AnimationListenerTest : public SoundTestWorld {
protected:
    // The base setup must run first, since the world used on the next line comes from it. The
    // three nested objects give the listener the path Stage/Girl/Avatar, which the error message
    // test expects word for word.
    void SetUp() override {
        SoundTestWorld::SetUp();
        world_->addSystem(std::make_unique<eng::AnimationSystem>());
        mgr_ = makeManager(false);
        auto& root = world_->createObject("Stage");
        auto& girl = root.createChild("Girl");
        auto& avatar = girl.createChild("Avatar");
        animator_ = avatar.addComponent<eng::Animator>();
        listener_ = avatar.addComponent<AnimationListener>();
    }
    SoundMgr* mgr_ = nullptr;
    eng::Animator* animator_ = nullptr;
    AnimationListener* listener_ = nullptr;
};

// Follows the whole route from clip events to effects. All event times are at most 0.4 s, so the
// 0.5 s stepped below covers each of them once without the 1 s clip starting over.
TEST_F(AnimationListenerTest, AnimatorEventsPlaySoundsAndRaiseEvents) {
    auto controller = eng::AnimatorController::fromText(R"({
        "parameters": [{"name": "RandomInt", "type": "int"}],
        "states": [{"name": "Run", "clip": {"length": 1.0, "events": [
            {"time": 0.1, "name": "OnPlaySE", "string": "catLight"},
            {"time": 0.2, "name": "OnPlaySEMaxCount", "string": "found", "int": 1},
            {"time": 0.25, "name": "OnPlaySEMaxCount", "string": "found", "int": 1},
            {"time": 0.3, "name": "OnPlaySEVolume", "string": "long", "float": 2.0},
            {"time": 0.35, "name": "OnEvent2"},
            {"time": 0.4, "name": "OnRandomInt"}]}}]})",
                                                        "girl.json");
    ASSERT_TRUE(controller);
    // The upper bound is exclusive, so 7 to 8 leaves 7 as the only result and makes the random
    // hook predictable.
    listener_->randomIntMin = 7;
    listener_->randomIntMax = 8;
    int steps = 0;
    listener_->onEvent2.addListener([&] { ++steps; });
    animator_->setController(controller);
    driver_->step(30);  // 0.5 s
    // Four sound events leave three sources, because "found" is limited to one at a time and its
    // second request reuses the existing source.
    ASSERT_EQ(mgr_->seSourceList.size(), 3u);
    EXPECT_EQ(mgr_->seSourceList[0].name, "catLight");
    EXPECT_EQ(mgr_->seSourceList[1].name, "found") << "the second found restarted the first";
    EXPECT_EQ(mgr_->seSourceList[2].name, "long");
    EXPECT_FLOAT_EQ(mgr_->seSourceList[2].audioSource->pitch(), 2.0f) << "the float is the pitch";
    EXPECT_EQ(steps, 1);
    EXPECT_EQ(animator_->getInteger("RandomInt"), 7);
    EXPECT_EQ(warnings_, 0);
}

// Bounds of 2 and 5 must yield 2, 3 and 4 but not 5. With 200 draws over three values, missing one
// by chance is practically impossible, so comparing the whole set is reliable.
TEST_F(AnimationListenerTest, RandomIntStaysInItsRange) {
    animator_->setController(eng::AnimatorController::fromText(
        R"({"parameters": [{"name": "RandomInt", "type": "int"}], "states": [{"name": "Idle"}]})", "idle.json"));
    listener_->randomIntMin = 2;
    listener_->randomIntMax = 5;
    std::set<int> seen;
    for (int i = 0; i < 200; ++i) {
        listener_->OnRandomInt();
        seen.insert(animator_->getInteger("RandomInt"));
    }
    EXPECT_EQ(seen, (std::set<int>{2, 3, 4}));
}

// Group 0 has two names and group 1 has none. Only index 0 may add a source; the empty group, the
// index past the end and the negative index must be ignored without an error.
TEST_F(AnimationListenerTest, RandomEffectComesFromItsGroup) {
    listener_->randomPlaySEFilenames = {{{"catLight", "found"}}, {{}}};
    struct Case {
        int index;
        size_t added;
    } cases[] = {{0, 1}, {1, 0}, {2, 0}, {-1, 0}};
    for (const Case& c : cases) {
        size_t before = mgr_->seSourceList.size();
        listener_->OnPlayRandomSE(c.index);
        EXPECT_EQ(mgr_->seSourceList.size() - before, c.added) << "group " << c.index;
    }
    std::set<std::string> names;
    // With two names, 60 draws that all pick the same one are too unlikely to matter, so both must
    // turn up. The newest source is the last in the list.
    for (int i = 0; i < 60; ++i) {
        listener_->OnPlayRandomSE(0);
        names.insert(mgr_->seSourceList.back().name);
    }
    EXPECT_EQ(names, (std::set<std::string>{"catLight", "found"}));
}

// An exception from a listener of the first event keeps its type but gets the object's path in
// front of its message, which tells which object in the scene is at fault. For the third event
// only the type is checked.
TEST_F(AnimationListenerTest, ABrokenFirstEventNamesTheObject) {
    listener_->onEvent1.addListener([] { throw std::out_of_range("index 3 out of range"); });
    try {
        listener_->OnEvent1();
        FAIL() << "expected an error";
    } catch (const std::out_of_range& e) {
        EXPECT_STREQ(e.what(), "Stage/Girl/Avatar index 3 out of range");
    }
    listener_->onEvent3.addListener([] { throw std::out_of_range("not wrapped"); });
    EXPECT_THROW(listener_->OnEvent3(), std::out_of_range);
}

// Index 1 is sent twice and 0 once, while 5 and -1 lie outside the two-element array and must have
// no effect.
TEST_F(AnimationListenerTest, EventArrayByIndex) {
    listener_->eventArray.resize(2);
    int hits[2] = {0, 0};
    listener_->eventArray[0].addListener([&] { ++hits[0]; });
    listener_->eventArray[1].addListener([&] { ++hits[1]; });
    for (int i : {1, 1, 0, 5, -1}) listener_->OnEventArray(i);
    EXPECT_EQ(hits[0], 1);
    EXPECT_EQ(hits[1], 2);
}

TEST_F(AnimationListenerTest, VibrationHooksAskForTheirPattern) {
    // The return value says that the hook name was recognised, not that anything vibrated, so it
    // is true even without a player.
    EXPECT_TRUE(listener_->onAnimationEvent({0, "OnPlayVibrationOnce"})) << "no player registered: dropped";
    RecordingVibration vib;
    const char* hooks[] = {"OnPlayVibrationOnce",         "OnPlayVibrationOnceStrong", "OnPlayVibrationOnceWeak",
                           "OnPlayVibrationDoubleStrong", "OnPlayVibrationDoubleWeak", "OnPlayVibrationTriple"};
    for (const char* h : hooks) EXPECT_TRUE(listener_->onAnimationEvent({0, h}));
    // Comparing the whole list in order also shows that each hook asks for exactly one pattern.
    EXPECT_EQ(vib.asked,
              (std::vector<std::string>{"Once", "OnceStrong", "OnceWeak", "DoubleStrong", "DoubleWeak", "Triple"}));
    EXPECT_FALSE(listener_->onAnimationEvent({0, "OnSomethingElse"}));
}

TEST_F(AnimationListenerTest, DisableAndDestroyTheObject) {
    eng::SceneObject& avatar = listener_->object();
    listener_->DisableObject();
    EXPECT_FALSE(avatar.activeSelf());
    // Switched on again so that the destruction below starts from an active object.
    avatar.setActive(true);
    // Taken before the destruction, because the plain reference must not be used once the object
    // is gone. The frame stepped below lets the destruction complete.
    eng::Ref<eng::SceneObject> ref = avatar.ref();
    listener_->DestroyObject();
    driver_->step(1);
    EXPECT_FALSE(ref.alive());
}

// Each inner array of the template becomes the file names of one group, in order. No sound is
// played here, so the names need not exist as clips.
TEST_F(AnimationListenerTest, ReadsItsGroupsFromATemplate) {
    auto tpl = eng::Template::parse("Templates/Cat", R"({"name": "Cat", "components": [
        {"type": "Animator"},
        {"type": "AnimationListener", "randomIntMin": 1, "randomIntMax": 4,
         "randomPlaySEFilenames": [["step_a", "step_b"], ["slipa"]]}]})");
    ASSERT_TRUE(tpl);
    eng::SceneObject* cat = world_->instantiate(*tpl);
    ASSERT_NE(cat, nullptr);
    auto* l = cat->getComponent<AnimationListener>();
    ASSERT_NE(l, nullptr);
    EXPECT_EQ(l->randomIntMin, 1);
    EXPECT_EQ(l->randomIntMax, 4);
    ASSERT_EQ(l->randomPlaySEFilenames.size(), 2u);
    EXPECT_EQ(l->randomPlaySEFilenames[0].filenames, (std::vector<std::string>{"step_a", "step_b"}));
    // The template sets no animator for the listener, so the link to the one on the same object
    // must be made during instantiation.
    EXPECT_EQ(l->animator.get(), cat->getComponent<eng::Animator>()) << "taken when created";
}

}  // namespace
