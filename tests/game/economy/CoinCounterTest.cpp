/*
 * Checks the path of a coin amount from CoinManager through CoinBar to the number on screen. The
 * manager's own amount, the saved record and the displayed value are separate, so the tests set
 * and compare them one by one. Tweens advance only when the driver steps, at 60 frames a second,
 * which lets a test look at a count before, during and after its run.
 */
#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "game/base/SceneMgr.h"
#include "game/data/PrefsMgr.h"
#include "game/economy/BtnCoin.h"
#include "tests/game/economy/CoinTestWorld.h"

namespace {

using CoinCounterTest = CoinTestWorld;

TEST_F(CoinCounterTest, ChangeCoinShowsAtOnce) {
    MakeCounter();
    coins->ChangeCoin(1234);
    EXPECT_EQ(coins->OwnCoin(), 1234);
    EXPECT_EQ(text->value, 1234);
    EXPECT_EQ(text->text(), "1234");
}

TEST_F(CoinCounterTest, AddCoinCountsUpOverTheDurationAndMovesTheRecord) {
    MakeCounter();
    // The record and the counter are set separately. AddCoin raises both, so each must start at
    // 100 for the two checks of 160 to agree.
    DataMgr::Data().coin = 100;
    coins->ChangeCoin(100);
    coins->AddCoin(60);
    EXPECT_EQ(coins->OwnCoin(), 160);
    EXPECT_EQ(DataMgr::Data().coin, 160);
    EXPECT_EQ(text->text(), "100") << "the count starts where the number stands";
    driver->step(15);  // about half of 0.5 s
    EXPECT_GT(text->value, 100);
    EXPECT_LT(text->value, 160);
    driver->step(30);
    EXPECT_EQ(text->value, 160);
    EXPECT_EQ(text->text(), "160");
    EXPECT_FALSE(text->IsCounting());
}

TEST_F(CoinCounterTest, RunCoinsShowAtOnceAndRewardsAreSaved) {
    MakeCounter();
    coins->AddCoinInGame();
    EXPECT_EQ(DataMgr::Data().coin, 5);
    EXPECT_EQ(text->text(), "5");
    coins->AddCoin_Reawrd(20);
    // Dropping the record held in memory forces the next Data() call to load it again, so 25 (5 +
    // 20) can only come from what was saved.
    DataMgr::UnloadForTests();
    eng::PrefStore::reloadForTests();
    EXPECT_EQ(DataMgr::Data().coin, 25) << "the reward was saved, the run coins with it";
}

TEST_F(CoinCounterTest, SubCoinLeavesTheRecordAndCountsDownOnlyWhenVisible) {
    MakeCounter();
    DataMgr::Data().coin = 500;
    coins->ChangeCoin(500);
    coins->SubCoin(300);
    EXPECT_EQ(coins->OwnCoin(), 200);
    EXPECT_EQ(DataMgr::Data().coin, 500) << "the caller lowers the record itself";
    driver->step(10);
    EXPECT_GT(text->value, 200);
    EXPECT_LT(text->value, 500);
    driver->step(40);
    EXPECT_EQ(text->text(), "200");

    // Hiding the bar hides its child text too. No frame is stepped before the check, so 200 - 50 =
    // 150 must appear within the call.
    bar->object().setActive(false);
    coins->SubCoin(50);
    EXPECT_EQ(text->text(), "150") << "a hidden counter shows the amount at once";
}

TEST_F(CoinCounterTest, ANewCountStartsWhereTheCancelledOneStopped) {
    MakeCounter();
    text->ChangeValue("{0}", 0);
    text->CountUpAnimation("{0}", 1000, 1.0f);
    driver->step(30);
    const int reached = text->value;
    ASSERT_GT(reached, 0);
    ASSERT_LT(reached, 1000);
    text->CountUpAnimation("{0}", 0, 1.0f);
    driver->step(1);
    // One frame may move the number by less than a whole coin, so equality is allowed; a restart
    // from 1000 would fail here.
    EXPECT_LE(text->value, reached);
    EXPECT_GT(text->value, 0);
    driver->step(70);
    EXPECT_EQ(text->value, 0);
}

TEST_F(CoinCounterTest, AHiddenTextShowsTheEndValueButKeepsItsNumber) {
    MakeCounter();
    text->ChangeValue("x{0}", 7);
    text->object().setActive(false);
    text->CountUpAnimation("x{0}", 70, 0.5f);
    EXPECT_EQ(text->text(), "x70");
    EXPECT_EQ(text->value, 7);
}

TEST_F(CoinCounterTest, TheCounterOpensTheShopOnlyAfterTheFirstLevelRun) {
    // The flag is static and outlives this test's world, so it is off only while the SceneMgr is
    // created and then goes back to true for later tests.
    SceneMgr::loadHomeOnCreate = false;
    auto* scenes = world->createObject("SceneMgr").addComponent<SceneMgr>();
    SceneMgr::loadHomeOnCreate = true;
    eng::SceneObject& o = world->createObject("CoinBar");
    auto* button = o.addComponent<eng::Button>();
    o.addComponent<BtnCoin>();
    button->click();
    EXPECT_TRUE(scenes->loadedSceneList.empty());
    PrefsMgr::SetHad_PassedLevel(true);
    button->click();
    ASSERT_EQ(scenes->loadedSceneList.size(), 1u);
    EXPECT_EQ(scenes->loadedSceneList[0].second, GameScenes::MenuShop);
}

}  // namespace
