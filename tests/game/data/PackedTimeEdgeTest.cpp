// Packed times at the ends of the date range, in zones from UTC-5 to UTC+14:
// the standard packing's rules, with no value leaving the range.
#include <gtest/gtest.h>

#include "tests/game/data/DataTestSupport.h"

namespace {

using data_test::DataTest;
using data_test::SetTimeZone;

constexpr int64_t H = 3600 * PackedTime::TicksPerSecond;
constexpr int64_t Max = PackedTime::MaxTicks;
constexpr int64_t Day = PackedTime::TicksPerDay;
constexpr int64_t Ceiling = int64_t(1) << 62;

struct Zone {
    const char* tz;
    int64_t offset;  // local minus UTC
};
// POSIX zone strings: the sign is reversed ("<+09>-9" is nine hours east).
const Zone kZones[] = {
    {"UTC0", 0}, {"<+09>-9", 9 * H}, {"<-05>5", -5 * H}, {"<-0330>3:30", -(3 * H + H / 2)}, {"<+14>-14", 14 * H},
};

int64_t Clamp(int64_t t) { return std::clamp<int64_t>(t, 0, Max); }
int64_t Local(int64_t ticks) { return int64_t(uint64_t(ticks) | (uint64_t(1) << 63)); }

class PackedTimeEdgeTest : public DataTest {};

TEST_F(PackedTimeEdgeTest, UtcTimesAtYearOneAndYear9999ConvertToLocalWithinTheRange) {
    const int64_t instants[] = {0, 1, H, 12 * H, Day, Max - Day, Max - 12 * H, Max - H, Max};
    for (const auto& z : kZones) {
        SetTimeZone(z.tz);
        for (int64_t utc : instants) {
            for (int64_t packed : {PackedTime::FromUtcTicks(utc), utc /* unspecified */}) {
                SCOPED_TRACE(std::string(z.tz) + " ticks " + std::to_string(utc));
                EXPECT_TRUE(PackedTime::IsValid(packed));
                EXPECT_EQ(PackedTime::UtcTicks(packed), utc);
                EXPECT_EQ(PackedTime::LocalTicks(packed), Clamp(utc + z.offset));
            }
        }
        // The default login time 0 is day 0 everywhere, never a negative day west of Greenwich.
        EXPECT_EQ(PackedTime::LocalDayNumber(PackedTime::MinValue), 0) << z.tz;
        EXPECT_EQ(PackedTime::LocalDate(0), std::chrono::year_month_day(std::chrono::year{1} / 1 / 1)) << z.tz;
        EXPECT_EQ(PackedTime::LocalDate(PackedTime::FromUtcTicks(Max)),
                  std::chrono::year_month_day(std::chrono::year{9999} / 12 / 31))
            << z.tz;
    }
}

TEST_F(PackedTimeEdgeTest, LocalTimesRoundTripAtBothEndsAsTheStandardPackingDoes) {
    const int64_t locals[] = {0, 1, H, 10 * H, 15 * H, Day, Max - 15 * H, Max - H, Max};
    for (const auto& z : kZones) {
        SetTimeZone(z.tz);
        for (int64_t local : locals) {
            SCOPED_TRACE(std::string(z.tz) + " local " + std::to_string(local));
            int64_t packed = PackedTime::FromLocalTicks(local);
            EXPECT_LT(packed, 0) << "kind Local sets the top bit";
            int64_t utc = local - z.offset;
            // Stored: UTC ticks, wrapped by 2^62 when negative.
            EXPECT_EQ(packed & ((int64_t(1) << 62) - 1), utc < 0 ? utc + Ceiling : utc);
            EXPECT_TRUE(PackedTime::IsValid(packed));
            EXPECT_EQ(PackedTime::LocalTicks(packed), local);
            EXPECT_EQ(PackedTime::UtcTicks(packed), utc);
        }
    }
}

TEST_F(PackedTimeEdgeTest, TheEdgeRulesOfUnpacking) {
    struct Case {
        const char* tz;
        int64_t packed;
        bool valid;
        int64_t local;  // when valid
    } cases[] = {
        // Unwrapping happens above 2^62 - one day, not above the last tick.
        {"UTC0", Local(Max + H), false, 0},
        {"<+14>-14", Local(Ceiling - Day + 1), true, 14 * H - Day + 1 + Day},  // -1 day + 1 tick UTC, +14 h, +1 day
        {"<-05>5", Local(Ceiling - 2 * H), true, Day - 7 * H},                 // -2 h UTC, -5 h local, + a day
        {"<+09>-9", Local(Ceiling - 2 * H), true, 7 * H},
        // Beyond the end, the offset at the end applies; what stays beyond is rejected.
        {"<-05>5", Local(Max + 2 * H), true, Max - 3 * H},
        {"<+09>-9", Local(Max + 2 * H), false, 0},
        {"<-0330>3:30", Local(Max + 3 * H + H / 2), true, Max},
        {"<-0330>3:30", Local(Max + 3 * H + H / 2 + 1), false, 0},
        // UTC and unspecified values beyond the last tick are rejected.
        {"UTC0", int64_t((uint64_t(1) << 62) | uint64_t(Max + 1)), false, 0},
        // All bits set: a local value one tick before the end of day one (unwrapped, plus a day).
        {"UTC0", -1, true, Day - 1},
        {"UTC0", Max + 1, false, 0},
        {"UTC0", (int64_t(1) << 62) - 1, false, 0},
    };
    for (const auto& c : cases) {
        SetTimeZone(c.tz);
        SCOPED_TRACE(std::string(c.tz) + " packed " + std::to_string(c.packed));
        EXPECT_EQ(PackedTime::IsValid(c.packed), c.valid);
        int64_t local = PackedTime::LocalTicks(c.packed);
        EXPECT_GE(local, 0);
        EXPECT_LE(local, Max);
        if (c.valid) {
            EXPECT_EQ(local, c.local);
        }
    }
}

TEST_F(PackedTimeEdgeTest, TimesThatDoNotUnpackAreRepairedOnLoad) {
    data_test::PinClock(data_test::Ticks(2026, 5, 1));
    GameData d = DataMgr::CreateData();
    d.beginPlayTime = Max + 1;
    d.lastPlayTime = Local(Max + 10 * H);
    d.lastDateLoginTime = Local(Max + Day);
    d.activityBeginTime = (int64_t(1) << 62) - 1;
    d.lastAdRewardTimeList = {0, Max + 5, PackedTime::FromUtcTicks(Max), Local(Max + Day)};
    ASSERT_TRUE(StorageMgr::Save("GameData", DataMgr::GameDataToString(d)));
    data_test::Restart();
    GameData& got = DataMgr::Data();
    EXPECT_EQ(got.beginPlayTime, PackedTime::Now());
    EXPECT_EQ(got.lastPlayTime, got.beginPlayTime);
    EXPECT_EQ(got.lastDateLoginTime, 0);
    EXPECT_EQ(got.activityBeginTime, 1);
    EXPECT_EQ(got.lastAdRewardTimeList, (std::vector<int64_t>{0, 0, PackedTime::FromUtcTicks(Max), 0}));
    EXPECT_TRUE(got.IsNewDay());
}

}  // namespace
