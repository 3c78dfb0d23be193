// The score gifts: which ones a run unlocks over the old best, and the home
// screen's bar toward the next one (or the best score once all are reached),
// on the real home screen.
#include <gtest/gtest.h>

#include "engine/ui/Text.h"
#include "game/data/AesStringCipher.h"
#include "game/data/PrefsMgr.h"
#include "game/data/SkinSheetMgr.h"
#include "game/data/SpreadsheetDataManager.h"
#include "game/survival/Gaming_Survival.h"
#include "game/survival/SkinProgress_Survival.h"
#include "tests/game/run/RunFixture.h"

namespace run_test {
namespace {

// Fixture for the gift tests. Each test puts its skin sheet and saved scores in place first, then
// asks for the unlocked gifts or loads the home screen, which has to find those values already
// set.
class SurvivalGifts_ : public GameFixture {
protected:
    // Call this before anything in the test looks up skins. Both managers are reset after the
    // write, so rows loaded earlier cannot answer for the new sheet.
    void useSkins(const std::string& json) {
        write("Data/Skin.txt", AesStringCipher::Encrypt(json));
        SpreadsheetDataManager::Ins().ClearForTests();
        SkinSheetMgr::ResetForTests();
    }
    void TearDown() override {
        // The two sheet managers outlive the fixture, so a test's sheet left in them would reach
        // the next test.
        SpreadsheetDataManager::Ins().ClearForTests();
        SkinSheetMgr::ResetForTests();
        GameFixture::TearDown();
    }
    SkinProgress_Survival* homeBar(int highScore, int lastGift = 0) {
        // The best score and the last gift must be stored before the scene loads, since the new
        // bar takes its state from them.
        DataMgr::Data().highScore = highScore;
        PrefsMgr::SetLastSocreGift(lastGift);
        PrefsMgr::SetIsInSurvival(true);
        SceneMgr::Ins()->LoadScene(GameScenes::Home);
        // The old home screen goes first; the bar is the new screen's.
        step(5);
        return world->findFirst<SkinProgress_Survival>(true);
    }
};

TEST_F(SurvivalGifts_, AScoreOf12OverABestOf7UnlocksTheGiftsOf8To12InOrder) {
    // The gift rows stand out of value order (13, 12, 8, 7, 10), so a result of 8, 10, 12 shows
    // that it was sorted.
    useSkins(R"([{"id": 1002, "name": "Tabby", "obtainType": 0}, {"id": 4009, "name": "Schoolgirl", "obtainType": 0},
        {"id": 2001, "name": "None", "obtainType": 0}, {"id": 3001, "name": "None", "obtainType": 0},
        {"id": 3006, "name": "TopHat", "value": 13, "obtainType": 3}, {"id": 2006, "name": "Shades", "value": 12, "obtainType": 3},
        {"id": 1009, "name": "Ghost", "value": 8, "obtainType": 3}, {"id": 4007, "name": "Detective", "value": 7, "obtainType": 3},
        {"id": 1010, "name": "Robot", "value": 10, "obtainType": 3}])");
    bool ahead = false;
    // The old best is excluded and the new score included: 7 is left out, 12 is in, 13 is not
    // reached yet.
    auto unlocked = Gaming_Survival::UnlockedSkins(7, 12, &ahead);
    ASSERT_EQ(unlocked.size(), 3u);
    EXPECT_EQ(unlocked[0]->value, 8);
    EXPECT_EQ(unlocked[1]->value, 10);
    EXPECT_EQ(unlocked[2]->value, 12);
    EXPECT_TRUE(ahead);
    EXPECT_TRUE(Gaming_Survival::UnlockedSkins(7, 7, &ahead).empty()) << "tying the best unlocks nothing";
    EXPECT_TRUE(ahead);
    // With 13 as the old best, even the highest gift (13) is not above it, so the flag turns
    // false. After 7 against 7 it stayed true, although nothing was unlocked.
    EXPECT_TRUE(Gaming_Survival::UnlockedSkins(13, 40, &ahead).empty());
    EXPECT_FALSE(ahead) << "every gift was already below the old best";
}

TEST_F(SurvivalGifts_, TheHomeBarAimsAtTheNextGiftAndShowsTheBestOnceAllAreReached) {
    launch();  // the shipped gifts: 5, 10, 15, 20, 30, 50, 70, 100
    SkinProgress_Survival* bar = homeBar(0);
    ASSERT_TRUE(bar) << errorText();
    ASSERT_TRUE(bar->Target());
    EXPECT_EQ(bar->Target()->value, 5) << "a best of 0 aims at the first gift";
    EXPECT_TRUE(bar->panelGift->activeSelf());
    EXPECT_FALSE(bar->panelHeightScore->activeSelf());

    // The best is 12 and the last gift 10, so the next is 15. The left label shows the gift, not
    // the best, and the bar fills (12 - 10) / (15 - 10) = 0.4.
    bar = homeBar(12, 10);
    ASSERT_TRUE(bar && bar->Target());
    EXPECT_EQ(bar->Target()->value, 15);
    EXPECT_EQ(bar->textCurrent->text(), "10");
    EXPECT_EQ(bar->textRewardNeed->text(), "15");
    EXPECT_NEAR(bar->slider->fillAmount(), 2.0f / 5.0f, 1e-4f) << "from the last gift reached to the next";

    // A best equal to the last gift of 100 leaves nothing to aim at, so the two panels change
    // places.
    bar = homeBar(100, 100);
    ASSERT_TRUE(bar);
    EXPECT_TRUE(bar->panelHeightScore->activeSelf());
    EXPECT_FALSE(bar->panelGift->activeSelf());
    EXPECT_EQ(bar->highScoreCatCountText->text(), "Tighest Score100");
}

}  // namespace
}  // namespace run_test
