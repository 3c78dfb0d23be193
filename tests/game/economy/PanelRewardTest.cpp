// The reward panel made from its template on the developer screen, with the
// real coin counter, coin burst and desktop advert simulation.
#include "tests/game/ui/DialogFixture.h"

#include "engine/ui/Text.h"
#include "game/ads/AdMgr.h"
#include "game/base/DevConfig.h"
#include "game/data/PrefsMgr.h"
#include "game/economy/CoinManager.h"
#include "game/economy/FlyCoinMgr.h"
#include "game/economy/PanelReward.h"
#include "game/economy/PanelRewardDetial_Level.h"

namespace dialog_test {
namespace {

// Shows the reward panel in a scripted world and checks what it displays, pays and reports back.
// SetUp makes a panel from the template, show() opens it with callbacks that count closes and
// declines, and the tests then step frames and read the panel's texts, the coin balance and the
// advert requests. The video button goes through the simulated advert, whose outcome is steered by
// the isRvNotReward flag. Because that flag lives in a singleton and the panel pointer is reused
// between panels, the order of TearDown, clearing the pointer and SetUp matters.
class Reward : public DialogTest {
protected:
    void SetUp() override {
        DialogTest::SetUp();
        makePanel();
    }
    // A fresh panel from the template, as a run screen holds one.
    void makePanel() {
        if (panel) world->destroy(&panel->object());
        eng::SceneObject* o = world->instantiate("Templates/PanelReward");
        ASSERT_NE(o, nullptr);
        panel = o->getComponent<PanelReward>();
        ASSERT_NE(panel, nullptr);
        // The counters belong to one panel. Tests that make several wait on closed, and a count
        // left from the previous panel would end that wait at once.
        closed = declined = 0;
    }
    void TearDown() override {
        // The flag sits in a singleton that outlives the fixture, so a case without reward would
        // otherwise leak into later tests.
        DevConfig::Ins().isRvNotReward = false;
        DialogTest::TearDown();
    }
    // The level run's video: the advert door, answering whether it paid.
    void show(bool level, int freeCount, int multi) {
        panel->isLevelMode = level;
        panel->Show(
            level, freeCount, multi,
            [](PanelReward::ResultAction result) {
                // Both endings of the advert feed the same result callback, with true when it paid
                // and false when it did not. The inner lambdas copy result, so it stays valid
                // after this outer call has returned.
                AdMgr::Ins()->Show_RV(
                    EuRvType::rvRewardCoin, nullptr, [result] { result(true); }, [result] { result(false); }, false);
            },
            [this] { ++declined; }, [this] { ++closed; });
    }
    std::string multiplierText() const { return panel->textMultipiler->text(); }
    std::string amountText() const { return panel->valueMultiplier->text(); }
    bool collectShown() const { return panel->btnCollect->object().activeInHierarchy(); }

    PanelReward* panel = nullptr;
    int declined = 0, closed = 0;
};

// The numbers a text shows frame by frame, as ints after its prefix.
std::vector<int> distinctValues(const std::vector<std::string>& shown) {
    // Drops the one-character prefix and merges only neighbouring repeats, so x1, x1, x2 becomes
    // {1, 2}. A value that came back later would be listed again, which lets the callers notice a
    // count running backwards. A text without a number after its prefix makes stoi throw.
    std::vector<int> v;
    for (auto& s : shown) {
        int n = std::stoi(s.substr(1));
        if (v.empty() || v.back() != n) v.push_back(n);
    }
    return v;
}

TEST_F(Reward, CountsTheMultiplierThenTheAmountThenShowsContinue) {
    show(true, 20, 5);
    // The total is fixed when the panel opens, 20 × 5 = 100, before any counting is displayed.
    EXPECT_EQ(panel->adCoinCount, 100);
    EXPECT_EQ(panel->textCollect->text(), " 20");
    EXPECT_EQ(multiplierText(), "x1");
    EXPECT_TRUE(panel->titleMultiplier->object().activeInHierarchy());
    EXPECT_FALSE(panel->valueMultiplier->object().activeInHierarchy());
    EXPECT_FALSE(collectShown());
    EXPECT_TRUE(panel->btnAdCollect->object().activeInHierarchy());  // the video is live from the start

    std::vector<std::string> multipliers, amounts;
    int collectFrame = -1;
    for (int f = 1; f <= 150; ++f) {
        frames();
        // The title is visible in the first phase and the amount in the second, so sampling by
        // visibility sorts each frame's text into its phase.
        if (panel->titleMultiplier->object().activeInHierarchy()) multipliers.push_back(multiplierText());
        if (panel->valueMultiplier->object().activeInHierarchy()) amounts.push_back(amountText());
        // Keeps only the first frame with the button shown. If it never appears the value stays -1
        // and fails the lower bound below.
        if (collectFrame < 0 && collectShown()) collectFrame = f;
    }
    auto m = distinctValues(multipliers), a = distinctValues(amounts);
    EXPECT_EQ(m, (std::vector<int>{1, 2, 3, 4}));  // x5 is reached as the panel switches over
    EXPECT_EQ(multiplierText(), "x5");
    ASSERT_FALSE(a.empty());
    EXPECT_EQ(a.front(), 20);
    EXPECT_EQ(a.back(), 100);
    EXPECT_TRUE(std::is_sorted(a.begin(), a.end()));
    EXPECT_GT(a.size(), 20u);  // it counts, it does not jump
    // About one second each.
    EXPECT_GE(multipliers.size(), 58u);
    EXPECT_LE(multipliers.size(), 62u);
    // Two phases of about 60 frames end near frame 120, with a few frames of tolerance for the
    // switch-over.
    EXPECT_GE(collectFrame, 119);
    EXPECT_LE(collectFrame, 123);
}

// One way to leave the panel, with the expected change of the coin balance and the expected size
// of the coin burst.
struct PayCase {
    const char* what;
    bool level;
    bool video;      // which button
    bool videoPays;  // the simulated video gives its reward
    int paid;
    int coinsFlying;
};

TEST_F(Reward, PaysTheMultipliedAmountForAPaidVideoAndTheBaseOtherwise) {
    const PayCase cases[] = {
        {"level, video", true, true, true, 100, 35},         {"level, video without reward", true, true, false, 20, 10},
        {"level, continue", true, false, false, 20, 10},     {"survival, video", false, true, true, 100, 33},
        {"survival, continue", false, false, false, 20, 10},
    };
    for (const auto& c : cases) {
        // The first case uses the world that the test framework already set up. Each later one
        // rebuilds it, so balance, callbacks and flying coins start fresh.
        if (&c != &cases[0]) {
            TearDown();
            // makePanel destroys whatever panel points to, so the pointer must be cleared before
            // SetUp or the previous case's panel would be handed to the new setup.
            panel = nullptr;
            SetUp();
        }
        // Set after the rebuild, because TearDown resets the flag to false.
        DevConfig::Ins().isRvNotReward = !c.videoPays;
        const int before = DataMgr::Data().coin;
        show(c.level, 20, 5);
        // Long enough for both one-second counts, so the continue button is on screen before it is
        // pressed.
        seconds(2.2);
        if (c.video)
            panel->btnAdCollect->click();
        else
            panel->btnCollect->click();
        int flying = 0;
        // The burst starts some frames after the press. Polling stops at the first frame with
        // coins in the air, before landing coins can lower the number.
        for (int f = 0; f < 10 && flying == 0; ++f) {
            frames();
            flying = find<FlyCoinMgr>()->ActiveCoinCount();
        }
        EXPECT_EQ(flying, c.coinsFlying) << c.what;
        EXPECT_FALSE(panel->btnAdCollect->object().activeInHierarchy()) << c.what;
        EXPECT_FALSE(collectShown()) << c.what;
        EXPECT_TRUE(driver->stepUntil([&] { return closed == 1; }, 600)) << c.what;
        EXPECT_EQ(DataMgr::Data().coin - before, c.paid) << c.what;
        // The on-screen counter must end on the stored balance, not just on a plausible number.
        EXPECT_EQ(find<CoinManager>()->OwnCoin(), DataMgr::Data().coin) << c.what;
        // Only the continue button counts as declining. A video that ended without reward pays the
        // base amount but leaves declined at 0.
        EXPECT_EQ(declined, c.video ? 0 : 1) << c.what;
        // Pressing again pays nothing more.
        panel->btnAdCollect->click();
        panel->btnCollect->click();
        seconds(3);
        EXPECT_EQ(DataMgr::Data().coin - before, c.paid) << c.what;
    }
}

TEST_F(Reward, EveryThirdContinueSinceTheLastPaidVideoShowsAnInterstitial) {
    const int before[] = {0, 1, 2, 3, 4, 5};
    int expected = 0;
    for (int count : before) {
        PrefsMgr::SetCountNoThanks(count);
        makePanel();
        show(true, 20, 3);
        seconds(2.2);
        panel->btnCollect->click();
        // The count is raised before it is tested, so starting counts 2 and 5 trigger the advert.
        // The expected total is cumulative and runs 0, 0, 1, 1, 1, 2.
        if ((count + 1) % 3 == 0) ++expected;
        EXPECT_EQ(PrefsMgr::CountNoThanks(), count + 1);
        EXPECT_EQ(adRequests("ivCoin"), expected) << "decline count " << count + 1;
        // Lets the panel finish closing before the next round destroys it.
        driver->stepUntil([&] { return closed > 0; }, 600);
    }
    // A paid video starts the count again.
    makePanel();
    show(true, 20, 3);
    panel->btnAdCollect->click();
    frames(5);
    // The six rounds above left the count at 6, so 0 here can only come from the paid video.
    EXPECT_EQ(PrefsMgr::CountNoThanks(), 0);
}

TEST_F(Reward, TheLevelDetailShowsProgressTowardsTheNextRewardSkin) {
    DataMgr::Data().stage = 5;  // level 4 cleared
    auto* detail = dynamic_cast<PanelRewardDetial_Level*>(panel->detial.get());
    ASSERT_NE(detail, nullptr);
    // The next skin is set by hand before the panel is shown, so the result does not depend on the
    // skin sheet.
    detail->skin_Next = skin(1005, "Calico", ObtainType::Level, 10);
    detail->prev = 10;
    show(true, 20, 3);
    EXPECT_TRUE(detail->object().activeInHierarchy());
    EXPECT_EQ(detail->progressText->text(), "4/10");
    EXPECT_FLOAT_EQ(detail->BarValue(), 0);
    seconds(0.6);
    // The bar animates from empty to 4 / 10 = 0.4, so it is read once at the start and once after
    // the fill.
    EXPECT_FLOAT_EQ(detail->BarValue(), 0.4f);

    // Without a next skin the block stays hidden.
    eng::SceneObject* o = world->instantiate("Templates/PanelReward");
    auto* other = o->getComponent<PanelReward>();
    other->Show(true, 20, 3, nullptr, nullptr, nullptr);
    EXPECT_FALSE(other->detial->object().activeInHierarchy());
}

}  // namespace
}  // namespace dialog_test
