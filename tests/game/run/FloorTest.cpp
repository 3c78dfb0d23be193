// The floor gimmicks as the girl meets them: the shipped floor parts under a
// real Girl, and the switches with their sound and effect.
#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSystem.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/RigidBody2D.h"
#include "game/run/BeltConveyorFloor.h"
#include "game/run/DashFloor.h"
#include "game/run/GameLayers.h"
#include "game/run/Girl.h"
#include "game/run/MoveShelter.h"
#include "game/run/ObjectFallSwitchFloor.h"
#include "game/run/ShelterSwitchFloor.h"
#include "game/run/SlipFloor.h"
#include "game/run/SpeedChangeFloor.h"
#include "game/timing/TimedCallbacks.h"
#include "game/ui/SoundMgr.h"
#include "tests/engine/audio/WavBytes.h"
#include "tests/game/run/StageWorld.h"

namespace stage_test {
namespace {

// These tests put shipped floor parts under a real Girl whose body has no gravity, and step the
// driver so that physics contacts tell her what she stands on. She is left at 0 while the floors
// are placed and shifted, so entering and leaving a floor is a matter of the floor's x. A change
// of contact needs stepped frames before her state can be read, whereas calls made straight on a
// component are checked at once. Switches builds on the same set-up and adds silent audio with a
// SoundMgr, whose source list is searched for the switch sound.
class Floors : public StageWorld {
protected:
    void SetUp() override {
        StageWorld::SetUp();
        auto& o = world->createObject("Girl");
        o.setLayer(GameLayers::Girl);
        o.addComponent<eng::RigidBody2D>()->setGravityScale(0);
        o.addComponent<eng::BoxCollider2D>()->setTrigger(true);
        girl = o.addComponent<Girl>();
        driver->step(1);
    }
    // A floor part placed with its centre at x (the girl stands at 0).
    eng::SceneObject* floorAt(const std::string& part, float x) {
        // A part that fails to load is reported here with the error text and handed back as null.
        // No frame is stepped, so the caller must step before it expects a contact.
        eng::SceneObject* f = spawn("Levels/Parts/" + part);
        EXPECT_NE(f, nullptr) << errorText();
        if (f) f->setPosition({x, 0, 0});
        return f;
    }
    // Two frames pass after the move, so callers can read the girl's new state straight away.
    void moveTo(eng::SceneObject* f, float x) {
        f->setPosition({x, 0, 0});
        driver->step(2);
    }
    Girl* girl = nullptr;
};

TEST_F(Floors, SlideSpeedFallsAlongOneMinusTSquared) {
    struct Case {
        float t, expected;
    };
    // The time is held to 0..1. Past the end, 1.5 gives 0 and not 5 * (1 - 2.25) = -6.25; before
    // the start, -1 gives the full 5, where the bare formula would give 0.
    const Case cases[] = {{0, 5}, {0.25f, 5 * (1 - 0.0625f)}, {0.5f, 3.75f}, {0.9f, 5 * (1 - 0.81f)}, {1, 0}, {1.5f, 0},
                          {-1, 5}};
    for (const auto& c : cases) EXPECT_NEAR(SlipFloor::SlideSpeed(5, c.t), c.expected, 1e-5f) << c.t;
    // The distance is the area under the curve: 5 * (1 - 1/3) = 10/3, about 3.33.
    EXPECT_NEAR(SlipFloor::SlideDistance(5, 1), 10.0f / 3, 1e-5f);
}

TEST_F(Floors, TheSlideOverTheSlipTimeCoversTwoThirdsOfAFullRun) {
    // The slide as the run drives it: a lerp over the slip time setting the speed each frame.
    auto& host = world->createObject("Slide");
    auto* c = host.addComponent<eng::Component>();
    float speed = 0, travelled = 0;
    // The lambda writes to a local of this test, so the lerp must be over before the test returns;
    // 70 frames at a sixtieth of a second are about 1.17 s, more than the 1 s it lasts.
    TimedCallbacks::CallLerp(*c, 1.0f, [&](float t) { speed = SlipFloor::SlideSpeed(5, t); });
    for (int f = 0; f < 70; ++f) {
        driver->step(1);
        travelled += speed * driver->frameTime();
    }
    // Adding up speed times frame time only approximates the area. As the speed falls steadily
    // from 5 to 0, the error stays within one frame at full speed, about 0.083.
    EXPECT_NEAR(travelled, SlipFloor::SlideDistance(5, 1), 5 * driver->frameTime());
    EXPECT_EQ(speed, 0);
}

TEST_F(Floors, OnASlipFloorTheGirlSlidesUntilSheLeavesIt) {
    girl->BeginRun();
    eng::SceneObject* slip = floorAt("Slip", 0);
    driver->step(2);
    EXPECT_TRUE(girl->IsSlipping());
    EXPECT_EQ(girl->GirlEffectState(), GirlEffectState::Slip);
    moveTo(slip, -5);
    EXPECT_FALSE(girl->IsSlipping());
}

TEST_F(Floors, BeltsCarryHerEvenBeforeHerFirstRunAndStopAtTheEdge) {
    struct Case {
        const char* part;
        float speed;
    };
    // BeginRun is not called here, so the belts act on a girl who has not run yet. Each belt is
    // moved off and destroyed before the next is laid, so the second speed cannot come from the
    // first belt.
    for (const Case& c : {Case{"Belt", 2}, Case{"BeltBack", -2}}) {
        eng::SceneObject* belt = floorAt(c.part, 0);
        driver->step(2);
        EXPECT_FLOAT_EQ(girl->FloorMoveSpeed(), c.speed) << c.part;
        moveTo(belt, 6);
        EXPECT_FLOAT_EQ(girl->FloorMoveSpeed(), 0) << c.part;
        world->destroy(belt);
        driver->step(1);
    }
}

TEST_F(Floors, DashDoublesTheSpeedForItsTimeUnlessAnotherFactorHolds) {
    girl->BeginRun();
    eng::SceneObject* dash = floorAt("Dash", 0);
    driver->step(2);
    EXPECT_TRUE(girl->IsDash());
    EXPECT_FLOAT_EQ(girl->MoveSpeedMagnification(), 2);
    // The pad goes away before the wait; left under her, it could start another dash as soon as
    // the factor is back at 1.
    moveTo(dash, -6);
    driver->stepSeconds(1.1);
    EXPECT_FALSE(girl->IsDash());
    EXPECT_FLOAT_EQ(girl->MoveSpeedMagnification(), 1);

    // On a slow patch the factor is 0.5: a dash pad there gives no dash.
    eng::SceneObject* honey = floorAt("Honey", 0);
    driver->step(2);
    EXPECT_FLOAT_EQ(girl->MoveSpeedMagnification(), 0.5f);
    moveTo(dash, 0);
    EXPECT_FALSE(girl->IsDash());
    EXPECT_FLOAT_EQ(girl->MoveSpeedMagnification(), 0.5f);
    // The order matters: with the honey gone first, the factor would return to 1 while the pad
    // still touched her, which is just what a dash waits for.
    moveTo(dash, 6);
    moveTo(honey, -6);
    EXPECT_FLOAT_EQ(girl->MoveSpeedMagnification(), 1);
}

TEST_F(Floors, SlowFloorWithTheDefaultHalvesTheRunSpeed) {
    // The bare component shows the default set in code; the Honey part below shows that the
    // shipped floor slows her by the same factor.
    auto& o = world->createObject("Slow");
    auto* f = o.addComponent<SpeedChangeFloor>();
    EXPECT_FLOAT_EQ(f->SpeedMagnification(), 0.5f);
    girl->BeginRun();
    floorAt("Honey", 0);
    driver->step(2);
    // Run speed times factor plus belt speed: 5 * 0.5 + 0 = 2.5.
    EXPECT_FLOAT_EQ(5 * girl->MoveSpeedMagnification() + girl->FloorMoveSpeed(), 2.5f);
    EXPECT_EQ(girl->GirlEffectState(), GirlEffectState::Slow);
}

class Switches : public Floors {
protected:
    void SetUp() override {
        Floors::SetUp();
        // The audio system and the sound file are in place before the SoundMgr is created and gets
        // its first frame.
        world->addSystem(eng::AudioSystem::createSilent());
        wav_bytes::write(content / "Sounds/se_switch.wav", wav_bytes::pcm(wav_bytes::constant(0.5f, 3.0), 44100, 1));
        auto& s = world->createObject("SoundMgr");
        sound = s.addComponent<SoundMgr>();
        driver->step(1);
    }
    int switchSounds() const {
        int n = 0;
        // The clip name may stand anywhere in the source's name; each match adds 1.
        for (const auto& p : sound->seSourceList) n += p.name.find("se_switch") != std::string::npos;
        return n;
    }
    SoundMgr* sound = nullptr;
};

TEST_F(Switches, PushingTwicePlaysTheSoundAndStartsTheFallOnce) {
    // At 3 the switch is away from the girl, so the pushes come from the test alone.
    eng::SceneObject* sw = floorAt("FallSwitch", 3);
    driver->step(1);
    auto* floor = sw->getComponent<ObjectFallSwitchFloor>();
    floor->Push();
    driver->step(1);
    floor->Push();
    // The counts read this SoundMgr's list, so they would mean nothing if another instance were
    // the one in use.
    ASSERT_EQ(SoundMgr::Ins(), sound);
    EXPECT_EQ(switchSounds(), 1) << sound->seSourceList.size() << " effects playing";
    EXPECT_TRUE(sw->find("Shadow")->activeSelf()) << "the landing spot shows";
    EXPECT_TRUE(sw->getComponent<eng::Animator>()->isInState("On"));
    driver->stepSeconds(1.5);
    eng::SceneObject* top = sw->find("Drop/B1");
    EXPECT_NEAR(top->localPosition().y, 0.7f, 1e-4f) << "landed on the first block";
    EXPECT_EQ(switchSounds(), 1);
}

TEST_F(Switches, SittingOnTheSwitchPressesItRunningOverItDoesNot) {
    eng::SceneObject* sw = floorAt("FallSwitch", 0);
    auto* floor = sw->getComponent<ObjectFallSwitchFloor>();
    girl->BeginRun();
    // She must have touched the switch before she sits, as Hide presses the one she is standing
    // on. The press happens inside that call, so no step follows it.
    driver->step(3);
    EXPECT_FALSE(floor->IsPushed()) << "standing on it while running";
    girl->Hide();
    EXPECT_TRUE(floor->IsPushed());
}

TEST_F(Switches, ASwitchDrivesItsCartWhichItsTouchNoLongerStarts) {
    eng::SceneObject* sw = floorAt("SwitchCart", 3);
    driver->step(1);
    auto* cart = sw->find("Cart")->getComponent<MoveShelter>();
    EXPECT_TRUE(cart->isSwitchGimmick) << "marked when the layout is built";
    // The girl runs into the cart: it stays.
    sw->setPosition({-2, 0, 0});
    driver->step(3);
    EXPECT_FALSE(cart->isMove);
    sw->getComponent<ShelterSwitchFloor>()->Push();
    EXPECT_TRUE(cart->isMove);
    float x = cart->object().position().x;
    driver->step(30);
    // Thirty frames are half a second, hence half the speed as the distance.
    EXPECT_NEAR(cart->object().position().x - x, cart->speed * 0.5f, 0.05f);
}

TEST_F(Switches, RevivalHookPushesOnlyASwitchTheGirlHasPassed) {
    eng::SceneObject* ahead = floorAt("FallSwitch", 4);
    eng::SceneObject* behind = floorAt("FallSwitch", -4);
    driver->step(1);
    // Neither switch is touched: the hook decides by position alone, with the girl at 0 between
    // them.
    ahead->getComponent<SwitchFloor>()->Continue();
    behind->getComponent<SwitchFloor>()->Continue();
    EXPECT_FALSE(ahead->getComponent<SwitchFloor>()->IsPushed());
    EXPECT_TRUE(behind->getComponent<SwitchFloor>()->IsPushed());
}

}  // namespace
}  // namespace stage_test
