// The level run controller in the real run scene: running, sitting, the
// found test, the revival, failure, the goal and the edge cases of its rules.
#include <cmath>
#include <set>

#include "engine/input/InputSystem.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiColorEffect.h"
#include "game/base/Const.h"
#include "game/data/CryptoPrefs.h"
#include "game/data/PrefsMgr.h"
#include "game/data/SkinSheetMgr.h"
#include "game/economy/PanelBox.h"
#include "game/economy/PopupRevival.h"
#include "game/economy/PropBtn_Fast.h"
#include "game/economy/PropMgr.h"
#include "game/home/HomeMgr.h"
#include "game/home/LevelGroup.h"
#include "game/run/CatState.h"
#include "game/run/MenuGaming_Level.h"
#include "game/run/StageProgress.h"
#include "game/ui/DialogScene.h"
#include "tests/game/run/LevelRunFixture.h"

namespace run_test {
namespace {

class LevelRun : public LevelRunFixture {
protected:
    // Images on screen that show the sprite at `path`.
    int shownImagesOf(const std::string& path) const {
        // Sprites are matched by comparing what the load returns with what each image holds, so a
        // copy of the same picture loaded from another path is not counted.
        auto sprite = eng::Resources::load<eng::Sprite>(path);
        int n = 0;
        for (eng::Image* img : world->findAll<eng::Image>())
            if (img->sprite() == sprite) ++n;
        return n;
    }
};

TEST_F(LevelRun, TheStageScrollsTowardTheGirlAndTheGoalCountsTheStage) {
    startLevel(3, levelJson(10, {}));
    EXPECT_EQ(game()->gameState, GameState::Running);
    EXPECT_FALSE(girl()->IsRunning());  // the cat's first hide comes first
    const float before = goalX();
    seconds(0.3);
    // The stage stands still until the cat's first hide is over, so a third of a second in, the
    // goal has not moved at all.
    EXPECT_FLOAT_EQ(goalX(), before);
    waitForRun();
    const float start = goalX();
    step(60);
    // Sixty steps make one second, so the distance covered equals the speed in units per second;
    // the 0.1 leaves room for one frame more or less.
    EXPECT_NEAR(start - goalX(), GameConfig::Ins().girlMoveSpeed(), 0.1);
    ASSERT_TRUE(stepUntil([&] { return game()->gameState == GameState::Goal; }, 200));
    EXPECT_LE(goalX(), 0);
    EXPECT_EQ(DataMgr::Data().stage, 4);
    // The check above reads the data in memory. Unloading it makes the next Data() call load
    // again, so a stage that was raised but not saved would show up here.
    DataMgr::UnloadForTests();  // what was saved
    EXPECT_EQ(DataMgr::Data().stage, 4);
}

// On a belt the stage moves by her speed plus the belt's while she runs, and
// by the belt's alone while she sits.
TEST_F(LevelRun, ABeltCarriesTheStageWhetherSheRunsOrSits) {
    // A floor is placed by its centre, so 6 with a length of 60 spans -24 to 36: long enough for
    // her to stay on the belt through both one-second measurements.
    startLevel(3, levelJson(300, {floorAt(6, "BeltConveyorFloor", 60, R"("moveSpeed": 2)")}));
    waitForRun();
    ASSERT_TRUE(stepUntil([&] { return girl()->FloorMoveSpeed() != 0; }, 200));
    step(5);
    const float belt = girl()->FloorMoveSpeed();
    // Only the size is fixed here. The sums below use the signed value, so they hold whichever way
    // the belt runs.
    EXPECT_FLOAT_EQ(std::fabs(belt), 2);
    float x = goalX();
    step(60);
    EXPECT_NEAR(x - goalX(), GameConfig::Ins().girlMoveSpeed() + belt, 0.1);
    hold();
    // Two steps let the press take effect before the start position is read; otherwise a frame of
    // running would be counted as belt movement.
    step(2);
    x = goalX();
    step(60);
    EXPECT_NEAR(x - goalX(), belt, 0.1);
}

TEST_F(LevelRun, HoldingSitsAndStopsTheStageReleasingRunsAgain) {
    startLevel(3, levelJson(100, {}));
    waitForRun();
    hold();
    step(2);
    EXPECT_FALSE(girl()->IsRunning());
    EXPECT_TRUE(game()->isTapping);
    const float x = goalX();
    step(30);
    EXPECT_FLOAT_EQ(goalX(), x);
    release();
    step(2);
    EXPECT_TRUE(girl()->IsRunning());
    EXPECT_FALSE(game()->isTapping);
    // Ten frames are enough to see movement, as only the direction is checked here and not the
    // speed.
    step(10);
    EXPECT_LT(goalX(), x);
}

TEST_F(LevelRun, HoldingAButtonDoesNotSit) {
    // Stage 4, because the prop button is hidden on stages one to three and the press would then
    // land on the open field.
    startLevel(4, levelJson(100, {}));
    waitForRun();
    input().pressPointer({650, 1164});  // the speed-up prop button
    step(3);
    EXPECT_TRUE(girl()->IsRunning());
    EXPECT_FALSE(game()->isTapping);
    // The button acts on release, so she is still running without the prop until this point, and
    // the press and the release must hit the same button.
    input().releasePointer();
    step(2);
    EXPECT_TRUE(girl()->IsPropFast());  // and the tap used the prop
}

TEST_F(LevelRun, StandingInTheSearchLightIsFoundAndDecliningGoesHomeTwoSecondsLater) {
    startLevel(3, levelJson(200, {triggerAt(3)}));
    waitForRun();
    ASSERT_TRUE(stepUntil([&] { return game()->gameState == GameState::Found; }, 600)) << errorText();
    EXPECT_TRUE(girl()->isFound);
    EXPECT_EQ(cat()->catState, CatState::Found);
    // Times are taken from the real-time clock because the popup sets the time scale to 0, which
    // would stop a scaled clock in the middle of the measurement.
    const double foundAt = world->time().realtimeSinceStartup;
    // One second later the game freezes under the revival popup.
    ASSERT_TRUE(stepUntil([&] { return world->findFirst<PopupRevival>() != nullptr; }, 120));
    EXPECT_NEAR(world->time().realtimeSinceStartup - foundAt, 1.0, 0.1);
    EXPECT_EQ(timeScale(), 0);
    step(10);
    world->findFirst<PopupRevival>()->BtnClose();
    // The two seconds are counted from the moment the time scale is back at 1, not from the call
    // to BtnClose.
    ASSERT_TRUE(stepUntil([&] { return timeScale() == 1; }, 120));
    const double declinedAt = world->time().realtimeSinceStartup;
    ASSERT_TRUE(stepUntil([&] { return activeScene() == "Home"; }, 400));
    EXPECT_NEAR(world->time().realtimeSinceStartup - declinedAt, 2.0, 0.15);
    EXPECT_EQ(DataMgr::Data().stage, 3);  // a failure keeps the stage
}

// Invincible (the speed-up prop) she stays in the light unfound; the moment
// it ends while the search goes on, she is found.
TEST_F(LevelRun, AnInvincibleGirlInTheLightIsNotFoundUntilItEnds) {
    startLevel(3, levelJson(200, {triggerAt(3)}));
    waitForRun();
    // The flag is set directly instead of using the prop, so that the test can end it at a chosen
    // moment while the cat is still searching.
    girl()->isInvincible = true;
    ASSERT_TRUE(stepUntil([&] { return cat()->IsSearching() && girl()->IsBeFounding(); }, 600)) << errorText();
    step(20);
    EXPECT_EQ(game()->gameState, GameState::Running);
    EXPECT_FALSE(girl()->isFound);
    // If the search were already over, clearing the flag would prove nothing, so the test stops
    // here in that case.
    ASSERT_TRUE(cat()->IsSearching());
    girl()->isInvincible = false;
    // No new trigger is touched. Being found has to be checked again while the search lasts, not
    // only when the light first falls on her.
    step(2);
    EXPECT_EQ(game()->gameState, GameState::Found);
}

TEST_F(LevelRun, ARevivalContinuesAndASecondFindFailsWithoutAPopupThreeSecondsLater) {
    // The count is compared with its value at the start, since it may already hold arrivals from
    // before this test.
    const int popupsBefore = DialogScene::ArrivalCount(GameScenes::PopupRevival);
    // The trigger at 3 leads to the first find and the one at 40 to the second, far enough on for
    // the revived run to get going in between.
    startLevel(3, levelJson(200, {triggerAt(3), triggerAt(40)}));
    waitForRun();
    ASSERT_TRUE(stepUntil([&] { return world->findFirst<PopupRevival>() != nullptr; }, 900));
    step(5);
    world->findFirst<PopupRevival>()->BtnYes();
    // The simulated video rewards: the run continues, the girl sits.
    ASSERT_TRUE(stepUntil([&] { return game()->gameState == GameState::Revival; }, 120)) << errorText();
    EXPECT_TRUE(Gaming_Level::flagRevivedByRv);
    EXPECT_EQ(CryptoPrefs::GetInt(PrefsMgr::Keys::ClickRvCount, 0), 1) << "the video button's click is reported first";
    EXPECT_EQ(timeScale(), 1);
    EXPECT_FALSE(girl()->isFound);
    EXPECT_FALSE(girl()->IsRunning());
    EXPECT_EQ(cat()->catState, CatState::Hiding);
    const float x = goalX();
    step(30);
    EXPECT_FLOAT_EQ(goalX(), x);  // waits for a press
    // After a revival it takes a press and its release to run again: the press alone would keep
    // her sitting.
    hold();
    step(2);
    release();
    ASSERT_TRUE(stepUntil([&] { return girl()->IsRunning(); }, 10));
    ASSERT_TRUE(stepUntil([&] { return girl()->isFound; }, 1200));
    EXPECT_EQ(game()->gameState, GameState::Found);
    const double foundAt = world->time().realtimeSinceStartup;
    ASSERT_TRUE(stepUntil([&] { return activeScene() == "Home"; }, 400));
    // Three seconds is the same total as the one second before the popup and the two after
    // declining it, now without a stop in between.
    EXPECT_NEAR(world->time().realtimeSinceStartup - foundAt, 3.0, 0.15);
    EXPECT_EQ(DialogScene::ArrivalCount(GameScenes::PopupRevival), popupsBefore + 1);
}

TEST_F(LevelRun, SittingBehindAShelterSurvivesTheSearch) {
    startLevel(3, levelJson(40, {triggerAt(3), shelterAt(12, 1.6f)}));
    waitForRun();
    // She stops with the box 0.75 ahead of its centre point, the same offset at which the tutorial
    // test freezes her before its own box.
    ASSERT_TRUE(runUntilAt("Box", 0.75f));
    hold();
    // Waiting for Search and then NotFound, in that order, shows that a search really took place.
    // She must keep sitting through both, so the release comes only afterwards.
    ASSERT_TRUE(stepUntil([&] { return cat()->catState == CatState::Search; }, 600));
    ASSERT_TRUE(stepUntil([&] { return cat()->catState == CatState::NotFound; }, 200));
    EXPECT_EQ(game()->gameState, GameState::Running);
    EXPECT_FALSE(girl()->isFound);
    release();
    ASSERT_TRUE(stepUntil([&] { return game()->gameState == GameState::Goal; }, 900));
}

TEST_F(LevelRun, ATriggerTouchedDuringTheFirstHideActsOnceTheHideEnds) {
    // At 0.2 the trigger is so close to the start that she touches it while the stage is still
    // waiting for the first hide.
    startLevel(3, levelJson(200, {triggerAt(0.2f)}));
    EXPECT_EQ(cat()->catState, CatState::Hide);
    seconds(0.3);
    EXPECT_EQ(cat()->catState, CatState::Hide);  // first hide still running
    waitForRun();
    // The early touch must be remembered: two frames after the run begins the cat already appears,
    // with no second touch.
    step(2);
    EXPECT_EQ(cat()->catState, CatState::Appear);
}

TEST_F(LevelRun, SittingOnASlipFloorSlidesOnAlongOneMinusTSquared) {
    startLevel(3, levelJson(200, {floorAt(8, "SlipFloor", 20)}));
    waitForRun();
    // The floor is 20 long, so with its centre at -2 its end is still 8 units ahead. That leaves
    // room for the whole slide, which must end by time and not by running off the floor.
    ASSERT_TRUE(runUntilAt("FloorSlipFloor", -2));
    ASSERT_TRUE(girl()->IsSlipping());
    hold();
    step(1);
    const float speed = GameConfig::Ins().girlMoveSpeed();
    const float slip = GameConfig::Ins().slipTime;
    std::vector<float> speeds;
    float last = goalX();
    for (int i = 0; i < 70; ++i) {
        step(1);
        // Distance per frame times 60 frames gives units per second, which can be compared with
        // the run speed directly.
        speeds.push_back((last - goalX()) * 60);
        last = goalX();
    }
    // Near full speed at first, then 1 − t² of it, then still.
    EXPECT_NEAR(speeds[1], speed, 0.3);
    // Halfway through the slide t is 0.5, so the speed should be 1 − 0.25 = 0.75 of the full
    // speed. At 60 frames a second that is frame slipTime * 30.
    const int half = static_cast<int>(slip * 60 / 2);
    EXPECT_NEAR(speeds[static_cast<size_t>(half)], speed * 0.75f, 0.3);
    EXPECT_FLOAT_EQ(speeds.back(), 0);
    EXPECT_FLOAT_EQ(game()->slipSpeed, 0);
}

TEST_F(LevelRun, LeavingTheSlipFloorWhileSittingStopsTheSlideAtOnce) {
    startLevel(3, levelJson(200, {floorAt(8, "SlipFloor", 10.6f)}));
    waitForRun();
    // Sit when the floor's end is just ahead: the slide carries her off it.
    ASSERT_TRUE(stepUntil([&] { return xOf("FloorSlipFloor") + 5.3f <= 0.8f; }, 600));
    hold();
    // IsSlipping tells whether she is on a slip floor, not whether a slide is under way: in the
    // test above it is already true before any press.
    ASSERT_TRUE(stepUntil([&] { return !girl()->IsSlipping(); }, 60));
    step(2);
    const float x = goalX();
    step(10);
    EXPECT_FLOAT_EQ(goalX(), x);
    EXPECT_FLOAT_EQ(game()->slipSpeed, 0);
}

TEST_F(LevelRun, PressingDuringADashDoesNotSitPressingAfterItDoes) {
    // The floor is only 0.6 long but the dash lasts a second, so the press ten frames later falls
    // well inside the dash.
    startLevel(3, levelJson(200, {floorAt(5, "DashFloor", 0.6f, R"("dashSpeedMagnification": 2, "dashTime": 1)")}));
    waitForRun();
    ASSERT_TRUE(stepUntil([&] { return girl()->IsDash(); }, 300));
    hold();
    step(10);
    EXPECT_TRUE(girl()->IsRunning());
    ASSERT_TRUE(stepUntil([&] { return !girl()->IsDash(); }, 120));
    step(2);  // the finger is still down
    EXPECT_FALSE(girl()->IsRunning());
}

TEST_F(LevelRun, TheTutorialFreezesWhileTheGirlRunsAndResumesWhenSheSits) {
    // The order matters: she passes the trigger at 2 first, so the cat is on its way when the
    // tutorial object at 4 freezes the game, with the box 0.75 further on.
    startLevel(1, levelJson(60, {triggerAt(2), named("HideTutorialObject", 4), shelterAt(4.75f, 1.6f)}));
    waitForRun();
    EXPECT_EQ(game()->tutorialState, TutorialState::WaitHide);
    ASSERT_TRUE(stepUntil([&] { return game()->tutorialState == TutorialState::Hide; }, 300));
    step(2);
    EXPECT_EQ(timeScale(), 0);
    EXPECT_TRUE(game()->tutorialEffect->activeSelf());
    // One hint card on screen: the start tip that was still up when the
    // game froze gives way to the tutorial's own.
    EXPECT_EQ(shownImagesOf("Sprites/run_ui/tip_start"), 1);
    const float x = goalX();
    step(30);
    EXPECT_FLOAT_EQ(goalX(), x);  // frozen
    hold();
    step(3);
    EXPECT_EQ(timeScale(), 1);
    EXPECT_FALSE(game()->tutorialEffect->activeSelf());
    // The cat searches, finds nobody behind the box, and the tutorial ends.
    ASSERT_TRUE(stepUntil([&] { return cat()->catState == CatState::NotFound; }, 900));
    EXPECT_EQ(game()->tutorialState, TutorialState::None);
    EXPECT_FALSE(game()->tutorialEffect->activeSelf());
    EXPECT_FALSE(girl()->isFound);
}

TEST_F(LevelRun, TheProgressMarkerShowsTheWornOutfit) {
    auto girls = SkinSheetMgr::GetGirls();
    ASSERT_GE(girls.size(), 3u);
    const auto& worn = girls[1];
    // The outfit must differ from the default one, or a marker that ignores the saved skin would
    // pass as well.
    ASSERT_NE(worn->id, Const::DefaultGirlSkinId);
    DataMgr::Data().girlSkinId = worn->id;
    startLevel(1, levelJson(300, {}));
    StageProgress* strip = game()->mainUI->levelProgress.get();
    ASSERT_TRUE(strip && strip->imgAvatar);
    EXPECT_EQ(strip->imgAvatar->sprite(), PanelBox::IconOf(*worn));
    // Put on another outfit during the run; a cat skin leaves the marker alone.
    game()->ChangeAvatar(*girls[2], false);
    EXPECT_EQ(strip->imgAvatar->sprite(), PanelBox::IconOf(*girls[2]));
    game()->ChangeAvatar(*SkinSheetMgr::GetData(Const::DefaultCatId), false);
    EXPECT_EQ(strip->imgAvatar->sprite(), PanelBox::IconOf(*girls[2]));
}

TEST_F(LevelRun, TheHomeStripShowsTheWornOutfit) {
    auto girls = SkinSheetMgr::GetGirls();
    ASSERT_GE(girls.size(), 3u);
    DataMgr::Data().girlSkinId = girls[1]->id;
    launch();
    ASSERT_TRUE(stepUntil([&] { return world->findFirst<LevelGroup>(); }, 60));
    eng::RectTransform* icon = world->findFirst<LevelGroup>()->rectGirlIcon.get();
    ASSERT_TRUE(icon && icon->getComponent<eng::Image>());
    EXPECT_EQ(icon->getComponent<eng::Image>()->sprite(), PanelBox::IconOf(*girls[1]));
    // An outfit put on at home (from a skin box) shows at once.
    DataMgr::Data().ChangeAvatar(*girls[2]);
    // No frame is stepped before the check, so the icon has to be refreshed within this call.
    world->findFirst<HomeMgr>()->ChangeAvatar(*girls[2], false);
    EXPECT_EQ(icon->getComponent<eng::Image>()->sprite(), PanelBox::IconOf(*girls[2]));
}

TEST_F(LevelRun, AGoalPastTheLastLevelStoresARandomLevelToPlay) {
    // With three levels, stage 3 is the last one and winning it leads to stage 4, which has no
    // level of its own.
    GameConfig::Ins().levelCount = 3;
    startLevel(3, levelJson(4, {}));
    ASSERT_TRUE(stepUntil([&] { return game()->gameState == GameState::Goal; }, 300));
    EXPECT_EQ(DataMgr::Data().stage, 4);
    const int stored = PrefsMgr::LevelId_WhienOverMax();
    EXPECT_GE(stored, 1);
    EXPECT_LE(stored, 3);
    // Stage 4 resolves to the stored level, so the random choice is made once at the goal and not
    // anew at each lookup.
    EXPECT_EQ(Stage::TemplatePath(4), Stage::TemplatePath(stored));
}

TEST(LevelSkins, TheNextLevelSkinIsTheFirstWhoseValueIsAtLeastTheStageJustWon) {
    // The rows come sorted by value, which is what lets front() and back() stand for the first and
    // the last level skin below.
    auto rows = SkinSheetMgr::GetDatas_ByCondition_SortByValue(ObtainType::Level);
    ASSERT_FALSE(rows.empty());
    for (const auto& row : rows) {
        // Winning stage `value` (the next stage is value + 1) earns it.
        auto next = Gaming_Level::NextLevelSkin(row->value + 1);
        ASSERT_TRUE(next);
        EXPECT_EQ(next->value, row->value);
    }
    // Past the last one there is none.
    EXPECT_FALSE(Gaming_Level::NextLevelSkin(rows.back()->value + 2));
    // A stage below the first value points at the first.
    EXPECT_EQ(Gaming_Level::NextLevelSkin(1), rows.front());
}

TEST_F(LevelRun, ThePropIsHiddenOnStagesOneToThree) {
    startLevel(3, levelJson(300, {}));
    // The true makes the search include inactive objects; the hidden button would not be found
    // without it.
    auto* prop = world->findFirst<PropBtn_Fast>(true);
    ASSERT_TRUE(prop);
    EXPECT_FALSE(prop->object().activeSelf());
}

TEST_F(LevelRun, ThePropButtonIsGreyedAndIgnoresTapsWhileItCannotBeUsed) {
    startLevel(4, levelJson(300, {floorAt(5, "DashFloor", 0.6f, R"("dashSpeedMagnification": 2, "dashTime": 1)")}));
    waitForRun();
    auto* prop = world->findFirst<PropBtn_Fast>();
    ASSERT_TRUE(prop);
    std::vector<eng::UiColorEffect*> looks;
    // Only one of the two buttons is active at a time, depending on the stock, so inactive
    // children are included to check the look of both.
    prop->object().getComponentsInChildren(looks, true);
    ASSERT_FALSE(looks.empty());
    // Usable: interactable, normal look; greyed: neither. Checked on both buttons.
    auto expectLook = [&](bool usable, const char* when) {
        for (eng::Button* b : {prop->btnUse.get(), prop->btnBuy.get()}) {
            EXPECT_EQ(b->interactable(), usable) << when << " " << b->object().name();
        }
        for (eng::UiColorEffect* look : looks)
            EXPECT_EQ(look->enabled(), !usable) << when << " " << look->object().name();
    };
    // The button follows the girl's state frame by frame, so a step comes before the look is
    // checked.
    step();
    expectLook(true, "before the belt");
    ASSERT_TRUE(stepUntil([&] { return girl()->IsDash(); }, 300));
    step();
    expectLook(false, "on the belt");
    prop->btnUse->click();
    EXPECT_EQ(PropMgr::PrefsCount_Fast(), 1);
    EXPECT_FALSE(girl()->IsPropFast());
    ASSERT_TRUE(stepUntil([&] { return !girl()->IsDash(); }, 120));
    step();
    expectLook(true, "after the belt");
    prop->btnUse->click();
    EXPECT_EQ(PropMgr::PrefsCount_Fast(), 0);
    // Under the prop it cannot be used again until it ends.
    EXPECT_TRUE(girl()->IsPropFast());
    // There is no step here: using the prop must grey the button at once, leaving no frame in
    // which a second tap could count.
    expectLook(false, "under the prop");
    ASSERT_TRUE(stepUntil([&] { return !girl()->IsPropFast(); }, 500));
    step();
    // The stock is now 0, yet the look is normal: being greyed depends on her state and not on the
    // count.
    expectLook(true, "after the prop");
}

TEST_F(LevelRun, ThePropLastsFourFiveOrSixSecondsAndTheStockRunsOut) {
    // The level has to outlast twelve runs of the prop, up to 72 seconds at double speed.
    startLevel(4, levelJson(2000, {}));
    waitForRun();
    auto* prop = world->findFirst<PropBtn_Fast>();
    ASSERT_TRUE(prop);
    EXPECT_EQ(prop->GetCount(), 1);
    EXPECT_TRUE(prop->btnUse->object().activeSelf());
    prop->BtnUse();
    EXPECT_EQ(PropMgr::PrefsCount_Fast(), 0);
    EXPECT_FALSE(prop->btnUse->object().activeSelf());
    EXPECT_TRUE(prop->btnBuy->object().activeSelf());
    std::set<int> lengths;
    for (int i = 0; i < 12; ++i) {
        // The first round uses the run started by BtnUse, which spent the only prop. The later
        // ones call RunFast, which starts the effect with the stock at 0.
        if (i > 0) prop->RunFast();
        ASSERT_TRUE(girl()->IsPropFast());
        EXPECT_TRUE(girl()->isInvincible);
        EXPECT_FLOAT_EQ(girl()->MoveSpeedMagnification(), 2);
        int frames = 0;
        while (girl()->IsPropFast() && frames < 500) {
            step();
            ++frames;
        }
        // Rounding absorbs the odd extra frame: 301 frames are 5.02 seconds and count as 5.
        lengths.insert(static_cast<int>(std::lround(frames / 60.0)));
        EXPECT_FALSE(girl()->isInvincible);
    }
    for (int l : lengths) {
        EXPECT_GE(l, 4);
        EXPECT_LE(l, 6);
    }
    // If the three lengths are equally likely, twelve the same come up about once in 177147 runs
    // (3 to the power 11).
    EXPECT_GE(lengths.size(), 2u);
}

}  // namespace
}  // namespace run_test
