// The survival run with the real scenes, dialogs and blocks: the score, the
// speed-up and the new record as cats are survived; a player who never sits
// is found at the first cat; five revival popups and then a failure without
// one; the reward panel's survival details and the coins kept when the coin
// video is declined.
#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/bot/LevelBot.h"
#include "game/data/PrefsMgr.h"
#include "game/economy/CoinManager.h"
#include "game/economy/PanelReward.h"
#include "game/economy/PanelRewardDetial_Survival.h"
#include "game/economy/PopupRevival.h"
#include "game/survival/CatCountTips.h"
#include "game/survival/Gaming_Survival.h"
#include "game/survival/HintNewRecord.h"
#include "game/survival/MenuGaming_Survival.h"
#include "game/survival/ScoreBox.h"
#include "game/survival/StageMgr_Survival.h"
#include "game/ui/DialogScene.h"
#include "tests/game/run/RunFixture.h"

namespace run_test {
namespace {

// Fixture that plays the real survival scene. Tests either count cats directly through the game
// object or let a bot play, and tap the dialogs through the simulated pointer.
class SurvivalRun : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        // The cat count and the seed are static and would carry over between tests. The fixed seed
        // makes the chain of blocks the same on every run.
        StageMgr_Survival::catCount = 0;
        StageMgr_Survival::chainSeed = 5;
    }
    void TearDown() override {
        StageMgr_Survival::chainSeed.reset();
        StageMgr_Survival::catCount = 0;
        GameFixture::TearDown();
    }
    // Sets the best score after the launch but before the scene loads, so the run starts against
    // it. A failed ASSERT in here ends only this helper, not the test that called it.
    void start(int highScore = 0) {
        launch();
        DataMgr::Data().highScore = highScore;
        SceneMgr::Ins()->LoadScene(GameScenes::Gaming_Survival);
        ASSERT_TRUE(stepUntil([&] { return game() && game()->gameState == GameState::Running; }, 30)) << errorText();
    }
    // Searched anew on each call, because loading a scene replaces the object. It is null while no
    // survival scene is up, which is why start() tests it before reading the state.
    Gaming_Survival* game() const { return world->findFirst<Gaming_Survival>(); }
    MenuGaming_Survival& ui() const { return *game()->mainUI; }
    float timeScale() const { return world->time().timeScale; }
    void tap(eng::SceneObject& target) {
        auto* rt = eng::RectTransform::of(target);
        auto* canvas = eng::Canvas::of(target);
        ASSERT_TRUE(rt && canvas) << target.name();
        // Corners 0 and 2 lie opposite each other, so their average is the centre of the
        // rectangle. The canvas turns that point into the view coordinates the input expects.
        auto c = rt->worldCorners();
        input().tap(canvas->worldToView({(c[0].x + c[2].x) * 0.5f, (c[0].y + c[2].y) * 0.5f}));
        step(3);
    }
    // The bot plays until the condition holds.
    template <class F>
    bool playUntil(LevelBot& bot, F&& condition, int maxFrames) {
        // The condition is tested before the bot moves, so one that already holds costs no frame.
        // The test after the loop covers the last frame played.
        for (int i = 0; i < maxFrames; ++i) {
            if (condition()) return true;
            bot.Step(*world);
            step();
        }
        return condition();
    }
};

// Cats are counted by calling AddCatCounter directly, so every threshold is hit at an exact number
// without playing up to it. The best to beat is 3.
TEST_F(SurvivalRun, EachCatScoresSpeedsUpAndPassingTheBestIsANewRecordOnce) {
    start(3);
    Gaming_Survival& g = *game();
    CatCountTips& tips = *ui().catCount;
    ScoreBox& box = *ui().scoreBox;
    HintNewRecord& banner = *ui().hintNewRecord;
    EXPECT_FALSE(box.IsShown()) << "no gift reached at the start";
    // The escaped bytes are the multiplication sign in UTF-8, so the label reads as "times 0".
    EXPECT_EQ(tips.tmpCount->text(), "\xC3\x97 0");
    g.AddCatCounter();
    g.AddCatCounter();
    EXPECT_FLOAT_EQ(timeScale(), 1);
    g.AddCatCounter();  // ties the best
    EXPECT_FLOAT_EQ(timeScale(), 1.04f);
    // A tie is no record: 3 against a best of 3 leaves the flag down, and 4 raises it.
    EXPECT_FALSE(g.isNewScore);
    EXPECT_FALSE(tips.IsNewRecordShown());
    g.AddCatCounter();  // passes it by one
    EXPECT_TRUE(g.isNewScore);
    EXPECT_TRUE(tips.IsNewRecordShown());
    EXPECT_TRUE(banner.IsShowing());
    EXPECT_EQ(tips.tmpCountNewScore->text(), "\xC3\x97 4");
    g.AddCatCounter();  // the first score gift (5)
    EXPECT_TRUE(box.IsShown());
    EXPECT_EQ(box.text->text(), "x1");
    EXPECT_TRUE(box.IsJumping());
    EXPECT_EQ(PrefsMgr::LastSocreGift(), 5);
    // The banner has to finish here, or the later check at 10 cats could not tell a second showing
    // from the first.
    seconds(3);
    EXPECT_FALSE(banner.IsShowing());
    while (g.catCounter < 9) g.AddCatCounter();
    EXPECT_EQ(box.text->text(), "x1");
    g.AddCatCounter();  // 10: the second
    EXPECT_EQ(box.text->text(), "x2");
    EXPECT_FALSE(banner.IsShowing()) << "the new-record effect plays once per run";
    while (g.catCounter < 149) g.AddCatCounter();
    // 149 cats make 49 full threes, so 1 + 49 * 0.04 = 2.96. The 150th cat completes the fiftieth
    // and brings the scale to 3.
    EXPECT_NEAR(timeScale(), 2.96f, 1e-5f);
    g.AddCatCounter();
    EXPECT_FLOAT_EQ(timeScale(), 3);
    g.AddCatCounter();
    EXPECT_FLOAT_EQ(timeScale(), 3);
    EXPECT_EQ(DataMgr::Data().highScore, 3) << "the record changes only when the run ends";
}

TEST(SurvivalSpeed, OneAndFourHundredthsEveryThirdCatUpToThree) {
    // The scale is 1 + 0.04 for each full three cats: 5 cats give one step, 1.04, and 30 give ten,
    // 1.4. Only the row of 1000 really tests the cap, as 333 steps would otherwise reach 14.32;
    // 151 still has 50 steps.
    const std::pair<int, float> cases[] = {{0, 1},     {2, 1},       {3, 1.04f}, {5, 1.04f}, {6, 1.08f},
                                           {30, 1.4f}, {149, 2.96f}, {150, 3},   {151, 3},   {1000, 3}};
    for (auto [cats, scale] : cases) EXPECT_NEAR(Gaming_Survival::EndlessTimeScaleFor(cats), scale, 1e-5f) << cats;
}

// Never sitting, she is found at every cat: five popups, each revived by the
// simulated video; the sixth find fails at once, at time scale 1, and the
// reward panel shows the run's details; declining the coin video keeps the
// run's coins, and the game goes home.
TEST_F(SurvivalRun, FivePopupsThenAFailureWithoutOneAndTheRewardPanel) {
    start();
    LevelBot bot(input(), LevelBot::Policy::NeverSit);
    // The arrival counter is compared with this starting value, so popups counted before this
    // point do not matter.
    const int popups = DialogScene::ArrivalCount(GameScenes::PopupRevival);
    for (int revival = 1; revival <= 5; ++revival) {
        ASSERT_TRUE(playUntil(
            bot, [&] { return game()->gameState == GameState::Found; }, 3000))
            << revival;
        EXPECT_EQ(game()->catCounter, 0) << "a player who never sits is found at the first cat";
        PopupRevival* popup = nullptr;
        // The popup appears some time after the find, so it is awaited, and the pointer is kept
        // for the tap below.
        ASSERT_TRUE(stepUntil([&] { return (popup = world->findFirst<PopupRevival>()) != nullptr; }, 200));
        EXPECT_EQ(game()->ContinueTime, revival);
        // The popup freezes game time, while the test goes on stepping frames. Once the revival
        // begins, the scale must be back at the run's own speed, not simply at 1.
        EXPECT_EQ(timeScale(), 0);
        step(20);
        tap(popup->btnAd->object());
        ASSERT_TRUE(stepUntil([&] { return game()->gameState == GameState::Revival; }, 120)) << errorText();
        EXPECT_FLOAT_EQ(timeScale(), game()->endlessTimeScale);
        // The next round searches for a popup again, so the old one must be gone first or it would
        // be taken for the new one.
        ASSERT_TRUE(stepUntil([&] { return world->findFirst<PopupRevival>() == nullptr; }, 120));
        input().pressPointer({375, 900});
        step(3);
        input().releasePointer();
    }
    EXPECT_TRUE(Gaming_Survival::flagRevivedByRv);
    ASSERT_TRUE(playUntil(
        bot, [&] { return game()->gameState == GameState::Found; }, 3000));
    EXPECT_FLOAT_EQ(timeScale(), 1);
    // Noted at the find, before the reward panel and the trip home, as the amount the saved record
    // must at least hold in the end.
    const int coinsAtTheFind = CoinManager::Ins()->ownCoin;
    // Gives a sixth popup ample time to turn up. The arrival count then also rules out one that
    // came and went in between.
    step(150);
    EXPECT_EQ(world->findFirst<PopupRevival>(), nullptr);
    EXPECT_EQ(DialogScene::ArrivalCount(GameScenes::PopupRevival), popups + 5);
    PanelReward* panel = ui().panelResult.get();
    ASSERT_TRUE(stepUntil([&] { return panel->object().activeInHierarchy(); }, 120));
    // The panel holds its details through a general type. The cast gives null if it shows those of
    // another mode.
    auto* detail = dynamic_cast<PanelRewardDetial_Survival*>(panel->detial.get());
    ASSERT_TRUE(detail);
    EXPECT_TRUE(detail->object().activeInHierarchy());
    EXPECT_EQ(detail->tmpCurrectSocre->text(), "0");
    EXPECT_FALSE(detail->rectNewRecord->activeSelf());
    // The collect button becomes active later than the panel itself, so it needs a wait of its own
    // before the tap.
    ASSERT_TRUE(stepUntil([&] { return panel->btnCollect->object().activeInHierarchy(); }, 400));
    tap(panel->btnCollect->object());
    ASSERT_TRUE(stepUntil([&] { return activeScene() == "Home"; }, 900)) << errorText();
    // Drops the record held in memory, so the two checks below read what was really saved.
    DataMgr::UnloadForTests();
    EXPECT_GE(DataMgr::Data().coin, coinsAtTheFind) << "the run's coins stay with the record";
    // No cat was survived in this run, so the best score stays at 0.
    EXPECT_EQ(DataMgr::Data().highScore, 0);
}

}  // namespace
}  // namespace run_test
