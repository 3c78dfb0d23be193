// Five days of coming back, played through the real scenes with taps like a
// player's: the calendar skin of day 2 claimed by the simulated video, the
// daily gift, the entrance gift's coins and rest, an activity skin bought
// with coins and one earned by clearing levels, two shop purchases. After
// each step the saved record and the preference store are read back, and
// the last day starts from a restart.
#include <gtest/gtest.h>

#include "engine/prefs/PrefStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/base/OverwrapDialogManager.h"
#include "game/data/AesStringCipher.h"
#include "game/data/DataClock.h"
#include "game/data/PackedTime.h"
#include "game/data/PrefsMgr.h"
#include "game/data/SpreadsheetDataManager.h"
#include "game/economy/PanelBox.h"
#include "game/economy/PanelReward.h"
#include "game/economy/UnopenedBoxMgr.h"
#include "game/home/ActivityItem.h"
#include "game/home/ActivityMgr.h"
#include "game/home/BtnActivity.h"
#include "game/home/BtnDateSignIn.h"
#include "game/home/BtnEntranceGift.h"
#include "game/home/BtnShop.h"
#include "game/home/BtnShopBuy.h"
#include "game/home/DailyGiftsPanel.h"
#include "game/home/MenuDateLogin.h"
#include "game/home/MenuHome.h"
#include "game/home/MenuShop.h"
#include "game/home/PanelEntranceGift.h"
#include "game/home/PopupDateLoginDetail.h"
#include "game/run/MenuGaming_Level.h"
#include "tests/game/home/ComebackFixture.h"
#include "tests/game/run/LevelRunFixture.h"

namespace run_test {
namespace {

class ComingBack : public LevelRunFixture {
protected:
    void SetUp() override {
        comeback_test::SetTimeZone("UTC");
        DataClock::SetUtcNowTicksForTests(comeback_test::Ticks(2026, 3, 10, 9));
        LevelRunFixture::SetUp();
        // The coin skin at 300, so one entrance gift pays for it.
        std::string skins = comeback_test::kSkins;
        skins.replace(skins.find("\"value\": 600"), 12, "\"value\": 300");
        write("Data/Skin.txt", AesStringCipher::Encrypt(skins));
        write("Data/Activity.txt", AesStringCipher::Encrypt(comeback_test::kActivities));
        forgetSheets();
        resetStatics();
    }
    void TearDown() override {
        LevelRunFixture::TearDown();
        forgetSheets();
        resetStatics();
        DataClock::SetUtcNowTicksForTests(std::nullopt);
    }
    static void forgetSheets() {
        SpreadsheetDataManager::Ins().ClearForTests();
        SkinSheetMgr::ResetForTests();
        ActivitySheetMgr::ResetForTests();
    }
    static void resetStatics() {
        BtnDateSignIn::isOpenedPanel_WhileAdCanClick = false;
        BtnShop::isOpenedShop = false;
        ActivityMgr::isHaveOpenedActivity_WhileCanClickAd = false;
        UnopenedBoxMgr::isChecked = false;
        DialogManager::ResetAll();
        OverwrapDialogManager::ResetAll();
        LocalCacheMgr::Clear();
    }
    // Closes the game and starts it again the next morning.
    void nextDay() {
        boot.reset();
        world.reset();
        DataMgr::UnloadForTests();
        eng::PrefStore::reloadForTests();
        resetStatics();
        DataClock::AdvanceForTests(PackedTime::TicksPerDay);
        world = std::make_unique<eng::World>();
        boot = std::make_unique<GameBoot>(*world, GameBootOptions{});
        driver = std::make_unique<eng::HeadlessDriver>(*world);
        launch();
    }
    void tap(eng::SceneObject& target) {
        auto* rt = eng::RectTransform::of(target);
        auto* canvas = eng::Canvas::of(target);
        ASSERT_TRUE(rt && canvas && target.activeInHierarchy()) << target.name();
        auto c = rt->worldCorners();
        input().tap(canvas->worldToView({(c[0].x + c[2].x) * 0.5f, (c[0].y + c[2].y) * 0.5f}));
        step(3);
    }
    template <class T>
    T* waitFor(int frames = 600) {
        T* found = nullptr;
        stepUntil([&] { return (found = world->findFirst<T>()) != nullptr; }, frames);
        return found;
    }
    template <class T>
    bool waitGone(int frames = 600) {
        return stepUntil([&] { return world->findFirst<T>() == nullptr; }, frames);
    }
    // What the disk holds: the record read back, and the preference store reloaded.
    GameData saved() {
        GameData now = DataMgr::Data();
        DataMgr::UnloadForTests();
        GameData stored = DataMgr::Data();
        DataMgr::Data() = now;
        return stored;
    }
    // One level from the home screen's start button to the goal, collected without a video.
    void clearALevel(int stage) {
        write(Stage::TemplatePath(stage) + ".json", levelJson(6, {}));
        auto* menu = world->findFirst<MenuHome>();
        ASSERT_TRUE(menu && menu->btnStart_Level);
        tap(menu->btnStart_Level->object());
        ASSERT_TRUE(stepUntil([&] { return activeScene() == "Gaming_Level"; }, 60)) << errorText();
        PanelReward* panel = nullptr;
        ASSERT_TRUE(stepUntil(
            [&] {
                auto* ui = world->findFirst<MenuGaming_Level>();
                panel = ui ? ui->panelResult.get() : nullptr;
                return panel && panel->object().activeInHierarchy();
            },
            900));
        ASSERT_TRUE(stepUntil([&] { return on(&panel->btnCollect->object()); }, 600));
        tap(panel->btnCollect->object());
        ASSERT_TRUE(stepUntil([&] { return activeScene() == "Home"; }, 1200)) << errorText();
        seconds(0.5);
    }
    static bool on(eng::SceneObject* o) { return o && o->activeInHierarchy(); }
    // The daily unopened box comes once a day after a level was cleared (the
    // day-1 calendar skin is earned and not owned); the player says no.
    void declineUnopenedBox() {
        PanelBox* box = waitFor<PanelBox>(120);
        ASSERT_TRUE(box);
        EXPECT_EQ(PanelBox::boxType, EuOpenBoxType::unopenedBox);
        // Chosen when the home screen started: an earned skin not owned then.
        EXPECT_TRUE(box->skin->IsConditionEnough(DataMgr::Data())) << box->skin->id;
        ASSERT_TRUE(stepUntil([&] { return on(&box->btnNo->object()); }, 300));
        tap(box->btnNo->object());
        ASSERT_TRUE(waitGone<PanelBox>());
        EXPECT_TRUE(PrefsMgr::Flag_Today_UnopenedBox_Showed());
    }
};

TEST_F(ComingBack, FiveDaysOfCalendarGiftsActivityAndShop) {
    // Day 1, the first start: the day counts, no popup. Three earlier runs unlocked the entrances.
    PrefsMgr::SetCountClickGo(3);
    launch();
    EXPECT_EQ(saved().dailyLoginCount, 1);
    EXPECT_FALSE(world->findFirst<PopupDateLoginDetail>());
    clearALevel(1);
    ASSERT_TRUE(on(&world->findFirst<BtnActivity>(true)->object())) << "the activity entrance is up";
    EXPECT_NE(saved().activityBeginTime, 1) << "the activity clock runs";
    EXPECT_EQ(saved().lastPlayActivityId, 1);

    // Day 2: 1/2 → 2/2, then the day-2 skin in the box, claimed by video.
    nextDay();
    EXPECT_EQ(saved().dailyLoginCount, 2);
    auto* popup = waitFor<PopupDateLoginDetail>(30);
    ASSERT_TRUE(popup);
    EXPECT_EQ(popup->progressText->text(), "Days logged in: 1/2");
    PanelBox* box = waitFor<PanelBox>(600);
    ASSERT_TRUE(box) << errorText();
    EXPECT_EQ(box->skin->id, 3002);
    step(10);
    tap(box->btnYes->object());
    ASSERT_TRUE(stepUntil([&] { return DataMgr::Data().HasAvatarId(3002); }, 120));
    GameData s = saved();
    EXPECT_TRUE(s.HasAvatarId(3002));
    EXPECT_EQ(s.catHeadgearId, 3002);
    EXPECT_EQ(s.adCount, 1);
    eng::Ref<PanelBox> first = eng::refTo(box);
    ASSERT_TRUE(stepUntil([&] { return !first; }, 600));
    // Then the daily unopened box: a level was cleared and today's calendar was shown.
    declineUnopenedBox();

    // The daily gift from the calendar, then the calendar closes.
    tap(world->findFirst<BtnDateSignIn>()->object());
    auto* gift = waitFor<DailyGiftsPanel>(30);
    ASSERT_TRUE(gift);
    step(3);
    tap(gift->btnAd->object());
    ASSERT_TRUE(stepUntil([] { return PrefsMgr::Flag_Today_DailyGift_Received(); }, 120));
    const int dailyId = PrefsMgr::Today_DailyGift_Reveived_SkinId();
    EXPECT_TRUE(saved().HasAvatarId(dailyId));
    eng::PrefStore::reloadForTests();
    EXPECT_EQ(PrefsMgr::Today_DailyGift_Reveived_SkinId(), dailyId) << "in the preference store";
    EXPECT_TRUE(waitGone<PanelBox>());
    tap(world->findFirst<MenuDateLogin>()->btnClose->object());
    EXPECT_TRUE(waitGone<MenuDateLogin>(60));

    // The entrance gift: coins for a video, then its rest.
    auto* entrance = world->findFirst<BtnEntranceGift>();
    tap(entrance->object());
    ASSERT_TRUE(waitFor<PanelEntranceGift>(120)) << "after the video";
    ASSERT_TRUE(waitGone<PanelEntranceGift>(300));
    const int coinsDay2 = saved().coin;
    EXPECT_GE(coinsDay2, 300 + 10) << "300 to 599 and the level's coins";
    EXPECT_TRUE(on(entrance->goCountDown.get()));
    EXPECT_FALSE(saved().CheckAdReward(AdRewardType::EntranceGift));

    // Day 3: 2/5 → 3/5 and no box; a second cleared level earns the level skin;
    // the coin skin is bought.
    nextDay();
    popup = waitFor<PopupDateLoginDetail>(30);
    ASSERT_TRUE(popup);
    EXPECT_EQ(popup->progressText->text(), "Days logged in: 2/5");
    EXPECT_TRUE(waitGone<PopupDateLoginDetail>(400));
    step(30);
    EXPECT_NE(PanelBox::boxType, EuOpenBoxType::date_NewDay) << "no calendar box on day 3";
    declineUnopenedBox();
    clearALevel(2);
    EXPECT_EQ(saved().activitLevelCount, 2);
    tap(world->findFirst<BtnActivity>()->object());
    ASSERT_TRUE(stepUntil([&] { return activeScene() == "MenuActivity"; }, 60));
    step(3);
    ActivityItem *level = nullptr, *coin = nullptr;
    for (auto* r : world->findAll<ActivityItem>()) {
        if (r->skinData->id == 1014) level = r;
        if (r->skinData->id == 3011) coin = r;
    }
    ASSERT_TRUE(level && coin);
    tap(level->btnGet->object());
    EXPECT_TRUE(saved().HasAvatarId(1014));
    ASSERT_TRUE(waitGone<PanelBox>());
    const int beforeBuy = DataMgr::Data().coin;
    ASSERT_GE(beforeBuy, 300) << "the gift and the levels' coins";
    tap(coin->btnBuy->object());
    s = saved();
    EXPECT_TRUE(s.HasAvatarId(3011));
    EXPECT_EQ(s.coin, beforeBuy - 300);
    ASSERT_TRUE(waitGone<PanelBox>());

    // Day 4: the entrance gift again, then two surprise boxes in the shop.
    nextDay();
    EXPECT_TRUE(waitGone<PopupDateLoginDetail>(400));
    declineUnopenedBox();
    tap(world->findFirst<BtnEntranceGift>()->object());
    ASSERT_TRUE(waitFor<PanelEntranceGift>(120));
    ASSERT_TRUE(waitGone<PanelEntranceGift>(300));
    tap(world->findFirst<BtnShop>()->object());
    ASSERT_TRUE(stepUntil([&] { return activeScene() == "MenuShop"; }, 60));
    step(3);
    auto* shop = world->findFirst<MenuShop>();
    for (int price : {100, 125}) {
        SCOPED_TRACE(price);
        const int coins = DataMgr::Data().coin;
        ASSERT_GE(coins, price);
        EXPECT_EQ(shop->btnBuy->textPrice->text(), std::to_string(price));
        tap(shop->btnBuy->object());
        s = saved();
        EXPECT_EQ(s.coin, coins - price);
        seconds(5);  // the box opens and closes
    }
    s = saved();
    EXPECT_EQ(s.shopCount, 2);
    EXPECT_TRUE(s.HasAvatarId(1012) && s.HasAvatarId(3009));
    EXPECT_EQ(shop->brandType, EuShopBrandType::soldOut);

    // Day 5, after a restart: everything kept; the daily values reset; 4/5 → 5/5 offers the day-5 skin.
    nextDay();
    s = DataMgr::Data();
    EXPECT_EQ(s.dailyLoginCount, 5);
    for (int id : {3002, dailyId, 1014, 3011, 1012, 3009}) EXPECT_TRUE(s.HasAvatarId(id)) << id;
    EXPECT_EQ(s.shopCount, 2);
    EXPECT_FALSE(PrefsMgr::Flag_Today_DailyGift_Received());
    EXPECT_EQ(PrefsMgr::Today_DailyGift_Reveived_SkinId(), 0);
    box = waitFor<PanelBox>(600);
    ASSERT_TRUE(box);
    EXPECT_EQ(box->skin->id, 4001);
    EXPECT_TRUE(errors.empty()) << errorText();
}

}  // namespace
}  // namespace run_test
