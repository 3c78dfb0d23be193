/*
 * Checks how GameMgr switches to the activity menu and to Home, and how it swaps worn skins at
 * random. The tests run on a bare World with nothing but a SceneMgr in it, and read its
 * loadedSceneList to see which scenes were asked for. Player data and GameMgr's state are static,
 * so SetUp resets both before each test.
 */
#include <gtest/gtest.h>

#include "engine/time/HeadlessDriver.h"
#include "game/base/SceneMgr.h"
#include "game/data/ActivityData.h"
#include "game/data/DataMgr.h"
#include "game/data/GameData.h"
#include "game/data/SkinData.h"
#include "game/data/SkinSheetMgr.h"
#include "game/ui/GameMgr.h"

namespace {

class GameMgrTest : public ::testing::Test {
protected:
    void SetUp() override {
        DataMgr::UnloadForTests();
        GameMgr::ResetState();
        // Must come before the SceneMgr is created, or it would load Home by itself and add to the
        // list the tests count.
        SceneMgr::loadHomeOnCreate = false;
        mgr = world.createObject("SceneMgr").addComponent<SceneMgr>();
    }
    void TearDown() override { SceneMgr::loadHomeOnCreate = true; }
    // Declared before the driver, which is built on it and is destroyed first.
    eng::World world;
    eng::HeadlessDriver driver{world};
    SceneMgr* mgr = nullptr;
};

TEST_F(GameMgrTest, TwoActivityTransitionsLoadTheMenuOnce) {
    ActivityData a;
    a.id = 7;
    GameMgr::TransitionActivity(a);
    // The second call must be ignored while the first switch is under way; GameMgr remembers that
    // until ResetState.
    GameMgr::TransitionActivity(a);
    EXPECT_EQ(mgr->loadedSceneList.size(), 1u);
    GameMgr::ResetState();
    GameMgr::TransitionActivity(a);
    EXPECT_EQ(mgr->loadedSceneList.size(), 1u);  // the new switch replaced the first entry
    EXPECT_TRUE(GameMgr::transtoCampaign);
}

TEST_F(GameMgrTest, RandomChangeWithNothingElseOwnedKeepsTheWornSkins) {
    GameData& r = DataMgr::Data();
    r.isRandomAvatar = r.isRandomCat = r.isRandomCatHeadgear = r.isRandomCatFaceItem = true;
    // The player owns exactly the four skins being worn, so with all flags on there is still
    // nothing to change to, and the pick must leave the ids as they are.
    r.avatarIdList = {r.girlSkinId, r.catId, r.catHeadgearId, r.catFaceItemId};
    const GameData before = r;
    GameMgr::GoToHome(false);
    EXPECT_EQ(r.girlSkinId, before.girlSkinId);
    EXPECT_EQ(r.catId, before.catId);
    EXPECT_EQ(r.catHeadgearId, before.catHeadgearId);
    EXPECT_EQ(r.catFaceItemId, before.catFaceItemId);
    ASSERT_EQ(mgr->loadedSceneList.size(), 1u);
    EXPECT_EQ(mgr->loadedSceneList[0].second, GameScenes::Home);
}

TEST_F(GameMgrTest, RandomChangeWearsAnotherOwnedSkinOnlyWhereTheFlagIsSet) {
    GameData& r = DataMgr::Data();
    std::shared_ptr<const SkinData> otherGirl, otherCat;
    // Takes the first girl and the first cat in the sheet that are not being worn.
    for (const auto& row : SkinSheetMgr::DataS()) {
        if (!otherGirl && row->Category() == SkinType::Girl && row->id != r.girlSkinId) otherGirl = row;
        if (!otherCat && row->Category() == SkinType::Cat && row->id != r.catId) otherCat = row;
    }
    ASSERT_TRUE(otherGirl && otherCat);
    r.AddAvatar(*otherGirl);
    r.AddAvatar(*otherCat);
    r.isRandomAvatar = true;
    // Another cat is owned too, so it is the flag alone that keeps the cat unchanged.
    r.isRandomCat = false;
    const int cat = r.catId;
    GameMgr::ChangeRandomAvatar();
    EXPECT_EQ(r.girlSkinId, otherGirl->id);
    EXPECT_EQ(r.catId, cat);
}

}  // namespace
