// The dog's wait, sleep and leave, and the play timer's marks.
#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "game/base/GameConfig.h"
#include "game/run/ClockMgr.h"
#include "game/run/Dog.h"
#include "tests/game/run/CharacterWorld.h"

namespace characters_test {
namespace {

// Follows a dog from its placement until its object is gone, and a play timer past its marks.
// showDog sets up a trigger, instantiates the template the configuration names and starts the dog
// with Show; the tests then compare the animator's state with the elapsed time. The fixture's ref
// tells whether the dog still exists, because it turns false once the object is destroyed.
class DogTest : public CharacterWorld {
protected:
    Dog* showDog(float wait, float sleep, bool reverse = false) {
        auto* t = world.createObject("DogTrigger").addComponent<DogActionTrigger>();
        // The times must be on the trigger before Show receives it.
        t->waitTime = wait;
        t->sleepTime = sleep;
        t->isReverse = reverse;
        const auto& cfg = GameConfig::Ins();
        eng::SceneObject* o = world.instantiate(reverse ? cfg.robotTemplate_Reverse : cfg.robotTemplate);
        EXPECT_NE(o, nullptr);
        if (!o) return nullptr;
        ref = o->ref();
        Dog* d = o->getComponent<Dog>();
        d->Show(*t);
        return d;
    }
    eng::Ref<eng::SceneObject> ref;
};

TEST_F(DogTest, WithoutSleepTheDogLeavesRightAfterItsWait) {
    Dog* dog = showDog(3, 0);
    ASSERT_NE(dog, nullptr);
    eng::Animator* a = dog->animator.get();
    driver.stepSeconds(2.9);
    EXPECT_TRUE(a->isInState("Awake"));
    EXPECT_FALSE(a->getBool("IsSleep"));
    driver.stepSeconds(0.2);
    EXPECT_TRUE(a->isInState("Leave"));
    driver.stepSeconds(0.7);  // the leave animation ends by removing it
    EXPECT_FALSE(ref);
}

TEST_F(DogTest, WithSleepTheDogDozesThenLeaves) {
    for (bool reverse : {false, true}) {
        SCOPED_TRACE(reverse);
        Dog* dog = showDog(1, 2, reverse);
        ASSERT_NE(dog, nullptr);
        eng::Animator* a = dog->animator.get();
        // The reversed template is mirrored by a negative x scale.
        EXPECT_EQ(dog->object().localScale().x < 0, reverse);
        driver.stepSeconds(1.1);
        EXPECT_TRUE(a->getBool("IsSleep"));
        EXPECT_TRUE(a->isInState("Sleep"));
        EXPECT_TRUE(dog->object().find("Pup/Head/Zzz")->activeSelf());
        // Wait and sleep end at 1 + 2 = 3 s; this check is at 2.9 s and the next at 3.1 s.
        driver.stepSeconds(1.8);
        EXPECT_TRUE(a->isInState("Sleep"));
        driver.stepSeconds(0.2);
        EXPECT_TRUE(a->isInState("Leave"));
        driver.stepSeconds(0.7);
        EXPECT_FALSE(ref);
    }
}

class ClockTest : public CharacterWorld {};

TEST_F(ClockTest, MarksArePassedInPhysicsTimeOnceStarted) {
    auto* clock = world.createObject("Clock").addComponent<ClockMgr>();
    driver.stepSeconds(2);
    // The two seconds before ClickGo do not count.
    EXPECT_EQ(clock->timer, 0.0f);
    clock->ClickGo();
    driver.stepSeconds(5.1);
    EXPECT_TRUE(clock->isSecond_5);
    EXPECT_FALSE(clock->isSecond_10);
    driver.stepSeconds(5.0);
    EXPECT_TRUE(clock->isSecond_10);
    EXPECT_FALSE(clock->isSecond_30);
    world.setTimeScale(0);  // no physics steps while frozen
    const float frozen = clock->timer;
    driver.stepSeconds(1);
    EXPECT_EQ(clock->timer, frozen);
    world.setTimeScale(1);
    driver.stepSeconds(20.1);
    EXPECT_TRUE(clock->isSecond_30);
    driver.stepSeconds(70);
    EXPECT_TRUE(clock->isSecond_100);
    // The running stretches add up: 5.1 + 5.0 + 20.1 + 70 = 100.2 s. The frozen second is left
    // out.
    EXPECT_NEAR(clock->timer, 100.2f, 0.1f);
}

}  // namespace
}  // namespace characters_test
