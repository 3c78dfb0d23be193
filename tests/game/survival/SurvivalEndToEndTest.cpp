// The survival loop with the real scenes, dialogs and blocks, played by the
// bot and by taps like a player's: home (the survival bar) → a survival run →
// cats survived (the score and the new record shown) → found → revived by
// the simulated video → found again → no more popups → failure → the reward
// panel with the survival details → the score gifts the new best unlocked,
// offered one by one → home. The record is checked after each save, and
// pictures of the run mid-search, the new-record banner, the reward panel
// and the home bar are saved for people to look at.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/bot/LevelBot.h"
#include "game/data/AesStringCipher.h"
#include "game/data/PrefsMgr.h"
#include "game/data/SkinSheetMgr.h"
#include "game/data/SpreadsheetDataManager.h"
#include "game/economy/CoinManager.h"
#include "game/economy/PanelBox.h"
#include "game/economy/PanelReward.h"
#include "game/economy/PanelRewardDetial_Survival.h"
#include "game/economy/PopupRevival.h"
#include "game/run/Cat.h"
#include "game/run/Girl.h"
#include "game/survival/CatCountTips.h"
#include "game/survival/Gaming_Survival.h"
#include "game/survival/HintNewRecord.h"
#include "game/survival/MenuGaming_Survival.h"
#include "game/survival/SkinProgress_Survival.h"
#include "game/survival/StageMgr_Survival.h"
#include "tests/game/e2e/ScreenCheck.h"
#include "tests/game/run/RunFixture.h"

namespace run_test {
namespace {

class SurvivalEndToEnd : public ContentFixture {
protected:
    void SetUp() override {
        ContentFixture::SetUp();
        // The shipped skins with the first two score gifts at 2 and 4 cats.
        std::ifstream in(std::filesystem::path(GAME_SOURCE_DIR) / "content/sheets/Skin.json");
        std::stringstream sheet;
        sheet << in.rdbuf();
        std::string text = sheet.str();
        replaceValue(text, "\"Shades\"", 2);
        replaceValue(text, "\"Ghost\"", 4);
        write("Data/Skin.txt", AesStringCipher::Encrypt(text));
        SpreadsheetDataManager::Ins().ClearForTests();
        SkinSheetMgr::ResetForTests();
        StageMgr_Survival::catCount = 0;
        StageMgr_Survival::chainSeed = 8;
        GameBootOptions o;
        o.offscreen = true;
        world = std::make_unique<eng::World>();
        boot = std::make_unique<GameBoot>(*world, o);
        driver = std::make_unique<eng::HeadlessDriver>(*world);
    }
    void TearDown() override {
        driver.reset();
        boot.reset();
        world.reset();
        StageMgr_Survival::chainSeed.reset();
        StageMgr_Survival::catCount = 0;
        SpreadsheetDataManager::Ins().ClearForTests();
        SkinSheetMgr::ResetForTests();
        ContentFixture::TearDown();
    }
    static void replaceValue(std::string& sheet, const std::string& name, int value) {
        size_t at = sheet.find(name);
        ASSERT_NE(at, std::string::npos) << name;
        size_t v = sheet.find("\"value\":", at);
        size_t end = sheet.find_first_of(",}", v);
        sheet.replace(v, end - v, "\"value\": " + std::to_string(value));
    }
    std::string activeScene() const { return world->activeScene() ? world->activeScene()->name() : ""; }
    template <class F>
    bool stepUntil(F&& f, int frames) {
        return driver->stepUntil(std::forward<F>(f), frames);
    }
    void step(int n = 1) { driver->step(n); }
    eng::InputSystem& input() { return *boot->input(); }
    Gaming_Survival* game() const { return world->findFirst<Gaming_Survival>(); }
    void tap(eng::SceneObject& target) {
        auto* rt = eng::RectTransform::of(target);
        auto* canvas = eng::Canvas::of(target);
        ASSERT_TRUE(rt && canvas) << target.name();
        auto c = rt->worldCorners();
        input().tap(canvas->worldToView({(c[0].x + c[2].x) * 0.5f, (c[0].y + c[2].y) * 0.5f}));
        step(3);
    }
    template <class F>
    bool play(LevelBot& bot, F&& condition, int maxFrames) {
        for (int i = 0; i < maxFrames; ++i) {
            if (condition()) return true;
            bot.Step(*world);
            step();
        }
        return condition();
    }
    GameData saved() {
        GameData now = DataMgr::Data();
        DataMgr::UnloadForTests();
        GameData stored = DataMgr::Data();
        DataMgr::Data() = now;
        return stored;
    }
    void shoot(const char* name) {
        auto file = screen_check::shotDir() / name;
        ASSERT_TRUE(boot->screenshot(file)) << file;
        EXPECT_GT(std::filesystem::file_size(file), 30000u) << file;
    }
    // Found: accept the revival and start the stage again with a tap.
    void revive() {
        PopupRevival* popup = nullptr;
        ASSERT_TRUE(stepUntil([&] { return (popup = world->findFirst<PopupRevival>()) != nullptr; }, 200));
        step(20);
        tap(popup->btnAd->object());
        ASSERT_TRUE(stepUntil([&] { return game()->gameState == GameState::Revival; }, 120)) << errorText();
        ASSERT_TRUE(stepUntil([&] { return world->findFirst<PopupRevival>() == nullptr; }, 120));
        input().pressPointer({375, 900});
        step(3);
        input().releasePointer();
    }

    std::unique_ptr<eng::World> world;
    std::unique_ptr<GameBoot> boot;
    std::unique_ptr<eng::HeadlessDriver> driver;
};

TEST_F(SurvivalEndToEnd, HomeRunRevivalsFailureRewardsAndTheScoreGiftsOneByOne) {
    GameConfig::Ins().reviveCount_Survival = 2;
    ASSERT_TRUE(boot->launch());
    PrefsMgr::SetIsInSurvival(true);
    ASSERT_TRUE(stepUntil([&] { return activeScene() == "Home"; }, 30)) << errorText();
    SceneMgr::Ins()->LoadScene(GameScenes::Home);  // the home screen in survival mode
    step(5);
    ASSERT_TRUE(stepUntil([&] { return world->findFirst<SkinProgress_Survival>() != nullptr; }, 30)) << errorText();
    step(10);
    SkinProgress_Survival* bar = world->findFirst<SkinProgress_Survival>();
    ASSERT_TRUE(bar->Target());
    EXPECT_EQ(bar->Target()->value, 2) << "with a best of 0 the bar aims at the first gift";
    shoot("survival_home_bar.png");

    SceneMgr::Ins()->LoadScene(GameScenes::Gaming_Survival);
    ASSERT_TRUE(stepUntil([&] { return game() && game()->gameState == GameState::Running; }, 60)) << errorText();
    const int coinsAtStart = DataMgr::Data().coin;
    LevelBot player(input());
    HintNewRecord& banner = *game()->mainUI->hintNewRecord;
    ASSERT_TRUE(play(
        player, [&] { return game()->catCounter >= 1; }, 3000))
        << errorText();
    EXPECT_TRUE(game()->isNewScore) << "with a best of 0 the first cat is a new record";
    step(20);
    EXPECT_TRUE(banner.IsShowing());
    shoot("survival_new_record.png");
    ASSERT_TRUE(play(
        player,
        [&] {
            Cat* c = game()->cat.get();
            return c && c->IsSearching() && !game()->girl->IsRunning();
        },
        3000));
    step(30);
    shoot("survival_mid_search.png");
    ASSERT_TRUE(play(
        player, [&] { return game()->catCounter >= 5; }, 6000))
        << errorText();
    EXPECT_EQ(game()->mainUI->catCount->tmpCountNewScore->text(), "\xC3\x97 5");

    // Found, revived, found again, revived, found: no more popups.
    input().releasePointer();  // the player's finger comes off
    LevelBot careless(input(), LevelBot::Policy::NeverSit);
    for (int i = 0; i < 2; ++i) {
        ASSERT_TRUE(play(
            careless, [&] { return game()->gameState == GameState::Found; }, 3000))
            << i;
        revive();
    }
    ASSERT_TRUE(play(
        careless, [&] { return game()->gameState == GameState::Found; }, 3000));
    const int score = game()->catCounter;
    EXPECT_GE(score, 5);
    step(5);
    GameData stored = saved();
    EXPECT_EQ(stored.highScore, score);
    EXPECT_EQ(stored.coin, CoinManager::Ins()->ownCoin);
    EXPECT_GE(stored.coin, coinsAtStart);
    EXPECT_EQ(world->findFirst<PopupRevival>(), nullptr);

    PanelReward* panel = game()->mainUI->panelResult.get();
    ASSERT_TRUE(stepUntil([&] { return panel->object().activeInHierarchy(); }, 240));
    auto* detail = dynamic_cast<PanelRewardDetial_Survival*>(panel->detial.get());
    ASSERT_TRUE(detail);
    EXPECT_EQ(detail->tmpCurrectSocre->text(), std::to_string(score));
    EXPECT_EQ(detail->tmpHighScore->text(), std::to_string(score));
    EXPECT_TRUE(detail->rectNewRecord->activeInHierarchy());
    ASSERT_TRUE(stepUntil([&] { return panel->btnCollect->object().activeInHierarchy(); }, 400));
    step(40);
    shoot("survival_reward.png");
    const int freeCoins = CoinManager::GetAddCoin_Survival(score);
    tap(panel->btnCollect->object());
    ASSERT_TRUE(stepUntil([&] { return saved().coin == stored.coin + freeCoins; }, 600)) << saved().coin;

    // The gifts of 2 and 4 cats, one after the other, both declined.
    for (int value : {2, 4}) {
        PanelBox* box = nullptr;
        ASSERT_TRUE(stepUntil([&] { return (box = world->findFirst<PanelBox>()) && box->skin; }, 600)) << errorText();
        EXPECT_EQ(box->skin->value, value);
        EXPECT_EQ(box->skin->ConditionType(), ObtainType::HighScore_n);
        step(150);  // the decline button shows after 2 s
        tap(box->btnNo->object());
        ASSERT_TRUE(stepUntil(
            [&] {
                PanelBox* b = world->findFirst<PanelBox>();
                return !b || !b->skin || b->skin->value != value;
            },
            120));
        step(5);
    }
    ASSERT_TRUE(stepUntil([&] { return activeScene() == "Home"; }, 600)) << errorText();
    EXPECT_EQ(saved().highScore, score);
    bar = nullptr;
    ASSERT_TRUE(stepUntil([&] { return (bar = world->findFirst<SkinProgress_Survival>()) != nullptr; }, 30));
    step(5);
    ASSERT_TRUE(bar->Target());
    EXPECT_GT(bar->Target()->value, score) << "the bar now aims past the new best";
}

}  // namespace
}  // namespace run_test
