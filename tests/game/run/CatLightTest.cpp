// The cat's event light, the girl and the stage together: what she is told
// and when the run could find her, with real lights, colliders and contacts.
#include <gtest/gtest.h>

#include <cmath>

#include "game/light/Light2DBase.h"
#include "game/run/DefaultShowTrigger.h"
#include "game/run/GameLayers.h"
#include "game/run/RunLayout.h"
#include "game/run/Shelter.h"
#include "tests/game/run/CharacterWorld.h"

namespace characters_test {
namespace {

class CatLight : public CharacterWorld {
protected:
    void SetUp() override {
        CharacterWorld::SetUp();
        girl = makeGirl("Schoolgirl", {0, RunLayout::FloorY});
        cat = makeCat();
        driver.step();
        girl->BeginRun();
        driver.step();
    }
    // What the run controller tests each frame.
    bool foundNow() const { return cat->IsSearching() && girl->IsBeFounding() && !girl->isInvincible; }
    void firstHide() {
        cat->FirstHide({}, {});
        driver.stepSeconds(0.55);
    }
    void searching() {
        firstHide();
        cat->BeginAction(*world.createObject("T").addComponent<DefaultShowTrigger>());
        ASSERT_TRUE(driver.stepUntil([&] { return cat->IsSearching(); }, 400));
        driver.step(2);
    }
    Shelter* shelterOver(float x, eng::Vec2 size) {
        auto& o = world.createObject("Shelter");
        o.setLayer(GameLayers::Shelter);
        o.setPosition({x, RunLayout::FloorY, 0});
        auto* box = o.addComponent<eng::BoxCollider2D>();
        box->setSize(size);
        box->setOffset({0, size.y / 2});
        return o.addComponent<Shelter>();
    }
    Girl* girl = nullptr;
    Cat* cat = nullptr;
};

TEST_F(CatLight, ATriggerTouchedDuringTheFirstHideWaitsForItsEnd) {
    trigger<DefaultShowTrigger>(0.2f, 3.0f);  // she is inside its area from the start
    auto* t = world.findObject(typeid(DefaultShowTrigger).name())->getComponent<DefaultShowTrigger>();
    cat->FirstHide({}, {});
    for (int i = 0; i < 26; ++i) {  // the first 0.43 s
        driver.step();
        ASSERT_EQ(cat->catState, CatState::Hide) << i;
        ASSERT_FALSE(t->IdUsed());
    }
    EXPECT_GT(stub->begins, 10);  // offered on every physics step meanwhile
    ASSERT_TRUE(driver.stepUntil([&] { return cat->catState == CatState::Appear; }, 10));
    EXPECT_TRUE(t->IdUsed());
    EXPECT_FALSE(cat->isFirstHide);
}

TEST_F(CatLight, NoFindDuringTheWarmUpAndAFindTheMomentTheSearchBegins) {
    firstHide();
    cat->BeginAction(*world.createObject("T").addComponent<DefaultShowTrigger>());
    bool litDuringWarmUp = false;
    while (!cat->IsSearching()) {
        ASSERT_FALSE(foundNow());
        driver.step();
        litDuringWarmUp |= girl->IsBeFounding() && cat->searchObject->activeSelf();
        ASSERT_LT(world.time().frameCount, 600);
    }
    EXPECT_TRUE(litDuringWarmUp);  // in the light all along, but not searched for
    EXPECT_TRUE(foundNow());
    girl->isInvincible = true;  // the prop
    EXPECT_FALSE(foundNow());
}

TEST_F(CatLight, TheSideBlockersBoundTheBeamAndTurnWithIt) {
    searching();
    ASSERT_TRUE(girl->IsBeFounding());
    // 3 units ahead she is outside the straight-down beam...
    girl->object().setPosition({3.0f, RunLayout::FloorY, 0});
    driver.step(2);
    EXPECT_FALSE(girl->IsBeFounding());
    // ...and inside it once it turns her way (negative angles look towards +x)...
    cat->FindAngle(-22);
    driver.step(2);
    EXPECT_TRUE(girl->IsBeFounding());
    // ...but not when it turns away.
    cat->FindAngle(22);
    driver.step(2);
    EXPECT_FALSE(girl->IsBeFounding());
}

TEST_F(CatLight, AShelterHidesHerSittingButNotStanding) {
    shelterOver(0.2f, {2.0f, 1.25f});
    searching();
    EXPECT_TRUE(girl->IsBeFounding());  // her head is above it
    girl->Hide();
    driver.step(2);
    EXPECT_FALSE(girl->IsBeFounding());
    EXPECT_FALSE(foundNow());
    girl->BeginRun();
    driver.step(2);
    EXPECT_TRUE(foundNow());
}

TEST_F(CatLight, SittingInTheOpenDoesNotHide) {
    searching();
    girl->Hide();
    driver.step(2);
    EXPECT_TRUE(foundNow());
}

TEST_F(CatLight, TheLightStopsAtTheFloorLine) {
    searching();
    auto& light = *cat->eventLight2DBase;
    const auto& results = light.updater().results();
    ASSERT_GT(results.length(), 10);
    float lowest = 1e9f;
    for (int i = 0; i < results.length(); ++i)
        lowest = std::min(lowest, light.transform().transformPoint(results[i].localPosition).y);
    EXPECT_GT(lowest, RunLayout::FloorY - 0.01f);
    // The visible beam is cut the same way, but its picture does not see the girl.
    EXPECT_TRUE(cat->light2DBase->isActiveAndEnabled());
    EXPECT_FALSE(cat->light2DBase->sendEventMessage);
    EXPECT_FALSE(eng::inLayerMask(GameLayers::Girl, cat->light2DBase->layerMask()));
    EXPECT_EQ(cat->eventLight2DBase->layerMask(), GameLayers::EventLightMask);
    EXPECT_EQ(cat->light2DBase->layerMask(), GameLayers::VisibleLightMask);
}

TEST_F(CatLight, BothLightsShineFromTheSamePoint) {
    const eng::Vec3 a = cat->light2DBase->transform().position();
    const eng::Vec3 b = cat->eventLight2DBase->transform().position();
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(cat->defaultLightMaskAngle, 18.0f, 1e-3f);
}

}  // namespace
}  // namespace characters_test
