// Falls with their delays and landings, bad fall lists, and the sparrow that
// takes off when the cat looks.
#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody2D.h"
#include "engine/render/Camera.h"
#include "game/run/Cat.h"
#include "game/run/GameLayers.h"
#include "game/run/ObjectFallSwitchFloor.h"
#include "game/run/SensorFallShelter.h"
#include "game/run/ShelterSensor.h"
#include "game/run/SparrowShelter.h"
#include "game/run/Stage.h"
#include "tests/game/run/StageWorld.h"

namespace stage_test {
namespace {

// A controller whose "Landing" trigger leads to a state named "Land".
const char* kLandingController = R"({"parameters": [{"name": "Landing", "type": "trigger"}],
  "states": [{"name": "Idle"}, {"name": "Land"}],
  "anyState": [{"to": "Land", "conditions": [{"parameter": "Landing", "mode": "if"}]}]})";

// Builds small stacks, sensors and birds in a stage world and watches them frame by frame. The
// falls are started directly through FallObject or Push, by a body touching a sensor, or through
// Continue, and the pieces' heights show the result. The sparrow tests set the cat's state by
// hand, so the bird's reaction needs no real cat action. The last test compares a quick lookup for
// sparrows with the component search while the object tree changes.
class Falls : public StageWorld {
protected:
    void SetUp() override {
        StageWorld::SetUp();
        // The file must be there before sensorShelter loads the controller, which it does by the
        // same path without the extension.
        write("Anim/LandingTest.json", kLandingController);
    }
    // count objects stacked above a parent at heights 20, 20.5, 21 …
    SensorFallShelter* sensorShelter(int count, eng::SceneObject*& stack) {
        auto& root = world->createObject("FallTest");
        root.setLayer(GameLayers::Trigger);
        // The pieces hang below this child, so their local heights are measured from the landing
        // place.
        stack = &root.createChild("Stack");
        auto* s = root.addComponent<SensorFallShelter>();
        for (int i = 0; i < count; ++i) {
            auto& o = stack->createChild("Piece" + std::to_string(i));
            // Each piece is also shifted sideways, piece 3 to x = 0.9, so that landing at x = 0
            // proves the stack is lined up.
            o.setLocalPosition({0.3f * i, 20 + 0.5f * i, 0});
            auto* a = o.addComponent<eng::Animator>();
            a->setController(eng::Resources::load<eng::AnimatorController>("Anim/LandingTest"));
            // A piece and its animator share an index in the two arrays; the tests rely on this
            // when they pair a landing with its object.
            s->shelterArray.push_back(o.ref());
            s->shelterAnimatorArray.push_back(eng::refTo(a));
        }
        return s;
    }
    // Whatever the name, the object goes on the girl's layer, so a sensor that tells two touchers
    // apart cannot do it by layer.
    eng::SceneObject& toucher(const std::string& name, float x) {
        auto& o = world->createObject(name);
        o.setPosition({x, 0, 0});
        o.setLayer(GameLayers::Girl);
        // Without gravity the body stays at the height where it was placed and keeps touching the
        // sensor.
        o.addComponent<eng::RigidBody2D>()->setGravityScale(0);
        auto* box = o.addComponent<eng::BoxCollider2D>();
        box->setTrigger(true);
        box->setSize({0.8f, 0.8f});
        box->setOffset({0, 0.45f});
        return o;
    }
};

TEST_F(Falls, FourObjectsDropOneAfterTheOtherAndLandAsAStack) {
    eng::SceneObject* stack = nullptr;
    SensorFallShelter* s = sensorShelter(4, stack);
    driver->step(1);
    s->FallObject();
    // Record the first frame in which each object has left its place.
    float started[4] = {-1, -1, -1, -1};
    float landed[4] = {-1, -1, -1, -1};
    float t = 0;
    // 150 frames are 2.5 s; the last piece needs 0.3 s of delay and 1 s of fall.
    for (int f = 0; f < 150; ++f) {
        driver->step(1);
        t += driver->frameTime();
        for (int i = 0; i < 4; ++i) {
            eng::SceneObject* o = s->shelterArray[static_cast<size_t>(i)].get();
            // The small slack keeps rounding from counting as a start. Only the first frame is
            // kept.
            if (started[i] < 0 && o->localPosition().y < 20 + 0.5f * i - 1e-4f) started[i] = t;
            if (landed[i] < 0 && s->shelterAnimatorArray[static_cast<size_t>(i)]->isInState("Land")) landed[i] = t;
        }
    }
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE("object " + std::to_string(i));
        // Piece 3 is due 0.3 s after piece 0. Times are read once a frame, so the tolerance is
        // given in frames.
        EXPECT_NEAR(started[i] - started[0], 0.1f * i, 1.5f / 60) << "starts fallDelay × i after the first";
        EXPECT_NEAR(landed[i] - started[i], 1.0f, 2.5f / 60) << "each fall takes fallTime and ends with Landing";
        eng::Vec3 p = s->shelterArray[static_cast<size_t>(i)]->localPosition();
        EXPECT_NEAR(p.x, 0, 1e-4f);
        // The first two pieces hang 20 and 20.5 high, a gap of 0.5, so the four land at 0, 0.5, 1
        // and 1.5.
        EXPECT_NEAR(p.y, 0.5f * i, 1e-4f) << "d = the first two objects' height gap";
    }
}

TEST_F(Falls, TheDropAcceleratesAlongTSquared) {
    eng::SceneObject* stack = nullptr;
    SensorFallShelter* s = sensorShelter(2, stack);
    s->fallTime = 1;
    driver->step(1);
    s->FallObject();
    driver->stepSeconds(0.5);
    // Half the time has covered a quarter of the way (20 → 0), give or take a frame.
    float y = s->shelterArray[0]->localPosition().y;
    // Expected is 20 - 5 = 15. At half time the piece moves at 20 units a second, so one frame is
    // worth about 0.33 units; the tolerance is that plus 0.05.
    EXPECT_NEAR(y, 20 - 20 * 0.25f, 20 * (2 * 0.5f / 60) + 0.05f);
}

TEST_F(Falls, TheSensorBelowStartsTheFallOnceForTheGirlOnly) {
    eng::SceneObject* stack = nullptr;
    SensorFallShelter* s = sensorShelter(2, stack);
    auto& sensor = s->object().createChild("Sensor");
    sensor.setLayer(GameLayers::Trigger);
    sensor.setLocalPosition({-5, 0, 0});
    sensor.addComponent<ShelterSensor>();
    auto* box = sensor.addComponent<eng::BoxCollider2D>();
    box->setTrigger(true);
    box->setSize({0.4f, 6});
    // A box 6 high, raised by 3, reaches from the sensor's origin upwards, across the height of
    // the touching body.
    box->setOffset({0, 3});
    EXPECT_EQ(s->Sensor(), box);
    // Same layer, place and box as the girl below; the name is the difference that matters.
    auto& dog = toucher("Dog", -5);
    driver->step(3);
    EXPECT_FALSE(s->isFall);
    // The dog goes first, so the fall can only be put down to the girl.
    world->destroy(&dog);
    toucher("Girl", -5);
    driver->step(3);
    EXPECT_TRUE(s->isFall);
    // The second piece starts 0.1 s late and falls for 1 s, so 1.5 s is enough for both.
    driver->stepSeconds(1.5);
    EXPECT_NEAR(s->shelterArray[1]->localPosition().y, 0.5f, 1e-4f);
    // A second fall would start from the landed stack: nothing moves.
    s->FallObject();
    driver->stepSeconds(0.5);
    EXPECT_NEAR(s->shelterArray[1]->localPosition().y, 0.5f, 1e-4f);
}

TEST_F(Falls, RevivalHookFallsOnlyWhenTheSensorIsBehindTheGirl) {
    for (float sensorX : {2.0f, -2.0f}) {
        eng::SceneObject* stack = nullptr;
        SensorFallShelter* s = sensorShelter(2, stack);
        auto& sensor = s->object().createChild("Sensor");
        // With the sensor at 2 Continue must leave the stack alone; at -2 it must start the fall.
        sensor.setLocalPosition({sensorX, 0, 0});
        sensor.addComponent<eng::BoxCollider2D>()->setTrigger(true);
        s->Continue();
        EXPECT_EQ(s->isFall, sensorX < 0) << sensorX;
        // Destroying the root takes its stack and sensor along, and the step completes this before
        // the next pass builds its own.
        world->destroy(&s->object());
        driver->step(1);
    }
}

TEST_F(Falls, AFallListWithFewerThanTwoObjectsIsALayoutErrorAndIsSkipped) {
    // The shelter lists a single piece and the switch none. The landing distance comes from the
    // first two pieces, so neither list can provide it.
    write("Levels/Level_050.json", R"({"name": "Level_050", "children": [
      {"name": "Front", "children": [
        {"name": "OneCushion", "layer": 11, "components": [
          {"type": "SensorFallShelter", "shelterArray": ["Front/OneCushion/Stack/C0"], "shelterAnimatorArray": [null]}],
         "children": [{"name": "Stack", "children": [{"name": "C0", "position": [0, 13, 0]}]}]},
        {"name": "EmptySwitch", "layer": 10, "components": [{"type": "ObjectFallSwitchFloor"}]}
      ]}]})");
    eng::SceneObject* level = spawn("Levels/Level_050");
    ASSERT_NE(level, nullptr) << errorText();
    level->addComponent<Stage>();
    driver->step(1);
    auto* sensor = world->findFirst<SensorFallShelter>();
    auto* floor = world->findFirst<ObjectFallSwitchFloor>();
    // The order matters for the checks below: the sensor's message comes first, the switch's
    // second.
    sensor->FallObject();
    floor->Push();
    driver->stepSeconds(1.5);
    ASSERT_EQ(errors.size(), 2u) << errorText();
    EXPECT_NE(errors[0].find("layout error"), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find("Levels/Level_050 (Front/OneCushion)"), std::string::npos) << errors[0];
    EXPECT_NE(errors[1].find("Levels/Level_050 (Front/EmptySwitch)"), std::string::npos) << errors[1];
    EXPECT_FLOAT_EQ(level->find("Front/OneCushion/Stack/C0")->localPosition().y, 13) << "nothing fell";
    EXPECT_TRUE(sensor->isFall) << "and it is not tried again";
    EXPECT_TRUE(floor->IsPushed());
    sensor->FallObject();
    // The count stays at two because the failed attempt has already marked the shelter as fallen.
    EXPECT_EQ(errors.size(), 2u);
}

// ---------------------------------------------------------------- sparrow

class Sparrows : public StageWorld {
protected:
    void SetUp() override {
        StageWorld::SetUp();
        auto& camObj = world->createObject("MainCamera");
        camObj.setTag("MainCamera");
        camObj.setPosition({0, 0, -10});
        // The orthographic size is half the view's height, so the view reaches from -6 to 6 and a
        // bird at x = 20 is well outside.
        camObj.addComponent<eng::Camera>()->setOrthographicSize(6);
        auto& catObj = world->createObject("Cat");
        // A bare component without the template is enough, since the tests write catState
        // themselves.
        cat = catObj.addComponent<Cat>();
    }
    SparrowShelter* sparrowAt(float x) {
        eng::SceneObject* o = spawn("Levels/Parts/Sparrow");
        EXPECT_NE(o, nullptr) << errorText();
        o->setPosition({x, -1, 0});
        driver->step(1);
        return o->getComponent<SparrowShelter>();
    }
    Cat* cat = nullptr;
};

TEST_F(Sparrows, TakesOffOnlyWhileTheCatSearchesAndOnlyOnScreen) {
    SparrowShelter* s = sparrowAt(20);  // far right of a 6-unit-high view: off screen
    driver->step(10);
    EXPECT_FALSE(s->isFlying);
    cat->catState = CatState::Search;
    driver->step(10);
    EXPECT_FALSE(s->isFlying) << "off screen it stays while the cat searches";
    // The cat is still searching, so the position is all that changes here.
    s->object().setPosition({1, -1, 0});
    driver->step(1);
    EXPECT_TRUE(s->isFlying) << "and flies as soon as it enters the view during the search";
}

TEST_F(Sparrows, NotSearchingItStays) {
    SparrowShelter* s = sparrowAt(0);
    // Checked one after the other on the same bird: a takeoff in an earlier state would also fail
    // the later ones.
    for (CatState st : {CatState::Hide, CatState::Appear, CatState::NotFound, CatState::Hiding}) {
        cat->catState = st;
        driver->step(3);
        EXPECT_FALSE(s->isFlying) << static_cast<int>(st);
    }
}

TEST_F(Sparrows, FlyingLeavesNothingToHideBehindAndTheBirdRises) {
    SparrowShelter* s = sparrowAt(0);
    eng::SceneObject& bird = s->object();
    // The girl sits behind the bird: a ray from above stops at the bird.
    auto& girl = world->createObject("Girl");
    girl.setLayer(GameLayers::Girl);
    // The same place as the bird, so which of the two the ray meets first depends on the bird's
    // collider.
    girl.setPosition({0, -1, 0});
    auto* box = girl.addComponent<eng::BoxCollider2D>();
    box->setSize({0.8f, 0.8f});
    box->setOffset({0, 0.45f});
    const int32_t mask = GameLayers::EventLightMask;
    // Starts at y = 8 and reaches down 20 units, past both objects. x = 0.2 lies within the girl's
    // box, which is 0.4 wide on either side.
    auto first = physics->raycast({0.2f, 8}, {0, -1}, 20, mask);
    ASSERT_TRUE(first.collider);
    EXPECT_EQ(&first.collider->object(), &bird);

    cat->catState = CatState::Search;
    driver->step(1);
    ASSERT_TRUE(s->isFlying);
    // The "Found" hop plays, its event calls OnFly.
    driver->stepSeconds(0.5);
    EXPECT_FALSE(s->collider2d) << "the collider is gone";
    EXPECT_FALSE(bird.find("Wait")->activeSelf());
    EXPECT_FALSE(bird.find("Shadow")->activeSelf());
    EXPECT_TRUE(bird.find("Fly")->activeSelf());
    auto after = physics->raycast({0.2f, 8}, {0, -1}, 20, mask);
    ASSERT_TRUE(after.collider);
    EXPECT_EQ(&after.collider->object(), &girl) << "the girl behind it is lit now";
    // Over one second the flying look climbs 20 units (along t²).
    driver->stepSeconds(1.2);
    // The steps since takeoff add up to 1.7 s, which leaves the full second of climbing after the
    // hop. From -1 the bird ends at 19.
    EXPECT_NEAR(bird.find("Fly")->position().y, -1 + SparrowShelter::kFlyHeight, 1e-3f);
}

TEST_F(Falls, ASparrowIsFoundAboveAnObjectExactlyAsAComponentSearchFindsIt) {
    // The light and cover checks ask SparrowShelter::Carries for every ray hit
    // instead of searching components; it must agree through every change.
    auto& root = world->createObject("Root");
    auto& mid = root.createChild("Mid");
    auto& leaf = mid.createChild("Leaf");
    auto& other = world->createObject("Other");
    auto& hidden = other.createChild("Hidden");
    // Inactive before its child and sparrow are added, to cover objects that exist but are
    // switched off.
    hidden.setActive(false);
    auto& under = hidden.createChild("Under");
    const eng::SceneObject* all[] = {&root, &mid, &leaf, &other, &hidden, &under};
    auto agree = [&](const char* when) {
        // Compares against the real parent search for each object, so a failure names both the
        // moment and the object.
        for (const eng::SceneObject* o : all) {
            EXPECT_EQ(SparrowShelter::Carries(*o), o->getComponentInParent<SparrowShelter>() != nullptr)
                << when << ": " << o->name();
        }
    };
    agree("no sparrow");
    auto* onMid = mid.addComponent<SparrowShelter>();
    // The sparrow sits on the parent, so the lookup has to include what is above the object asked
    // about.
    EXPECT_TRUE(SparrowShelter::Carries(leaf));
    agree("one on the middle object");
    hidden.addComponent<SparrowShelter>();  // never created: its object is inactive
    EXPECT_TRUE(SparrowShelter::Carries(under));
    agree("one on an inactive object");
    // Under Other the leaf has no sparrow above it: the one on Hidden belongs to a sibling.
    leaf.setParent(&other);
    agree("the leaf moved out");
    leaf.setParent(&mid);
    world->destroy(onMid);
    // The answer changes with the destroy call itself, before a frame has removed the component.
    EXPECT_FALSE(SparrowShelter::Carries(leaf));
    agree("the middle one being destroyed");
    driver->step(1);
    agree("the middle one gone");
    world->destroy(&hidden);
    agree("the inactive one's object being destroyed");
    driver->step(1);
    // Hidden and Under are gone after the step, so their pointers in the list must not be used
    // again. That is why agree is not called here and three surviving objects are checked by name.
    for (const eng::SceneObject* o : {&root, &mid, &leaf}) EXPECT_FALSE(SparrowShelter::Carries(*o)) << o->name();
}

}  // namespace
}  // namespace stage_test
