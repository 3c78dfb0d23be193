// The whole level-mode loop with the real scenes and dialogs, driven by
// pointer taps like a player's: from the home screen into a level and back,
// once through the goal and its rewards and once through a find and the
// revival. The test's own levels keep the runs short and their timing exact.
#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/data/PrefsMgr.h"
#include "game/data/SkinSheetMgr.h"
#include "game/economy/CoinManager.h"
#include "game/economy/PanelBox.h"
#include "game/economy/PanelReward.h"
#include "game/economy/PopupRevival.h"
#include "game/home/MenuHome.h"
#include "game/run/MenuGaming_Level.h"
#include "game/ui/DialogScene.h"
#include "tests/game/e2e/ScreenCheck.h"
#include "tests/game/run/LevelRunFixture.h"

namespace run_test {
namespace {

class EndToEnd : public LevelRunFixture {
protected:
    // Taps the middle of a UI element, as a finger would.
    void tap(eng::SceneObject& target) {
        auto* rt = eng::RectTransform::of(target);
        auto* canvas = eng::Canvas::of(target);
        ASSERT_TRUE(rt && canvas) << target.name();
        auto c = rt->worldCorners();
        eng::Vec2 mid{(c[0].x + c[2].x) * 0.5f, (c[0].y + c[2].y) * 0.5f};
        input().tap(canvas->worldToView(mid));
        step(3);
    }
    // Reloads the record from storage: what was saved.
    GameData saved() {
        GameData now = DataMgr::Data();
        DataMgr::UnloadForTests();
        GameData stored = DataMgr::Data();
        DataMgr::Data() = now;
        return stored;
    }
    template <class T>
    T* waitFor(int frames = 600) {
        T* found = nullptr;
        stepUntil([&] { return (found = world->findFirst<T>()) != nullptr; }, frames);
        return found;
    }
    void startFromHome(int stage, const std::string& level) {
        write(Stage::TemplatePath(stage) + ".json", level);
        DataMgr::Data().stage = stage;
        DataMgr::SaveAll();
        launch();
        auto* menu = world->findFirst<MenuHome>();
        ASSERT_TRUE(menu && menu->btnStart_Level);
        const int clicks = PrefsMgr::CountClickGo();
        tap(menu->btnStart_Level->object());
        ASSERT_TRUE(stepUntil([&] { return activeScene() == "Gaming_Level"; }, 60)) << errorText();
        EXPECT_EQ(PrefsMgr::CountClickGo(), clicks + 1);
        ASSERT_TRUE(game());
    }
};

TEST_F(EndToEnd, HomeToGoalToRewardPanelToLevelSkinBoxToHome) {
    // Stage 3 awards a level skin.
    std::shared_ptr<const SkinData> skin;
    for (const auto& row : SkinSheetMgr::GetDatasByCondition(ObtainType::Level)) {
        if (row->value == 3) skin = row;
    }
    ASSERT_TRUE(skin);
    startFromHome(3, levelJson(8, {}));
    const int coinsBefore = DataMgr::Data().coin;
    const int adsBefore = DataMgr::Data().adCount;

    // The goal: the stage counter grows and is saved at once.
    ASSERT_TRUE(stepUntil([&] { return game()->gameState == GameState::Goal; }, 300));
    EXPECT_EQ(saved().stage, 4);
    EXPECT_EQ(game()->skin_Next, skin);

    // Three seconds later the reward panel counts up; its video doubles up the coins.
    PanelReward* panel = game()->mainUI->panelResult.get();
    ASSERT_TRUE(stepUntil([&] { return panel->object().activeInHierarchy(); }, 400));
    const int free = panel->freeCoinCount, multiplied = panel->adCoinCount;
    EXPECT_EQ(multiplied, free * panel->multi);
    step(30);
    // Centred on the screen like every dialog, its buttons on it.
    ASSERT_TRUE(panel->object().find("Panel"));
    screen_check::expectCentredInView(*panel->object().find("Panel"));
    screen_check::expectInsideView(panel->btnAdCollect->object());
    screen_check::expectInsideView(panel->btnCollect->object());
    tap(panel->btnAdCollect->object());
    ASSERT_TRUE(stepUntil([&] { return panel->IsPaidOut(); }, 600)) << errorText();
    // The coins fly to the counter and are added when the last one lands.
    ASSERT_TRUE(stepUntil([&] { return DataMgr::Data().coin == coinsBefore + multiplied; }, 400))
        << DataMgr::Data().coin << " " << coinsBefore << " " << multiplied;
    EXPECT_EQ(saved().coin, coinsBefore + multiplied);
    EXPECT_EQ(saved().adCount, adsBefore + 1);

    // Then the level skin is offered in the skin box and claimed by video.
    PanelBox* box = waitFor<PanelBox>(400);
    ASSERT_TRUE(box) << errorText();
    EXPECT_EQ(box->skin, skin);
    step(10);
    ASSERT_TRUE(box->object().find("Content"));
    screen_check::expectCentredInView(*box->object().find("Content"));
    screen_check::expectInsideView(box->btnYes->object());
    tap(box->btnYes->object());
    ASSERT_TRUE(stepUntil([&] { return DataMgr::Data().HasAvatar(*skin); }, 120)) << errorText();
    GameData stored = saved();
    EXPECT_TRUE(stored.HasAvatar(*skin));
    EXPECT_EQ(stored.WornId(skin->Category()), skin->id);
    EXPECT_EQ(stored.adCount, adsBefore + 2);

    // The box closes and the game goes home.
    ASSERT_TRUE(stepUntil([&] { return activeScene() == "Home"; }, 900)) << errorText();
    EXPECT_EQ(DataMgr::Data().stage, 4);
    EXPECT_TRUE(errors.empty()) << errorText();
}

TEST_F(EndToEnd, FoundRevivedFoundAgainFailsWithoutAPopupAndGoesHomeThreeSecondsAfterTheFind) {
    const int popups = DialogScene::ArrivalCount(GameScenes::PopupRevival);
    startFromHome(3, levelJson(200, {triggerAt(3), triggerAt(30)}));
    const int adsBefore = DataMgr::Data().adCount;

    ASSERT_TRUE(stepUntil([&] { return game()->gameState == GameState::Found; }, 900));
    PopupRevival* popup = waitFor<PopupRevival>(120);
    ASSERT_TRUE(popup);
    EXPECT_EQ(world->time().timeScale, 0);
    step(20);
    ASSERT_TRUE(popup->object().find("Panel"));
    screen_check::expectCentredInView(*popup->object().find("Panel"));
    screen_check::expectInsideView(popup->btnAd->object());
    tap(popup->btnAd->object());
    ASSERT_TRUE(stepUntil([&] { return game()->gameState == GameState::Revival; }, 120)) << errorText();
    EXPECT_EQ(world->time().timeScale, 1);
    EXPECT_EQ(DataMgr::Data().adCount, adsBefore + 1);
    ASSERT_TRUE(stepUntil([&] { return world->findFirst<PopupRevival>() == nullptr; }, 120));

    // The finger starts the stage again; the girl runs into the next search.
    hold();
    step(3);
    release();
    ASSERT_TRUE(stepUntil([&] { return game()->gameState == GameState::Found; }, 1200));
    EXPECT_EQ(saved().stage, 3);  // the failure saved the record, stage unchanged
    const double foundAt = world->time().realtimeSinceStartup;
    ASSERT_TRUE(stepUntil([&] { return activeScene() == "Home"; }, 400));
    EXPECT_NEAR(world->time().realtimeSinceStartup - foundAt, 3.0, 0.15);
    EXPECT_EQ(DialogScene::ArrivalCount(GameScenes::PopupRevival), popups + 1);
    EXPECT_EQ(PrefsMgr::CountClickGo(), 1);
}

TEST_F(EndToEnd, APresentPickedUpBeforeAFindIsOfferedBeforeGoingHome) {
    DevConfig::Ins().isForceGift = true;
    startFromHome(3, levelJson(200, {triggerAt(6)}, 2));
    ASSERT_TRUE(stepUntil([&] { return game()->isOwnPresentBox; }, 300));
    // The present flies to its icon, which lights up when it lands.
    eng::SceneObject* icon = game()->mainUI->giftBoxIcon.get();
    EXPECT_FALSE(icon->activeSelf());
    ASSERT_TRUE(stepUntil([&] { return icon->activeSelf(); }, 120));
    ASSERT_TRUE(stepUntil([&] { return game()->gameState == GameState::Found; }, 900));
    PopupRevival* popup = waitFor<PopupRevival>(120);
    ASSERT_TRUE(popup);
    step(140);  // the close button shows after 2 s
    tap(popup->btnClose->object());
    PanelBox* box = waitFor<PanelBox>(400);
    ASSERT_TRUE(box) << errorText();
    EXPECT_EQ(box->skin->ConditionType(), ObtainType::GiftBox);
    EXPECT_FALSE(DataMgr::Data().HasAvatar(*box->skin));
    step(150);  // the decline button shows after 2 s
    tap(box->btnNo->object());
    ASSERT_TRUE(stepUntil([&] { return activeScene() == "Home"; }, 600)) << errorText();
}

}  // namespace
}  // namespace run_test
