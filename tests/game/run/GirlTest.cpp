// The girl: footsteps from her running animation, pick-ups, what she hands
// to the run, her poses' collider, and her look.
#include <gtest/gtest.h>

#include "engine/physics/BoxCollider2D.h"
#include "game/data/DataMgr.h"
#include "game/data/GameData.h"
#include "game/run/Coin.h"
#include "game/run/DefaultShowTrigger.h"
#include "game/run/GameLayers.h"
#include "game/run/GirlMono.h"
#include "game/run/MoveCoin.h"
#include "game/run/SlipFloor.h"
#include "game/run/SpeedChangeFloor.h"
#include "tests/game/run/CharacterWorld.h"

namespace characters_test {
namespace {

// These tests follow the girl from her template through a run: the sounds she makes, the things
// she picks up, her poses and her avatar. The fixture supplies the surroundings and records what
// she hands over, such as presents, coins and calls for the animals, so the tests compare those
// records before and after stepping. Sounds are read as those heard since the last reading, which
// is why some tests read them once and drop the result before the action they check. Pick-ups and
// triggers need her first run and a physics contact, while poses, looks and revival hooks are
// called directly.
class GirlTest : public CharacterWorld {
protected:
    void SetUp() override {
        CharacterWorld::SetUp();
        girl = makeGirl();
        driver.step();
    }
    void run() {
        girl->BeginRun();
        driver.step();
    }
    std::vector<std::string> footsteps(int frames) {
        std::vector<std::string> out;
        // A match at position 0 means the name begins that way: step_honey_a and slipa are kept,
        // getCoin and se_kiran are not.
        for (auto& n : stepHearing(frames))
            if (n.rfind("step", 0) == 0 || n.rfind("slip", 0) == 0) out.push_back(n);
        return out;
    }
    Girl* girl = nullptr;
};

TEST_F(GirlTest, FootstepsAlternateFromTheRunAndStartWithAAfterEachSit) {
    run();
    auto steps = footsteps(60);  // two footsteps per half-second cycle
    // One second holds two cycles and so about four footsteps; asking for three leaves room for
    // where in the cycle the run begins.
    ASSERT_GE(steps.size(), 3u);
    for (size_t i = 0; i < steps.size(); ++i) EXPECT_EQ(steps[i], i % 2 ? "step_b" : "step_a") << i;
    // The second round shows that sitting starts the order over each time, not just the first.
    for (int round = 0; round < 2; ++round) {
        girl->Hide();
        EXPECT_TRUE(footsteps(40).empty());  // no footsteps while sitting
        girl->BeginRun();
        // Twenty frames are a third of a second, enough for a footstep when two fall in every half
        // second.
        steps = footsteps(20);
        ASSERT_FALSE(steps.empty());
        EXPECT_EQ(steps.front(), "step_a");
    }
}

TEST_F(GirlTest, FootstepNamesFollowTheFloor) {
    struct Case {
        const char* floor;
        const char* a;
        const char* b;
    };
    for (const Case& c : {Case{"none", "step_a", "step_b"}, Case{"slow", "step_honey_a", "step_honey_b"},
                          Case{"slip", "slipa", "slipb"}}) {
        SCOPED_TRACE(c.floor);
        // Sitting and running again gives each floor a fresh start.
        girl->Hide();
        run();
        eng::Component* f = nullptr;
        if (std::string(c.floor) == "slow") f = floor<SpeedChangeFloor>(0);
        if (std::string(c.floor) == "slip") f = floor<SlipFloor>(0);
        driver.step(2);
        // The animation may have played a footstep during the two frames above, so the turn is set
        // by hand: true means the next one is the a sound, and each call passes the turn on.
        girl->runSEBlinker = true;
        girl->PlayRunSE();
        EXPECT_EQ(lastSound(), c.a);
        girl->PlayRunSE();
        EXPECT_EQ(lastSound(), c.b);
        // The floor must be gone, and its contact with it, before the next case, or its footstep
        // names would carry over.
        if (f) world.destroy(&f->object());
        driver.step(2);
    }
}

TEST_F(GirlTest, SittingShrinksTheBoxTheLightSees) {
    auto* box = girl->bodyCollider.get();
    ASSERT_NE(box, nullptr);
    // Noted before she sits, because the box changes within Hide and BeginRun and must come back
    // to exactly this height.
    const float standing = box->size().y;
    run();
    girl->Hide();
    EXPECT_LT(box->size().y, 1.1f);
    EXPECT_GT(standing, 1.4f);
    girl->BeginRun();
    EXPECT_FLOAT_EQ(box->size().y, standing);
}

TEST_F(GirlTest, ACoinPaysFiveAfterAMomentEvenIfSheIsFoundMeanwhile) {
    // The counter is brought into line with the saved record first, so both can be expected to end
    // at the same amount.
    coins->ChangeCoin(DataMgr::Data().coin);
    const int32_t before = coins->OwnCoin();
    run();
    eng::SceneObject* coin = world.instantiate("Templates/Coin");
    ASSERT_NE(coin, nullptr);
    coin->setPosition({0.05f, kFloorY + 0.8f, 0});
    // The reference turns empty once the coin is destroyed, so it can be asked after the coin is
    // gone, which the plain pointer could not.
    eng::Ref<eng::SceneObject> ref = coin->ref();
    std::vector<std::string> heard;
    ASSERT_TRUE(driver.stepUntil(
        [&] {
            // Reading the sounds uses them up, so they are gathered on every check; otherwise the
            // pick-up sound could be lost before the loop ends.
            for (auto& n : newSounds()) heard.push_back(n);
            return !ref;
        },
        10));
    EXPECT_NE(std::find(heard.begin(), heard.end(), "getCoin"), heard.end());
    EXPECT_EQ(coins->OwnCoin(), before);  // not yet
    // She is found between the pick-up and the payment. The coin is already gone, so the five must
    // still arrive, in the counter and in the record alike.
    girl->Found();
    driver.stepSeconds(0.35);
    EXPECT_EQ(coins->OwnCoin(), before + 5);
    EXPECT_EQ(DataMgr::Data().coin, before + 5);
    driver.stepSeconds(1);
    EXPECT_EQ(coins->OwnCoin(), before + 5);  // picked up once
}

TEST_F(GirlTest, NoPickUpsBeforeTheFirstRun) {
    eng::SceneObject* coin = world.instantiate("Templates/Coin");
    coin->setPosition({0.05f, kFloorY + 0.8f, 0});
    trigger<DefaultShowTrigger>(0);
    driver.step(5);
    // Both the coin and the trigger lie where she stands, so it is the missing run, not distance,
    // that keeps them untouched.
    EXPECT_FALSE(coin->isDestroying());
    EXPECT_EQ(stub->begins, 0);
}

TEST_F(GirlTest, ThePresentIsHandedOverAtItsPositionAndGoes) {
    run();
    eng::SceneObject* gift = world.instantiate("Templates/Gift");
    ASSERT_NE(gift, nullptr);
    gift->setPosition({0.1f, kFloorY, 0});
    driver.step(3);
    ASSERT_EQ(presents.size(), 1u);
    EXPECT_NEAR(presents[0].x, 0.1f, 1e-4f);
    EXPECT_NEAR(presents[0].y, kFloorY, 1e-4f);
    // More frames after the hand-over show that the present is not given a second time.
    driver.step(3);
    EXPECT_EQ(presents.size(), 1u);
    EXPECT_FALSE(world.findObject("Present"));
}

TEST_F(GirlTest, TriggersGoToTheAnimalManagerOnEveryStepUnlessFound) {
    run();
    trigger<DefaultShowTrigger>(0);
    auto* cancel = trigger<CatCancelTrigger>(0);
    auto* dog = trigger<DogActionTrigger>(0);
    driver.step(6);
    // Each step while she overlaps them (the cat decides what to do with repeats).
    EXPECT_GE(stub->begins, 2);
    EXPECT_GE(stub->cancels, 2);
    EXPECT_GE(stub->dogs, 2);
    EXPECT_TRUE(dog->IdUsed());
    (void)cancel;
    const int begins = stub->begins;
    girl->Found();
    // The triggers still overlap her, so an unchanged count can only come from her being found.
    driver.step(6);
    EXPECT_EQ(stub->begins, begins);
}

TEST_F(GirlTest, AMovingCoinRestsAtItsHeightAndStartsItsCycleFromTheBottom) {
    eng::SceneObject* o = world.instantiate("Templates/MoveCoin");
    ASSERT_NE(o, nullptr);
    o->setPosition({6, kFloorY + 0.5f, 0});
    auto* mc = o->getComponent<MoveCoin>();
    eng::SceneObject* part = mc->coinTransform.get();
    ASSERT_NE(part, nullptr);
    // The rest height is the bottom of the cycle, not its middle, so the coin never needs to dip
    // below it.
    const float rest = mc->defaultPositionY;
    EXPECT_FLOAT_EQ(part->localPosition().y, rest);
    EXPECT_FLOAT_EQ(mc->angle, 0.5f);
    driver.step(10);
    EXPECT_FLOAT_EQ(part->localPosition().y, rest);  // not moving until she touches its area
    run();
    moveTo(*mc, 0.9f);  // its area reaches back over the girl
    ASSERT_TRUE(driver.stepUntil([&] { return mc->isMove; }, 10));
    // Once started, the motion goes on without contact. The checks read the part's local height,
    // so shifting the whole object does not disturb them.
    moveTo(*mc, 6);
    driver.step();
    const float first = part->localPosition().y;
    EXPECT_NEAR(first, rest, 0.01f);  // from the bottom
    driver.stepSeconds(1.25);         // a quarter of the 5 s cycle: halfway up
    EXPECT_NEAR(part->localPosition().y, rest + mc->radius, 0.05f);
    driver.stepSeconds(1.25);
    // Half the cycle has passed, so the coin is at the top: one radius up to the middle and one
    // more from there.
    EXPECT_NEAR(part->localPosition().y, rest + 2 * mc->radius, 0.05f);
}

TEST_F(GirlTest, ACoinPassedBeforeARevivalGoesOnItsHook) {
    eng::SceneObject* ahead = world.instantiate("Templates/Coin");
    ahead->setPosition({4, 0, 0});
    eng::SceneObject* behind = world.instantiate("Templates/Coin");
    behind->setPosition({-1, 0, 0});
    ahead->getComponent<Coin>()->Continue();
    behind->getComponent<Coin>()->Continue();
    // No frame is stepped: the hook itself marks the coin behind her for removal and leaves the
    // one ahead for her to collect.
    EXPECT_FALSE(ahead->isDestroying());
    EXPECT_TRUE(behind->isDestroying());
}

TEST_F(GirlTest, ChangingTheLookReplacesTheAvatarAndPlaysTheChange) {
    run();
    eng::SceneObject* pivot = girl->avatarPivot.get();
    // The old avatar is kept to check that the change marks it at once. It is removed only during
    // the next frame, so the pointer must not be used after that step.
    eng::SceneObject* first = pivot->child(0);
    newSounds();
    girl->ChangeAvatar(*row("Witch"), true);
    auto heard = newSounds();
    EXPECT_NE(std::find(heard.begin(), heard.end(), "se_kiran"), heard.end());
    EXPECT_TRUE(first->isDestroying());
    driver.step();
    ASSERT_EQ(pivot->childCount(), 1u);
    EXPECT_EQ(pivot->child(0)->name(), "Girl_Witch");
    // The girl's own references have to move to the new avatar as well, or she would go on driving
    // one that no longer exists.
    EXPECT_EQ(girl->animator->object().name(), "Girl_Witch");
    EXPECT_EQ(girl->girlMono->object().name(), "Girl_Witch");
    EXPECT_TRUE(world.findObject("AvatarChange"));  // the won-skin burst
    // The new avatar starts over: it stands until told to run.
    EXPECT_TRUE(girl->animator->isInState("Change") || girl->animator->isInState("Idle"));
    // The record's outfit is the default one.
    girl->ChangeAvatar();
    driver.step();
    EXPECT_EQ(pivot->child(0)->name(), "Girl_" + DataMgr::Data().GetDataGirl()->name);
}

TEST_F(GirlTest, FoundGoalAndContinueDriveTheAvatar) {
    run();
    newSounds();
    girl->Found();
    EXPECT_TRUE(girl->isFound);
    EXPECT_FALSE(girl->IsRunning());
    auto heard = newSounds();
    EXPECT_NE(std::find(heard.begin(), heard.end(), "found"), heard.end());
    driver.step();
    EXPECT_TRUE(girl->animator->isInState("Found"));
    // The end of the found animation says "failed".
    heard = stepHearing(80);
    EXPECT_NE(std::find(heard.begin(), heard.end(), "failed"), heard.end());
    // Continue clears the found state but does not set her running: she ends up sitting, and a new
    // BeginRun is needed before she can reach the goal.
    girl->Continue();
    EXPECT_FALSE(girl->isFound);
    driver.stepSeconds(1);
    EXPECT_TRUE(girl->animator->isInState("Sit"));
    run();
    girl->Goal();
    driver.step();
    EXPECT_TRUE(girl->animator->isInState("Goal"));
    EXPECT_FALSE(girl->IsRunning());
}

}  // namespace
}  // namespace characters_test
