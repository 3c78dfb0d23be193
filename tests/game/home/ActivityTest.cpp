// Time-limited activities on the pinned clock: the activity clock, which row
// is current, the entrance and its countdown, and the activity screen's rows.
#include "tests/game/home/ComebackFixture.h"

#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/economy/PanelBox.h"
#include "game/home/ActivityItem.h"
#include "game/home/BtnActivity.h"
#include "game/home/MenuActivity.h"
#include "game/ui/AniTool.h"

namespace comeback_test {
namespace {

// Checks time-limited activities by moving a pinned clock and reading back the current row, the
// home entrance and the activity screen. Tests start the activity clock with CheckBeginTime() or
// write the begin times directly, then advance time or enter a scene. The player record is shared
// state: it holds the clock's start, the joined activity and the two progress counters. Those
// values must be in place before goHome() or openScreen(), because the screens are built from
// them.
class Activity : public ComebackTest {
protected:
    // Hidden objects are included in the search, since the entrance exists even when it must not
    // be shown.
    BtnActivity* entrance() const { return world->findFirst<BtnActivity>(true); }
    ActivityItem* rowOf(int id) const {
        for (auto* r : world->findAll<ActivityItem>(true)) {
            // A row without skin data is skipped rather than dereferenced. When no row has the id
            // the result is null, so tests check it or rely on a known sheet.
            if (r->skinData && r->skinData->id == id) return r;
        }
        return nullptr;
    }
    // Reads the button's own switch and ignores its parents. A missing button counts as off.
    static bool on(eng::Button* b) { return b && b->object().activeSelf(); }
    void openScreen() {
        SceneMgr::Ins()->LoadScene(GameScenes::MenuActivity);
        frames(3);
        ASSERT_TRUE(loaded("MenuActivity"));
    }
};

TEST_F(Activity, TheClockStartsAtTheFirstCheckAndRowsFollowItByWholeDays) {
    // The value 1 in a new record means that the clock has not started.
    EXPECT_EQ(DataMgr::Data().activityBeginTime, 1);
    EXPECT_EQ(ActivityMgr::GetCurrent(), nullptr) << "no activity before the clock runs";
    ActivityMgr::CheckBeginTime();
    const int64_t start = PackedTime::UtcTicks(PackedTime::Now());
    EXPECT_EQ(DataMgr::Data().activityBeginTime, PackedTime::Now());
    AdvanceHours(1);
    ActivityMgr::CheckBeginTime();
    EXPECT_EQ(DataMgr::Data().activityBeginTime, PackedTime::FromUtcTicks(start)) << "started once";
    struct Case {
        double hours;  // since the clock started
        int current;   // id, 0 for none
    };
    // Spring: startDay 0 for 3 days; Halloween: startDay 3 for 7 days.
    const Case cases[] = {{0, 1}, {71.9, 1}, {72, 2}, {239.9, 2}, {240, 0}};
    for (const auto& c : cases) {
        // Each time is set from the fixed start and not from the previous case, so the cases do
        // not add up.
        DataClock::SetUtcNowTicksForTests(start + int64_t(c.hours * 3600 * PackedTime::TicksPerSecond));
        auto a = ActivityMgr::GetCurrent();
        EXPECT_EQ(a ? a->id : 0, c.current) << c.hours << " h";
    }
}

TEST_F(Activity, ALaterRowWaitsForItsDayAndEndsAtTheMidnightAfterItsLastDay) {
    UseSheets(kSkins, R"([{"id": 5, "startDay": 2, "duration": 2, "skinIdS": "1014", "name": "Spring"}])");
    ActivityMgr::CheckBeginTime();  // 2026-03-10 10:00 UTC
    AdvanceHours(47.9);
    EXPECT_EQ(ActivityMgr::GetCurrent(), nullptr);
    // Completes 48 hours, two whole days after the start, which is when startDay 2 is reached.
    AdvanceHours(0.1);
    auto a = ActivityMgr::GetCurrent();
    ASSERT_NE(a, nullptr);
    // Days 2 and 3 after the first play (the 10th): the 12th and 13th; over at midnight on the 14th.
    const int64_t first = DataMgr::Data().beginPlayTime;
    auto [begin, end] = a->GetBeginEndDate(first);
    EXPECT_EQ(begin, std::chrono::year_month_day{std::chrono::year{2026} / 3 / 12});
    // The end date is the last day of the activity and is itself included, so two days from the
    // 12th end on the 13th.
    EXPECT_EQ(end, std::chrono::year_month_day{std::chrono::year{2026} / 3 / 13});
    EXPECT_EQ(MenuActivity::DateRangeText(*a, first), "3/12 - 3/13");
    // 14 hours are left of the 12th and 24 of the 13th, which makes 38 hours.
    EXPECT_FLOAT_EQ(a->GetRemainingTime(first), float(38 * 3600));  // from the 12th 10:00 to the 14th 00:00
}

TEST_F(Activity, TheEntranceShowsDuringAnActivityOnceThreeRunsWereStarted) {
    struct Case {
        int runs;
        double hours;  // after the clock's start
        bool shown;
        int counters;  // activityAdCount and activitLevelCount afterwards
    };
    const Case cases[] = {
        {3, 50, true, 0},    // new activity: counters restart; its last day is running
        {2, 0, false, 5},    // hidden under three runs, counters untouched
        {3, 240, false, -1}  // no activity: counters -1
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.runs * 1000 + c.hours);
        GameData& d = DataMgr::Data();
        // The clock and the first play that long ago.
        const int64_t ago = int64_t(c.hours * 3600) * PackedTime::TicksPerSecond;
        // Both times move back together, because the current row follows the activity clock while
        // the dates and the remaining time follow the first play.
        d.activityBeginTime = d.beginPlayTime = PackedTime::FromUtcTicks(PackedTime::UtcTicks(PackedTime::Now()) - ago);
        // No row has id 7, so an activity found by the home screen counts as new and restarts the
        // counters.
        d.lastPlayActivityId = 7;
        // 5 differs from both outcomes, 0 and -1, so untouched counters can be told apart from
        // rewritten ones.
        d.activityAdCount = d.activitLevelCount = 5;
        PrefsMgr::SetCountClickGo(c.runs);
        goHome(0.3);
        BtnActivity* b = entrance();
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(b->object().activeInHierarchy(), c.shown);
        EXPECT_EQ(d.activityAdCount, c.counters);
        EXPECT_EQ(d.activitLevelCount, c.counters);
        if (c.shown) {
            EXPECT_EQ(d.lastPlayActivityId, 1);
            const std::string before = b->textTime->text();
            EXPECT_FALSE(before.empty());
            // 50 hours back from the 10th at 10:00 is the 8th at 08:00, so the three days end at
            // midnight after the 10th. With 14 hours left the text shows seconds and changes
            // within this wait, which a text in days would not.
            seconds(2.1);
            EXPECT_NE(b->textTime->text(), before) << "the countdown moves";
        }
        // Leaving the home screen makes the next round build a new entrance from the next case's
        // record.
        goDevScreen();
    }
}

TEST_F(Activity, CountdownTextsOfTheEntrance) {
    // 90000 seconds are 25 hours, a little over one day, so the text rounds up to two.
    EXPECT_EQ(BtnActivity::TimeText(90000), "2d") << "a day or more: days only, rounded up";
    EXPECT_EQ(BtnActivity::TimeText(3600), "1:00:01") << "under a day: h:mm:ss of the ceiling";
}

TEST_F(Activity, RowsBuyWithCoinsEarnByVideosAndByClearedLevels) {
    ActivityMgr::CheckBeginTime();
    GameData& d = DataMgr::Data();
    // Records activity 1 as already joined, so the counters set next are its progress and not
    // leftovers from another one.
    d.lastPlayActivityId = 1;
    d.activityAdCount = 2;
    d.activitLevelCount = 2;
    // Exactly the price of the coin skin, so the purchase must succeed and leave 0.
    d.coin = 600;
    openScreen();
    EXPECT_EQ(find<MenuActivity>()->textTitle->text(), "Spring Festival");

    ActivityItem* rv = rowOf(1015);
    ASSERT_NE(rv, nullptr);
    EXPECT_EQ(rv->progressText->text(), "2/3");
    EXPECT_TRUE(on(rv->btnRv.get()));
    EXPECT_TRUE(AniTool::HasAdBtnAni(*rv->transAd));
    rv->btnRv->click();
    // The simulated video needs a few frames before its reward raises the count from 2 to 3.
    frames(4);
    EXPECT_TRUE(d.HasAvatarId(1015)) << "the third video earns it";
    EXPECT_EQ(d.activityAdCount, 3);
    EXPECT_EQ(PanelBox::boxType, EuOpenBoxType::activity);
    EXPECT_TRUE(rv->goDuigou->activeSelf());
    EXPECT_FALSE(on(rv->btnRv.get()));
    // Lets the reward box finish before the next row is pressed.
    seconds(4);

    ActivityItem* coin = rowOf(3011);
    ASSERT_TRUE(on(coin->btnBuy.get()));
    EXPECT_TRUE(coin->btnBuy->interactable());
    EXPECT_EQ(coin->priceText->text(), "600");
    coin->btnBuy->click();
    frames(2);
    EXPECT_TRUE(d.HasAvatarId(3011));
    EXPECT_EQ(d.coin, 0);
    seconds(4);

    ActivityItem* level = rowOf(1014);
    // Reaching 2/2 does not grant the skin. It only brings up the button that does.
    EXPECT_EQ(level->progressText->text(), "2/2");
    ASSERT_TRUE(on(level->btnGet.get()));
    level->btnGet->click();
    frames(2);
    EXPECT_TRUE(d.HasAvatarId(1014));
    seconds(4);
    EXPECT_EQ(events("popupActivity", "coinBuy"), 1);
    EXPECT_EQ(events("popupActivity", "Get"), 1);
    // Drops the record held in memory, so the ownership checks read what was saved.
    DataMgr::UnloadForTests();
    for (int id : {1014, 1015, 3011}) EXPECT_TRUE(DataMgr::Data().HasAvatarId(id)) << id << " saved";
}

TEST_F(Activity, ABrokenSheetOrRecordGivesOneWarningAndADefinedState) {
    int warnings = 0;
    auto old = eng::Log::setSink([&](eng::LogLevel l, const std::string&) { warnings += l == eng::LogLevel::Warning; });
    // Warnings given once per key may have been used up by earlier tests. Forgetting the keys
    // makes the count start from zero here.
    eng::Log::resetOnceKeys();
    UseSheets(kSkins, R"([
      {"id": 1, "startDay": 0, "duration": 0, "skinIdS": "1014", "name": "Spring"},
      {"id": 2, "startDay": 0, "duration": 3, "skinIdS": "1015", "name": "Halloween"},
      {"id": 3, "startDay": 1, "duration": 3, "skinIdS": "3011", "name": "Winter"}
    ])");
    ActivityMgr::CheckBeginTime();
    // 30 hours is day 1, where row 2 (days 0 to 2) and row 3 (days 1 to 3) both apply. Row 1 lasts
    // zero days and can never be current.
    AdvanceHours(30);
    // Asking three times shows that repeated calls add no further warnings.
    for (int i = 0; i < 3; ++i) {
        auto a = ActivityMgr::GetCurrent();
        ASSERT_NE(a, nullptr);
        EXPECT_EQ(a->id, 2) << "an empty row never shows; of two overlapping ones the earlier wins";
    }
    // The sink holds a reference to the local counter, so it must be replaced before this function
    // returns.
    eng::Log::setSink(old);
    EXPECT_EQ(warnings, 2) << "one for the empty row, one for the overlap";

    // Counters out of range show within the goal, and nothing is granted by them.
    GameData& d = DataMgr::Data();
    d.lastPlayActivityId = 2;
    d.activityAdCount = -7;
    openScreen();
    // A negative counter is shown as 0, and further down a million is shown as the goal of 3.
    EXPECT_EQ(rowOf(1015)->progressText->text(), "0/3");
    // The screen is left and opened again so that its rows are rebuilt from the changed counter.
    goDevScreen();
    d.activityAdCount = 1'000'000;
    openScreen();
    EXPECT_EQ(rowOf(1015)->progressText->text(), "3/3");
    EXPECT_FALSE(d.HasAvatarId(1015)) << "shown as reached, granted only by its button";
    EXPECT_TRUE(on(rowOf(1015)->btnGet.get()));
}

}  // namespace
}  // namespace comeback_test
