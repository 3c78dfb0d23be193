// The girl's side of the floors and the speed-up prop: which factor wins,
// when a dash may start, belts, slips and switches, with real floors, the
// real girl template and physics contacts.
#include <gtest/gtest.h>

#include "engine/particles/ParticleSystem.h"
#include "game/run/BeltConveyorFloor.h"
#include "game/run/DashFloor.h"
#include "game/run/GirlMono.h"
#include "game/run/ShelterSwitchFloor.h"
#include "game/run/SlipFloor.h"
#include "game/run/SpeedChangeFloor.h"
#include "tests/game/run/CharacterWorld.h"

namespace characters_test {
namespace {

// The girl built from her template meets floors made in code, so each test can set a floor's
// speed, factor or time before the first contact. Her state comes from the contacts found while
// the driver steps, from the dash and prop timers, and from direct calls such as Hide and Found.
// One speed factor is shared by speed floors, dashes and the prop, and much of the testing is
// about who may change it: a dash or a speed floor takes hold only while it is 1. Moving a floor
// to 20 is how she leaves it.
class GirlFloor : public CharacterWorld {
protected:
    void SetUp() override {
        CharacterWorld::SetUp();
        girl = makeGirl();
        driver.step();
    }
    // The extra frame lets the run begin before floors are laid or state is read.
    void run() {
        girl->BeginRun();
        driver.step();
    }
    Girl* girl = nullptr;
};

TEST_F(GirlFloor, ABeltCarriesHerEvenBeforeHerFirstRunAndLeavingStopsIt) {
    auto* belt = floor<BeltConveyorFloor>(0);
    // Set before any frame is stepped, so her first contact already finds this speed.
    belt->moveSpeed = 1.5f;
    driver.step(3);
    EXPECT_FALSE(girl->isBeganRun);
    EXPECT_FLOAT_EQ(girl->FloorMoveSpeed(), 1.5f);
    girl->Hide();  // sitting does not matter either
    driver.step(3);
    EXPECT_FLOAT_EQ(girl->FloorMoveSpeed(), 1.5f);
    moveTo(*belt, 20);
    driver.step(3);
    EXPECT_FLOAT_EQ(girl->FloorMoveSpeed(), 0.0f);
}

TEST_F(GirlFloor, OtherFloorsWaitForHerFirstRun) {
    floor<SpeedChangeFloor>(0);
    driver.step(3);
    EXPECT_FLOAT_EQ(girl->MoveSpeedMagnification(), 1.0f);
    // The floor has been under her all along and is not moved. That it takes hold now shows that a
    // lasting contact is looked at again, not just the moment of entering.
    run();
    driver.step(2);
    EXPECT_FLOAT_EQ(girl->MoveSpeedMagnification(), 0.5f);
    EXPECT_EQ(girl->GirlEffectState(), GirlEffectState::Slow);
    EXPECT_TRUE(girl->slowRunningEffect->object().activeSelf());
    EXPECT_FALSE(girl->defaultRunningEffect->object().activeSelf());
}

TEST_F(GirlFloor, ADashWaitsForAFactorOfOne) {
    struct Case {
        const char* what;
        bool speedFloor;
        bool prop;
    };
    // The factor before the dash pad arrives is 0.5, 2 or 1 in turn; only the last lets the dash
    // start.
    for (const Case& c : {Case{"speed floor", true, false}, Case{"prop", false, true}, Case{"plain", false, false}}) {
        SCOPED_TRACE(c.what);
        girl = makeGirl("Schoolgirl", {0, kFloorY});
        driver.step();
        run();
        SpeedChangeFloor* slow = c.speedFloor ? floor<SpeedChangeFloor>(0) : nullptr;
        if (c.prop) girl->ShowPropFast(2, 5);
        // The slow floor has to take hold before the pad is laid, or the dash would find a factor
        // of 1.
        driver.step(2);
        auto* dash = floor<DashFloor>(0, 0.5f);
        // Three differs from the prop's 2, so the factor tells which of them is in force.
        dash->dashSpeedMagnification = 3;
        driver.step(2);
        const bool plain = !c.speedFloor && !c.prop;
        EXPECT_EQ(girl->IsDash(), plain);
        EXPECT_FLOAT_EQ(girl->MoveSpeedMagnification(), plain ? 3.0f : c.prop ? 2.0f : 0.5f);
        // The girl and her floors go together, so that nothing from this round touches the girl of
        // the next.
        world.destroy(&girl->object());
        world.destroy(&dash->object());
        if (slow) world.destroy(&slow->object());
        driver.step(2);
    }
}

TEST_F(GirlFloor, LeavingASpeedFloorDuringADashResetsAtOnceAndTheDashEndResetsAgain) {
    run();
    auto* dash = floor<DashFloor>(0, 0.5f);
    dash->dashTime = 1;
    driver.step(2);
    ASSERT_TRUE(girl->IsDash());
    EXPECT_EQ(girl->GirlEffectState(), GirlEffectState::Fast);
    EXPECT_FLOAT_EQ(girl->animator->speed(), 2.0f);
    // The pad is gone before the slow floor comes, so from here the dash is kept up by its timer
    // alone.
    moveTo(*dash, 20);
    auto* slow = floor<SpeedChangeFloor>(0);
    driver.step(2);
    EXPECT_FLOAT_EQ(girl->MoveSpeedMagnification(), 2.0f);  // the slow floor waits for a factor of 1
    moveTo(*slow, 20);
    driver.step(2);
    EXPECT_FLOAT_EQ(girl->MoveSpeedMagnification(), 1.0f);  // left: 1 at once, though the dash runs on
    EXPECT_TRUE(girl->IsDash());
    // The effect follows both the dash and the factor: it was Fast while the dash doubled her
    // speed, and is Dash now that the factor is 1.
    EXPECT_EQ(girl->GirlEffectState(), GirlEffectState::Dash);
    // The frames already stepped count towards the dash time of 1 s, so this wait ends after it.
    driver.stepSeconds(1.0);
    EXPECT_FALSE(girl->IsDash());
    EXPECT_FLOAT_EQ(girl->MoveSpeedMagnification(), 1.0f);
    EXPECT_FLOAT_EQ(girl->animator->speed(), 1.0f);
    EXPECT_FALSE(girl->dashEffect->isEmitting());
}

TEST_F(GirlFloor, ASpeedFloorTakesEffectWhenTheDashEndsWhileSheIsStillOnIt) {
    run();
    auto* dash = floor<DashFloor>(0, 0.5f);
    driver.step(2);
    ASSERT_TRUE(girl->IsDash());
    moveTo(*dash, 20);
    // Unlike in the test before, this floor stays under her. It is held off while the factor is 2
    // and gets its turn once the dash end puts the factor back to 1.
    floor<SpeedChangeFloor>(0);
    driver.step(2);
    EXPECT_FLOAT_EQ(girl->MoveSpeedMagnification(), 2.0f);
    driver.stepSeconds(1.05);
    EXPECT_FALSE(girl->IsDash());
    EXPECT_FLOAT_EQ(girl->MoveSpeedMagnification(), 0.5f);
}

TEST_F(GirlFloor, SlipFloorSetsSlippingAndItsEffectWhileSheIsOnIt) {
    run();
    auto* slip = floor<SlipFloor>(0);
    driver.step(2);
    EXPECT_TRUE(girl->IsSlipping());
    EXPECT_EQ(girl->GirlEffectState(), GirlEffectState::Slip);
    // The effects are exchanged, not added: the default one goes off while the slip one is on, and
    // comes back when she leaves.
    EXPECT_TRUE(girl->slipRunningEffect->object().activeSelf());
    EXPECT_FALSE(girl->defaultRunningEffect->object().activeSelf());
    moveTo(*slip, 20);
    driver.step(2);
    EXPECT_FALSE(girl->IsSlipping());
    EXPECT_TRUE(girl->defaultRunningEffect->object().activeSelf());
    EXPECT_FALSE(girl->slipRunningEffect->object().activeSelf());
}

TEST_F(GirlFloor, SittingOnASwitchPressesItOnceAndRunningOverItDoesNot) {
    run();
    auto* sw = floor<ShelterSwitchFloor>(0);
    auto heard = stepHearing(20);
    EXPECT_FALSE(sw->IsPushed());
    EXPECT_EQ(std::count(heard.begin(), heard.end(), "se_switch"), 0);
    girl->Hide();
    // Taken without a step in between: sitting down presses the switch and plays its sound within
    // the call.
    heard = newSounds();
    EXPECT_TRUE(sw->IsPushed());
    // She gets up and sits again on the same switch, and the sounds are added to the earlier ones,
    // so a second press would bring the count to 2.
    girl->BeginRun();
    driver.step(3);
    girl->Hide();
    for (auto& n : stepHearing(5)) heard.push_back(n);
    EXPECT_EQ(std::count(heard.begin(), heard.end(), "se_switch"), 1);
    // She is still on the switch, yet holds no reference to it once it is pressed.
    EXPECT_FALSE(girl->switchFloor);
}

TEST_F(GirlFloor, SittingAfterLeavingASwitchPressesNothing) {
    run();
    auto* sw = floor<ShelterSwitchFloor>(0);
    driver.step(2);
    moveTo(*sw, 20);
    driver.step(2);
    // The switch she touched earlier must be forgotten on leaving, or sitting down here would
    // press it from afar.
    girl->Hide();
    EXPECT_FALSE(sw->IsPushed());
}

TEST_F(GirlFloor, ThePropLastsItsDurationAndMakesHerInvincible) {
    // The same girl goes through all three durations, so a round that failed to reset her would
    // spoil the next.
    for (float d : {4.0f, 5.0f, 6.0f}) {
        SCOPED_TRACE(d);
        run();
        girl->ShowPropFast(2, d);
        EXPECT_TRUE(girl->isInvincible);
        EXPECT_TRUE(girl->IsPropFast());
        EXPECT_EQ(girl->GirlEffectState(), GirlEffectState::Fast);
        EXPECT_FLOAT_EQ(girl->MoveSpeedMagnification(), 2.0f);
        EXPECT_FLOAT_EQ(girl->animator->speed(), 2.0f);
        // Both the running and the sitting look get the shield at once, whichever pose she is in.
        EXPECT_TRUE(girl->girlMono->invinciable_Run->object().activeSelf());
        EXPECT_TRUE(girl->girlMono->invinciable_Sit->object().activeSelf());
        EXPECT_TRUE(girl->dashEffect->isEmitting());
        // The two waits bracket the end: for 4 s she is checked at 3.9 s, still invincible, and at
        // 4.05 s, back to normal.
        driver.stepSeconds(d - 0.1);
        EXPECT_TRUE(girl->isInvincible);
        driver.stepSeconds(0.15);
        EXPECT_FALSE(girl->isInvincible);
        EXPECT_FALSE(girl->IsPropFast());
        EXPECT_FLOAT_EQ(girl->MoveSpeedMagnification(), 1.0f);
        EXPECT_FLOAT_EQ(girl->animator->speed(), 1.0f);
        EXPECT_FALSE(girl->girlMono->invinciable_Run->object().activeSelf());
        EXPECT_FALSE(girl->girlMono->invinciable_Sit->object().activeSelf());
        EXPECT_FALSE(girl->dashEffect->isEmitting());
    }
}

TEST_F(GirlFloor, BeingFoundEndsEveryFloorEffectButNotInvincibility) {
    run();
    floor<BeltConveyorFloor>(0);
    auto* dash = floor<DashFloor>(0, 0.5f);
    driver.step(2);
    ASSERT_TRUE(girl->IsDash());
    // The prop starts on top of a running dash, so one call to Found has both to end. Its 5 s are
    // far from over at the checks below, where invincibility still holds.
    girl->ShowPropFast(2, 5);
    girl->Found();
    EXPECT_FALSE(girl->IsDash());
    EXPECT_FALSE(girl->IsPropFast());
    EXPECT_FLOAT_EQ(girl->FloorMoveSpeed(), 0.0f);
    EXPECT_FLOAT_EQ(girl->MoveSpeedMagnification(), 1.0f);
    EXPECT_TRUE(girl->isInvincible);
    // Contacts are ignored while found: the belt and the dash floor do nothing.
    moveTo(*dash, 0.1f);
    driver.step(5);
    EXPECT_FLOAT_EQ(girl->FloorMoveSpeed(), 0.0f);
    EXPECT_FALSE(girl->IsDash());
    EXPECT_EQ(girl->GirlEffectState(), GirlEffectState::None);
}

}  // namespace
}  // namespace characters_test
