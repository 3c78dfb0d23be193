/*
 * Places an activity, given as a start day and a duration, in time relative to a begin moment. The
 * state before, during or after is counted in whole 24-hour periods from the begin time in the
 * shared GameData record, while dates and remaining time follow local calendar days from a begin
 * time passed in. Tests that depend on the present pin the clock before asking, and those about
 * calendar days set the time zone first.
 */
#include <gtest/gtest.h>

#include "game/data/ActivityData.h"
#include "tests/game/data/DataTestSupport.h"

namespace {

using data_test::DataTest;
using data_test::PinClock;
using data_test::Ticks;
using namespace std::chrono;

class ActivityDataTest : public DataTest {
protected:
    ActivityData Activity(int startDay, int duration) {
        ActivityData a;
        a.startDay = startDay;
        a.duration = duration;
        a.name = "Spring";
        return a;
    }
};

TEST_F(ActivityDataTest, DateTypeCountsWholeDaysFromTheActivityClock) {
    ActivityData a = Activity(2, 3);
    GameData& d = DataMgr::Data();
    d.activityBeginTime = PackedTime::FromUtcTicks(Ticks(2026, 4, 10, 18));
    // With start day 2 and duration 3 the activity covers days 2, 3 and 4. Day 5, which is 2 + 3,
    // is the first one after it; -1 means not yet begun, 0 running and 1 over.
    const std::pair<int, int> days[] = {{0, -1}, {1, -1}, {2, 0}, {3, 0}, {4, 0}, {5, 1}, {6, 1}};
    for (auto [day, expected] : days) {
        PinClock(Ticks(2026, 4, 10 + day, 18) + 1);
        EXPECT_EQ(a.GetActivityDateType(), expected) << "day " << day;
        EXPECT_EQ(a.IsInActivityDate(), expected == 0) << "day " << day;
    }
    // Whole 24-hour periods: one second short of day 2 is still day 1.
    PinClock(Ticks(2026, 4, 12, 17, 59, 59));
    EXPECT_EQ(a.GetActivityDateType(), -1);
}

TEST_F(ActivityDataTest, AClockThatHasNotStartedIsLongOver) {
    ActivityData a = Activity(0, 7);
    // A new record holds 1 here, a moment so far back that the 7 days of this activity have long
    // passed.
    EXPECT_EQ(DataMgr::Data().activityBeginTime, 1);
    EXPECT_EQ(a.GetActivityDateType(), 1);
}

TEST_F(ActivityDataTest, BeginAndEndAreLocalCalendarDays) {
    // In POSIX notation the sign is reversed: JST-9 is nine hours ahead of UTC.
    data_test::SetTimeZone("JST-9");
    ActivityData a = Activity(2, 3);
    // 20:00 UTC on 9 April is already 10 April in Tokyo.
    int64_t begin = PackedTime::FromUtcTicks(Ticks(2026, 4, 9, 20));
    auto [first, last] = a.GetBeginEndDate(begin);
    // Day 0 is the local date of the begin time, 10 April. The first day is 10 + 2 = 12 and the
    // last, which is included, 12 + 3 - 1 = 14.
    EXPECT_EQ(first, year{2026} / 4 / 12);
    EXPECT_EQ(last, year{2026} / 4 / 14);
}

TEST_F(ActivityDataTest, RemainingTimeRunsToTheMidnightAfterTheLastDay) {
    data_test::SetTimeZone("JST-9");
    ActivityData a = Activity(2, 3);
    int64_t begin = PackedTime::FromUtcTicks(Ticks(2026, 4, 9, 20));
    // Local midnight after 14 April is 15 April 00:00 JST = 14 April 15:00 UTC.
    PinClock(Ticks(2026, 4, 14, 14));
    EXPECT_FLOAT_EQ(a.GetRemainingTime(begin), 3600.0f);
    PinClock(Ticks(2026, 4, 14, 16));
    // An hour past the end gives minus 3600: the result is not held at zero, so callers can meet
    // negative values.
    EXPECT_FLOAT_EQ(a.GetRemainingTime(begin), -3600.0f);
}

}  // namespace
