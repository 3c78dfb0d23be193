// Headless pictures of the coming-back screens (software renderer, 750×1334)
// in <test tmp>/dialog_screens/comeback_*.png, for a look by eye. Each checks
// that what a player must reach sits whole on the screen.
#include "tests/game/home/ComebackFixture.h"

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/home/BtnEntranceGift.h"
#include "game/home/DailyGiftsPanel.h"
#include "game/home/DateLoginItem.h"
#include "game/home/MenuActivity.h"
#include "game/home/MenuDateLogin.h"
#include "game/home/MenuShop.h"
#include "game/home/PanelEntranceGift.h"
#include "game/home/PopupDateLoginDetail.h"
#include "tests/game/e2e/ScreenCheck.h"

namespace comeback_test {
namespace {

// Each test first puts the player's data into a known state, then opens a scene or dialog, lets
// frames and seconds pass so its entrance can play, and takes a picture. The layout checks and the
// state expectations decide pass or fail, as a picture is compared with nothing. Waits are chosen
// to catch one moment of an animation, so a changed duration in the game can shift what a picture
// shows.
class ComebackScreens : public ComebackTest {
protected:
    // The name becomes part of the file name, so it must differ between calls or two pictures
    // share one file. A failed shot marks the test as failed but lets it go on to the next.
    void shoot(const std::string& name) {
        auto file = screenshotDir() / ("comeback_" + name + ".png");
        EXPECT_TRUE(boot->screenshot(file)) << name;
    }
    MenuShop* openShop() {
        SceneMgr::Ins()->LoadScene(GameScenes::MenuShop);
        frames(3);
        seconds(1.2);
        return find<MenuShop>();
    }
};

TEST_F(ComebackScreens, CalendarWithItsDailyGiftAndTheProgressPopup) {
    GameData& d = DataMgr::Data();
    // Two days counted and the day-1 skin 2040 owned put the rows in different states: 2040
    // obtained, 3002 just reached at 2/2, 4001 still at 2/5.
    d.dailyLoginCount = 2;
    d.AddAvatar(*row(2040));
    MenuDateLogin::ShowDialog({}, nullptr);
    frames(3);
    seconds(1.5);
    auto* menu = find<MenuDateLogin>();
    ASSERT_NE(menu, nullptr);
    screen_check::expectInsideView(menu->btnClose->object());
    auto* gift = find<DailyGiftsPanel>();
    screen_check::expectInsideView(gift->btnAd->object());
    for (auto* r : world->findAll<DateLoginItem>()) {
        // The day-12 skin 1004 is left out, so only the rows of days 1, 2 and 5 have to be in
        // view.
        if (r->skin->value <= 5) screen_check::expectInsideView(r->object());
    }
    shoot("calendar");
    gift->btnAd->click();
    seconds(4);  // the video, then the skin box
    shoot("calendar_gift_obtained");
    menu->BtnClose();
    seconds(0.5);

    PopupDateLoginDetail::ShowDialog(row(3002), nullptr);
    frames(3);
    seconds(0.3);
    // Taken 0.3 s in, the first picture still has the count at 1/2; after 1.6 s more it has moved
    // to 2/2, the day value of skin 3002.
    screen_check::expectCentredInView(*find<PopupDateLoginDetail>()->popTarget);
    shoot("date_progress_before");
    seconds(1.6);
    shoot("date_progress_reached");
}

TEST_F(ComebackScreens, HomeEntrancesAndTheEntranceGift) {
    PrefsMgr::SetCountClickGo(3);
    ActivityMgr::CheckBeginTime();
    goHome(1);
    shoot("home_entrances");
    auto* gift = find<BtnEntranceGift>();
    ASSERT_NE(gift, nullptr);
    screen_check::expectInsideView(gift->object());
    gift->btn->click();
    frames(4);
    seconds(0.8);
    shoot("entrance_gift_popup");
    // The cool-down starts at 15 s with the reward, so it is still running about 3 s later when
    // the last picture is taken.
    seconds(2);
    shoot("home_entrance_gift_cooling");
}

TEST_F(ComebackScreens, ActivityScreen) {
    ActivityMgr::CheckBeginTime();
    GameData& d = DataMgr::Data();
    d.lastPlayActivityId = 1;
    // The counters 1, 2 and 250 lie below the sheet values 2, 3 and 600 of the activity's skins,
    // so the screen is pictured part way.
    d.activityAdCount = 1;
    d.activitLevelCount = 2;
    d.coin = 250;
    SceneMgr::Ins()->LoadScene(GameScenes::MenuActivity);
    frames(3);
    seconds(1);
    auto* menu = find<MenuActivity>();
    ASSERT_NE(menu, nullptr);
    // Activity 1 lists skins 1014, 1015 and 3011, hence three nodes; activity 2 lists just one.
    ASSERT_EQ(menu->activityNodeList.size(), 3u);
    for (auto& r : menu->activityNodeList) screen_check::expectInsideView(r->object());
    shoot("activity");
}

TEST_F(ComebackScreens, ShopWithEachBrand) {
    GameData& d = DataMgr::Data();
    struct Case {
        const char* name;
        int coin;
        bool videoUsed;
        EuShopBrandType brand;
    };
    const Case cases[] = {
        {"shop_coin_enough", 150, false, EuShopBrandType::coinEnough},
        {"shop_video", 20, false, EuShopBrandType::addCoin_ad},
        {"shop_countdown", 20, true, EuShopBrandType::addCoin_countdown},
    };
    for (const auto& c : cases) {
        d.coin = c.coin;
        // Zeroing the times while keeping the list's length stops a video used in one case from
        // counting in the next.
        d.lastAdRewardTimeList.assign(d.lastAdRewardTimeList.size(), 0);
        if (c.videoUsed) d.ShowedAdReward(AdRewardType::ShopCoin);
        MenuShop* shop = openShop();
        ASSERT_NE(shop, nullptr);
        EXPECT_EQ(shop->brandType, c.brand) << c.name;
        screen_check::expectInsideView(shop->btnBuy->object());
        shoot(c.name);
        // Leaving the shop makes the next openShop load it again with the new coins and video
        // state.
        goDevScreen();
    }
    d.coin = 150;
    MenuShop* shop = openShop();
    shop->btnBuy->btn->click();
    seconds(1.4);
    shoot("shop_box_opening");
    seconds(4);
    goDevScreen();
    // These are the two shop skins of the sheet, so with both owned the shop is sold out whichever
    // one the box gave.
    for (int id : {1012, 3009}) d.AddAvatar(*row(id));
    shop = openShop();
    EXPECT_EQ(shop->brandType, EuShopBrandType::soldOut);
    shoot("shop_sold_out");
}

}  // namespace
}  // namespace comeback_test
