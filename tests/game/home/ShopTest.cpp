// The shop screen: the brand that says what to do next, a purchase, the
// free-coin video tapped on the world-space brand, and the camera size.
#include "tests/game/home/ComebackFixture.h"

#include "engine/render/Camera.h"
#include "engine/ui/Text.h"
#include "game/economy/CoinManager.h"
#include "game/home/BrandAddCoinCountDown.h"
#include "game/home/BrandAddCoin_Ad.h"
#include "game/home/BtnShopBuy.h"
#include "game/home/ClickDetect_Shop.h"
#include "game/home/MenuShop.h"
#include "game/home/ShopCameraPivot.h"
#include "game/home/ShopMgr.h"

namespace comeback_test {
namespace {

class Shop : public ComebackTest {
protected:
    MenuShop* openShop() {
        SceneMgr::Ins()->LoadScene(GameScenes::MenuShop);
        frames(3);
        return find<MenuShop>();
    }
    static bool on(eng::SceneObject* o) { return o && o->activeInHierarchy(); }
};

TEST_F(Shop, ABuyGivesAnUnownedShopSkinAndRaisesThePrice) {
    GameData& d = DataMgr::Data();
    d.coin = 100;
    MenuShop* shop = openShop();
    ASSERT_NE(shop, nullptr);
    EXPECT_EQ(shop->brandType, EuShopBrandType::coinEnough);
    EXPECT_EQ(shop->btnBuy->textPrice->text(), "100");
    EXPECT_TRUE(shop->btnBuy->goRedPoint->activeSelf());
    ASSERT_NE(shop->addSkinData, nullptr);
    const int next = shop->addSkinData->id;
    EXPECT_EQ(shop->textSkinName->text(), shop->addSkinData->LocalizedName()) << "the bubble previews it";

    shop->btnBuy->btn->click();
    frames(2);
    EXPECT_TRUE(d.HasAvatarId(next));
    EXPECT_EQ(d.coin, 0);
    EXPECT_EQ(d.shopCount, 1);
    EXPECT_EQ(shop->CurrentCost(), 125);
    EXPECT_TRUE(on(shop->goGift.get())) << "the box opens";
    EXPECT_FALSE(on(&shop->btnBuy->object()));
    seconds(1.5);
    EXPECT_EQ(shop->textTitle->text(), row(next)->LocalizedName());
    EXPECT_EQ(d.WornId(row(next)->Category()), next);
    seconds(3.5);
    EXPECT_FALSE(on(shop->goGift.get()));
    EXPECT_EQ(shop->btnBuy->textPrice->text(), "125");
    EXPECT_NE(shop->brandType, EuShopBrandType::coinEnough);
    EXPECT_NE(shop->addSkinData->id, next) << "the next purchase offers the other skin";
    DataMgr::UnloadForTests();
    EXPECT_EQ(DataMgr::Data().shopCount, 1) << "saved";
}

TEST_F(Shop, TheCoolDownBrandCountsToZeroThenOffersTheVideoOnTheBrand) {
    GameData& d = DataMgr::Data();
    d.coin = 50;
    d.ShowedAdReward(AdRewardType::ShopCoin);
    AdvanceHours(5.0 / 3600);
    MenuShop* shop = openShop();
    ASSERT_EQ(shop->brandType, EuShopBrandType::addCoin_countdown);
    BrandAddCoinCountDown* cd = shop->brandAddCoinCountDown.get();
    EXPECT_TRUE(on(shop->labelCountDown.get()));
    std::vector<std::string> shown{cd->tmpCountDown->text()};
    for (int i = 0; i < 11; ++i) {
        seconds(1);
        if (shop->brandType == EuShopBrandType::addCoin_countdown) shown.push_back(cd->tmpCountDown->text());
    }
    const std::vector<std::string> want{"10", "9", "8", "7", "6", "5", "4", "3", "2", "1", "0"};
    EXPECT_EQ(shown, want);
    ASSERT_EQ(shop->brandType, EuShopBrandType::addCoin_ad);
    EXPECT_TRUE(on(&shop->brandAddCoin_Ad->object()));

    // A tap where the brand stands on screen asks for the video.
    auto* cam = eng::Camera::main();
    const eng::Vec2 at = cam->worldToScreen(shop->brandAddCoin_Ad->object().position() + eng::Vec3{0, 0.4f, 0});
    ASSERT_TRUE(find<ClickDetect_Shop>()->TapAt(at));
    EXPECT_FALSE(find<ClickDetect_Shop>()->TapAt({5, 5})) << "away from the brand";
    const int amount = CoinManager::GetShop_AddCoin();
    seconds(3);  // the video, then the coins' flight
    EXPECT_EQ(adRequests("rvShopCoin"), 1);
    EXPECT_EQ(d.coin, 50 + amount);
    EXPECT_EQ(d.adCount, 1);
    EXPECT_FALSE(ShopMgr::IsRvReady()) << "15 s of rest again";
    EXPECT_EQ(shop->brandType, d.coin >= 100 ? EuShopBrandType::coinEnough : EuShopBrandType::addCoin_countdown);
}

TEST_F(Shop, SoldOutAndAHandedOverSkinAlreadyOwned) {
    GameData& d = DataMgr::Data();
    d.coin = 1000;
    // A hand-over the player meanwhile owns is ignored for a random one.
    MenuShop::handedOverSkin = row(1012);
    d.AddAvatar(*row(1012));
    MenuShop* shop = openShop();
    ASSERT_NE(shop->addSkinData, nullptr);
    EXPECT_EQ(shop->addSkinData->id, 3009);
    EXPECT_TRUE(BtnShop::IsBadgeDue());
    goDevScreen();

    d.AddAvatar(*row(3009));
    shop = openShop();
    EXPECT_EQ(shop->brandType, EuShopBrandType::soldOut);
    EXPECT_TRUE(on(shop->labelSoldOut.get()));
    EXPECT_FALSE(on(&shop->btnBuy->object()));
    EXPECT_FALSE(on(shop->bubble.get()));
    EXPECT_FALSE(BtnShop::IsBadgeDue());
}

TEST_F(Shop, TheBadgeShowsWithCoinsOrAReadyVideoUntilTheShopIsOpened) {
    GameData& d = DataMgr::Data();
    struct Case {
        int coin;
        bool videoUsed, opened, badge;
    };
    const Case cases[] = {
        {100, true, true, true}, {0, false, false, true}, {0, false, true, false}, {0, true, false, false}};
    for (const auto& c : cases) {
        d.coin = c.coin;
        d.lastAdRewardTimeList.assign(d.lastAdRewardTimeList.size(), 0);
        if (c.videoUsed) d.ShowedAdReward(AdRewardType::ShopCoin);
        BtnShop::isOpenedShop = c.opened;
        EXPECT_EQ(BtnShop::IsBadgeDue(), c.badge) << c.coin << c.videoUsed << c.opened;
    }
}

TEST_F(Shop, CameraSizeKeepsTheLayoutsWidthOnTallScreens) {
    struct Case {
        int w, h;
        float size;
    };
    const Case cases[] = {
        {1080, 2340, 6.67f * (2340.0f / 1080.0f) / 1.7786666f},
        {750, 1334, 6.67f},
        {1080, 1920, 6.67f},  // 16:9 is not narrow
    };
    for (const auto& c : cases) EXPECT_FLOAT_EQ(ShopCameraPivot::SizeFor(6.67f, c.w, c.h), c.size) << c.w << "x" << c.h;
    openShop();
    EXPECT_FLOAT_EQ(eng::Camera::main()->orthographicSize(), 6.67f) << "the 750x1334 test view";
}

}  // namespace
}  // namespace comeback_test
