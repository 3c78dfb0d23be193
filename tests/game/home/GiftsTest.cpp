// The daily gift inside the calendar and the entrance gift's coins and
// cool-down, on the real scenes and the simulated video.
#include "tests/game/home/ComebackFixture.h"

#include "engine/ui/Text.h"
#include "game/economy/CoinManager.h"
#include "game/home/BtnEntranceGift.h"
#include "game/home/DailyGiftsPanel.h"
#include "game/home/DateLoginMgr.h"
#include "game/home/MenuDateLogin.h"
#include "game/home/PanelEntranceGift.h"

namespace comeback_test {
namespace {

// The tests drive the gift panel and the entrance button through clicks, then compare what the
// screen shows with the saved data and the video request count. A claim runs from the button
// through the simulated video, which pays within a few frames, to the skin or coins. Time matters
// twice: the daily gift depends on the counted day, the entrance gift on a cool-down in seconds.
class Gifts : public ComebackTest {
protected:
    // The search takes in inactive objects as well, because the panel hides itself once every
    // daily gift is owned and the last check still needs to find it.
    DailyGiftsPanel* openCalendar() {
        MenuDateLogin::ShowDialog({}, nullptr);
        frames(3);
        return world->findFirst<DailyGiftsPanel>(true);
    }
    // The assertion ends only this helper when it fails, not the calling test.
    void closeCalendar() {
        if (auto* m = find<MenuDateLogin>()) m->BtnClose();
        seconds(0.3);
        ASSERT_FALSE(loaded("MenuDate"));
    }
    static bool on(const eng::Ref<eng::SceneObject>& o) { return o && o->activeSelf(); }
};

TEST_F(Gifts, OneMysterySkinADayForAVideo) {
    DailyGiftsPanel* panel = openCalendar();
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->object().activeSelf());
    EXPECT_TRUE(on(panel->goPanelAd));
    EXPECT_TRUE(on(panel->imgRandom)) << "the skin stays a mystery";
    ASSERT_NE(panel->skinData, nullptr);
    EXPECT_EQ(panel->skinData->ConditionType(), ObtainType::DailyGift);

    panel->btnAd->click();
    frames(4);
    // The sheet has two daily gifts, 1013 and 4012, so the test reads which one was given and
    // compares later states with that id. Zero stands for none.
    const int got = PrefsMgr::Today_DailyGift_Reveived_SkinId();
    EXPECT_NE(got, 0);
    EXPECT_TRUE(DataMgr::Data().HasAvatarId(got));
    EXPECT_TRUE(PrefsMgr::Flag_Today_DailyGift_Received());
    EXPECT_EQ(DataMgr::Data().adCount, 1);
    EXPECT_EQ(DataMgr::Data().WornId(row(got)->Category()), got) << "worn, the calendar stays open";
    EXPECT_TRUE(loaded("MenuDate"));
    EXPECT_TRUE(on(panel->goPanelObtained));
    EXPECT_EQ(panel->textObtained->text(), "Come back tomorrow for a new gift!");
    seconds(4);
    closeCalendar();

    // The same day: the obtained state with today's skin; a second claim is refused.
    panel = openCalendar();
    EXPECT_TRUE(on(panel->goPanelObtained));
    EXPECT_FALSE(on(panel->goPanelAd));
    ASSERT_NE(panel->skinData, nullptr);
    EXPECT_EQ(panel->skinData->id, got);
    // Calling the handler directly goes past the hidden button, so the refusal must come from the
    // handler itself. The request count stays at the 1 of the first claim.
    panel->BtnAd();
    frames(4);
    EXPECT_EQ(adRequests("rvDaily"), 1);
    closeCalendar();

    // The next day offers the other one; claiming the last hides the panel.
    AdvanceHours(24);
    // This test never visits the home screen, so it counts the new day itself. That clears today's
    // received flag; without it the panel would still show the obtained state.
    DateLoginMgr::CountNewDay();
    panel = openCalendar();
    EXPECT_TRUE(on(panel->goPanelAd));
    EXPECT_NE(panel->skinData->id, got);
    panel->btnAd->click();
    frames(4);
    // Both gifts are now owned, so the panel goes away instead of switching to the obtained state
    // as it did after the first claim.
    EXPECT_FALSE(panel->object().activeSelf());
    seconds(4);
    closeCalendar();

    // Everything owned: hidden inside the calendar.
    panel = openCalendar();
    EXPECT_FALSE(panel->object().activeSelf());
}

TEST_F(Gifts, EntranceGiftCountsItsCoolDownDownOnceASecondThenOffersTheVideoAgain) {
    PrefsMgr::SetCountClickGo(2);
    DataMgr::Data().ShowedAdReward(AdRewardType::EntranceGift);
    // The helper takes hours, so this moves the clock 4.2 s. Of the 15 s cool-down 10.8 s remain,
    // first read as 10s, and the odd fraction keeps the one-second samples away from the moment
    // the number changes.
    AdvanceHours(4.2 / 3600);
    goHome(0);
    frames(1);
    BtnEntranceGift* gift = find<BtnEntranceGift>();
    ASSERT_NE(gift, nullptr);
    EXPECT_TRUE(gift->goCountDown->activeSelf());
    EXPECT_FALSE(gift->goAd->activeSelf());
    EXPECT_FALSE(gift->btn->interactable());
    std::vector<std::string> shown{gift->textCountDown->text()};
    // Ten steps lead from 10s to 0s and the rest run past the end, where the hidden countdown adds
    // nothing to the list.
    for (int i = 0; i < 12; ++i) {
        seconds(1);
        if (gift->goCountDown->activeSelf()) shown.push_back(gift->textCountDown->text());
    }
    const std::vector<std::string> want{"10s", "9s", "8s", "7s", "6s", "5s", "4s", "3s", "2s", "1s", "0s"};
    EXPECT_EQ(shown, want);
    EXPECT_TRUE(gift->goAd->activeSelf());
    EXPECT_TRUE(gift->btn->interactable());
}

TEST_F(Gifts, EntranceGiftPaysThreeToSixHundredCoinsOnce) {
    PrefsMgr::SetCountClickGo(2);
    goHome(0.5);
    BtnEntranceGift* gift = find<BtnEntranceGift>();
    ASSERT_NE(gift, nullptr);
    ASSERT_TRUE(gift->btn->interactable());
    gift->btn->click();
    frames(4);  // the simulated video pays
    PanelEntranceGift* popup = PanelEntranceGift::instance.get();
    ASSERT_NE(popup, nullptr);
    // The amount is copied because the popup is gone before the later coin checks need it.
    const int amount = popup->coinCount;
    EXPECT_GE(amount, 300);
    // The upper bound is exclusive: 599 is the largest payout.
    EXPECT_LE(amount, 599);
    EXPECT_EQ(popup->textCoinCount->text(), "+" + std::to_string(amount));
    EXPECT_EQ(DataMgr::Data().adCount, 1);
    EXPECT_TRUE(gift->goCountDown->activeSelf()) << "the cool-down starts with the reward";
    EXPECT_EQ(gift->textCountDown->text(), "15s");
    // The two waits stand on either side of the payout: 1.3 s is before it and 1.7 s after it.
    seconds(1.3);
    EXPECT_EQ(DataMgr::Data().coin, 0) << "paid 1.5 s after the popup opens";
    seconds(0.4);
    EXPECT_EQ(DataMgr::Data().coin, amount);
    // A second Show while it is up changes nothing.
    PanelEntranceGift::Show(nullptr, nullptr, nullptr);
    seconds(2);
    EXPECT_EQ(PanelEntranceGift::instance.get(), nullptr) << "gone into the coin counter";
    // An unchanged total also shows that the second Show did not pay again.
    EXPECT_EQ(DataMgr::Data().coin, amount);
    EXPECT_EQ(CoinManager::Ins()->OwnCoin(), amount);
    // The restart destroys the world, so the gift and popup pointers must not be used below. It
    // leaves the clock alone, and with under 4 s of the 15 s gone the reward is still refused.
    restart();
    EXPECT_EQ(DataMgr::Data().coin, amount) << "saved";
    EXPECT_FALSE(DataMgr::Data().CheckAdReward(AdRewardType::EntranceGift)) << "the cool-down survives";
}

}  // namespace
}  // namespace comeback_test
