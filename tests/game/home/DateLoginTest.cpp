// The login calendar on the pinned data clock: which starts count as a new
// day, what the progress popup and the box offer show, and the calendar rows.
#include "tests/game/home/ComebackFixture.h"

#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/economy/PanelBox.h"
#include "game/home/BtnDateSignIn.h"
#include "game/home/DateLoginItem.h"
#include "game/home/DateLoginMgr.h"
#include "game/home/MenuDateLogin.h"
#include "game/home/MenuHome.h"
#include "game/home/PopupDateLoginDetail.h"
#include "game/home/SkinIconLook.h"

namespace comeback_test {
namespace {

class DateLogin : public ComebackTest {
protected:
    PopupDateLoginDetail* popup() const { return find<PopupDateLoginDetail>(); }
    std::string popupText() const {
        auto* p = popup();
        return p && p->progressText ? p->progressText->text() : "";
    }
    bool menuShown() const {
        MenuHome* m = world->findFirst<MenuHome>(true);
        return m && m->canvas && m->canvas->object().activeSelf();
    }
};

TEST_F(DateLogin, EachLocalDayCountsOnceAndTheProgressPopupShowsFromTheSecondDay) {
    // First start ever: the day counts, no popup.
    goHome(3);
    GameData& d = DataMgr::Data();
    EXPECT_EQ(d.dailyLoginCount, 1);
    EXPECT_EQ(d.lastDateLoginTime, PackedTime::Now());
    EXPECT_FALSE(loaded("PopupDateDetail"));
    EXPECT_FALSE(PrefsMgr::Flag_Today_DateLogin_Showed());

    // Later the same day, and after a restart: still one day.
    AdvanceHours(10);
    restart();
    goHome(3);
    EXPECT_EQ(DataMgr::Data().dailyLoginCount, 1);

    // Day 2 reaches the day-2 skin: 1/2 → 2/2, the reward, then the box offer.
    PrefsMgr::SetFlag_Today_DailyGift_Received(true);
    AdvanceHours(14);
    goHome(0);
    EXPECT_EQ(DataMgr::Data().dailyLoginCount, 2);
    EXPECT_FALSE(PrefsMgr::Flag_Today_DailyGift_Received()) << "the daily values reset on a new day";
    EXPECT_TRUE(PrefsMgr::Flag_Today_DateLogin_Showed());
    frames(2);
    ASSERT_NE(popup(), nullptr);
    EXPECT_EQ(popupText(), "Days logged in: 1/2");
    EXPECT_FALSE(menuShown());
    seconds(1.6);
    EXPECT_EQ(popupText(), "Days logged in: 2/2");
    EXPECT_EQ(popup()->nameText->text(), row(3002)->LocalizedName());
    EXPECT_FALSE(loaded("PanelBox")) << "the box waits for the popup";
    seconds(2.4);
    EXPECT_FALSE(loaded("PopupDateDetail"));
    PanelBox* box = find<PanelBox>();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->skin->id, 3002);
    EXPECT_EQ(PanelBox::boxType, EuOpenBoxType::date_NewDay);
    const int ads = DataMgr::Data().adCount;
    box->btnYes->click();
    frames(4);
    EXPECT_TRUE(DataMgr::Data().HasAvatarId(3002));
    EXPECT_EQ(DataMgr::Data().catHeadgearId, 3002) << "worn at once";
    EXPECT_EQ(DataMgr::Data().adCount, ads + 1);
    EXPECT_EQ(adRequests("rvSignIn"), 1);
    seconds(4);
    EXPECT_FALSE(loaded("PanelBox"));
    EXPECT_TRUE(menuShown());

    // Day 3: 2/5 → 3/5 toward the day-5 skin, closes 1 s after filling, no box.
    AdvanceHours(24);
    goHome(0);
    frames(2);
    EXPECT_EQ(popupText(), "Days logged in: 2/5");
    seconds(1.6);
    EXPECT_EQ(popupText(), "Days logged in: 3/5");
    seconds(0.7);
    EXPECT_TRUE(loaded("PopupDateDetail"));
    seconds(0.5);
    EXPECT_FALSE(loaded("PopupDateDetail"));
    seconds(1);
    EXPECT_FALSE(loaded("PanelBox"));
    EXPECT_TRUE(menuShown());
}

TEST_F(DateLogin, TheDailySurpriseNeverOffersTheSkinTheCalendarBoxOffers) {
    goHome(1);
    // Day 2 after a cleared level: the day-2 skin is the only one left to earn,
    // so the calendar's box has it and the surprise has nothing to offer.
    GameData& d = DataMgr::Data();
    d.stage = 2;
    d.AddAvatar(*row(2040));
    DataMgr::SaveAll();
    AdvanceHours(24);
    goHome(0);
    PanelBox* box = nullptr;
    for (int i = 0; i < 400 && !(box = find<PanelBox>()); ++i) frames(1);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(PanelBox::boxType, EuOpenBoxType::date_NewDay);
    box->btnYes->click();
    frames(4);
    EXPECT_TRUE(DataMgr::Data().HasAvatarId(3002));
    seconds(6);
    EXPECT_FALSE(loaded("PanelBox"));
    EXPECT_FALSE(PrefsMgr::Flag_Today_UnopenedBox_Showed());
    EXPECT_TRUE(menuShown());
}

TEST_F(DateLogin, AClockSetBackCountsNothingUntilTheStoredDayHasPassed) {
    struct Step {
        double hours;  // clock move before this start
        int count;     // the day count after it
    };
    const Step steps[] = {{0, 1}, {24, 2}, {-48, 2}, {24, 2}, {23.9, 2}, {14.2, 3}};
    int warnings = 0;
    auto old = eng::Log::setSink([&](eng::LogLevel l, const std::string& m) {
        if (l == eng::LogLevel::Warning && m.find("lies in the future") != std::string::npos) ++warnings;
    });
    for (const auto& s : steps) {
        AdvanceHours(s.hours);
        DateLoginMgr::CountNewDay();
        EXPECT_EQ(DataMgr::Data().dailyLoginCount, s.count) << "after moving " << s.hours << " h";
    }
    eng::Log::setSink(old);
    EXPECT_EQ(warnings, 1) << "one clear warning, not one per start";
}

TEST_F(DateLogin, DaysFollowTheLocalCalendarOfTheDevice) {
    // 23:30 in Tokyo on the 10th, then 00:30 on the 11th there: one hour, a new day.
    SetTimeZone("Asia/Tokyo");
    DataClock::SetUtcNowTicksForTests(Ticks(2026, 3, 10, 14, 30));
    EXPECT_TRUE(DateLoginMgr::CountNewDay());
    AdvanceHours(1);
    EXPECT_TRUE(DateLoginMgr::CountNewDay());
    EXPECT_EQ(DataMgr::Data().dailyLoginCount, 2);
    // Twenty hours later is still the 11th in Tokyo.
    AdvanceHours(20);
    EXPECT_FALSE(DateLoginMgr::CountNewDay());
}

TEST_F(DateLogin, CalendarRowsShowEachSkinsStateAndClaimTheReachedOnes) {
    GameData& d = DataMgr::Data();
    d.dailyLoginCount = 2;
    MenuDateLogin::ShowDialog({}, nullptr);
    frames(3);
    std::map<int, DateLoginItem*> rows;
    for (auto* r : world->findAll<DateLoginItem>()) rows[r->skin->id] = r;
    ASSERT_EQ(rows.size(), 4u);
    auto on = [](auto& ref) { return ref && ref->object().activeSelf(); };
    struct Case {
        int id;
        const char* progress;
        bool free, video, secret;
    };
    const Case cases[] = {
        {2040, "Day 1/1", true, false, false},  // day 1: free at any time
        {3002, "Day 2/2", false, true, false},
        {4001, "Day 2/5", false, false, false},
        {1004, "Day 2/12", false, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        DateLoginItem* r = rows[c.id];
        EXPECT_EQ(r->progressText->text(), c.progress);
        EXPECT_EQ(on(r->btnGet), c.free);
        EXPECT_EQ(on(r->btnAd), c.video);
        EXPECT_EQ(r->imgQuestion->activeSelf(), c.secret);
        EXPECT_EQ(r->nameText->text() == SkinIconLook::SecretName, c.secret);
    }
    // The free claim grants, wears and saves, closes the calendar and shows the skin.
    rows[2040]->btnGet->click();
    frames(3);
    EXPECT_TRUE(d.HasAvatarId(2040));
    EXPECT_EQ(d.catFaceItemId, 2040);
    seconds(0.5);
    EXPECT_FALSE(loaded("MenuDate"));
    EXPECT_EQ(PanelBox::boxType, EuOpenBoxType::date_Click);
    EXPECT_EQ(events("popupDate", "freeGetToday"), 1);
    DataMgr::UnloadForTests();
    EXPECT_TRUE(DataMgr::Data().HasAvatarId(2040)) << "saved";

    // Reopened after the secret skin's day: its name shows and it is offered for a video.
    seconds(4);
    DataMgr::Data().dailyLoginCount = 12;
    MenuDateLogin::ShowDialog({}, nullptr);
    frames(3);
    for (auto* r : world->findAll<DateLoginItem>()) {
        if (r->skin->id == 1004) {
            EXPECT_EQ(r->nameText->text(), r->skin->LocalizedName());
            EXPECT_FALSE(r->imgQuestion->activeSelf());
            EXPECT_TRUE(on(r->btnAd));
            r->btnAd->click();
        }
        if (r->skin->id == 2040) {
            EXPECT_TRUE(r->checkMark->activeSelf()) << "owned";
        }
    }
    frames(4);
    EXPECT_TRUE(DataMgr::Data().HasAvatarId(1004));
    EXPECT_EQ(adRequests("rvSignIn"), 1);
}

TEST_F(DateLogin, ACalendarThatCannotComeUpGivesTheHomeMenuBackAndTheQueueMovesOn) {
    write("Scenes/MenuDate.json", "{ not a scene");
    PrefsMgr::SetCountClickGo(1);
    goHome(0.5);
    auto* entrance = find<BtnDateSignIn>();
    ASSERT_NE(entrance, nullptr);
    entrance->btn->click();
    frames(4);
    EXPECT_FALSE(loaded("MenuDate"));
    EXPECT_TRUE(menuShown());
    EXPECT_EQ(errorsContaining("MenuDate"), 1);
    PopupDateLoginDetail::ShowDialog(row(3002), nullptr);
    frames(3);
    EXPECT_TRUE(loaded("PopupDateDetail")) << "the next dialog opens";
}

TEST_F(DateLogin, BadgeAsksForAVisitUntilTheCalendarIsOpenedWithTheGiftOpen) {
    DataMgr::Data().dailyLoginCount = 1;
    PrefsMgr::SetFlag_Today_DailyGift_Received(true);
    DataMgr::Data().AddAvatar(*row(2040));
    EXPECT_FALSE(BtnDateSignIn::IsBadgeDue()) << "nothing reached, gift taken";
    DataMgr::Data().dailyLoginCount = 2;
    EXPECT_TRUE(BtnDateSignIn::IsBadgeDue()) << "the day-2 skin waits";
    DataMgr::Data().AddAvatar(*row(3002));
    PrefsMgr::SetFlag_Today_DailyGift_Received(false);
    EXPECT_TRUE(BtnDateSignIn::IsBadgeDue()) << "today's gift waits";
    BtnDateSignIn::isOpenedPanel_WhileAdCanClick = true;
    EXPECT_FALSE(BtnDateSignIn::IsBadgeDue());
}

}  // namespace
}  // namespace comeback_test
