/*
 * Checks the time rules of the game record, namely the advert cool-down and the new-day test, and
 * the packed 64-bit times they are stored in. The GameDataTest cases use the DataTest fixture and
 * mostly a pinned clock that they move by hand. The PackedTimeTest cases run without a fixture, so
 * they set the time zone themselves when it matters.
 */
#include <gtest/gtest.h>

#include "game/data/GameData.h"
#include "tests/game/data/DataTestSupport.h"

namespace {

using data_test::AdvanceSeconds;
using data_test::DataTest;
using data_test::PinClock;
using data_test::Ticks;

class GameDataTest : public DataTest {};

TEST_F(GameDataTest, AdvertRewardsCoolDownForFifteenSeconds) {
    PinClock(Ticks(2026, 5, 1, 10));
    GameData& d = DataMgr::Data();
    EXPECT_TRUE(d.CheckAdReward(AdRewardType::ShopCoin)) << "never taken";
    d.ShowedAdReward(AdRewardType::ShopCoin);
    AdvanceSeconds(5);
    EXPECT_FLOAT_EQ(d.GetAdRewardRemainingTime(AdRewardType::ShopCoin), 10.0f);
    EXPECT_FALSE(d.CheckAdReward(AdRewardType::ShopCoin));
    EXPECT_TRUE(d.CheckAdReward(AdRewardType::EntranceGift)) << "each reward has its own time";
    AdvanceSeconds(10);
    // After exactly 15 seconds the remainder is 0, and that already counts as ready.
    EXPECT_FLOAT_EQ(d.GetAdRewardRemainingTime(AdRewardType::ShopCoin), 0.0f);
    EXPECT_TRUE(d.CheckAdReward(AdRewardType::ShopCoin));
    // A clock set back lengthens the wait until it passes the stored time again.
    AdvanceSeconds(-60);
    // The clock now stands 45 seconds before the stored time, so 15 + 45 = 60 seconds remain.
    EXPECT_FLOAT_EQ(d.GetAdRewardRemainingTime(AdRewardType::ShopCoin), 60.0f);
}

TEST_F(GameDataTest, TheSkinRewardHasNoCoolDown) {
    GameData& d = DataMgr::Data();
    d.ShowedAdReward(AdRewardType::Skin);
    // The value -1 marks a reward without a cool-down, which CheckAdReward lets through even right
    // after it was shown.
    EXPECT_FLOAT_EQ(d.GetAdRewardRemainingTime(AdRewardType::Skin), -1.0f);
    EXPECT_TRUE(d.CheckAdReward(AdRewardType::Skin));
}

TEST_F(GameDataTest, RewardTimesSurviveASaveAsPackedUtcTimes) {
    PinClock(Ticks(2026, 5, 1, 10));
    DataMgr::Data().ShowedAdReward(AdRewardType::EntranceGift);
    DataMgr::SaveAll();
    data_test::Restart();
    // EntranceGift uses the last of the four places in the list.
    EXPECT_EQ(DataMgr::Data().lastAdRewardTimeList[3], PackedTime::FromUtcTicks(Ticks(2026, 5, 1, 10)));
    AdvanceSeconds(3);
    // The wait runs on across the restart: 15 - 3 = 12 seconds.
    EXPECT_FLOAT_EQ(DataMgr::Data().GetAdRewardRemainingTime(AdRewardType::EntranceGift), 12.0f);
}

TEST_F(GameDataTest, AnAdvertCountsTowardsTheActivityToo) {
    DataMgr::AddAdCount();
    DataMgr::AddAdCount();
    EXPECT_EQ(DataMgr::Data().adCount, 2);
    EXPECT_EQ(DataMgr::Data().activityAdCount, 2);
    data_test::Restart();
    EXPECT_EQ(DataMgr::Data().adCount, 2) << "AddAdCount saves";
}

TEST_F(GameDataTest, ANewDayIsALaterLocalCalendarDate) {
    // The sign in a POSIX zone string is reversed, so "JST-9" is nine hours east of UTC.
    data_test::SetTimeZone("JST-9");
    GameData& d = DataMgr::Data();
    // The stored time is 0, which is day one of year 1 and so earlier than any date of today.
    EXPECT_TRUE(d.IsNewDay()) << "never logged in";
    // 14:00 UTC is 23:00 in Tokyo; 15:30 UTC is the next local day.
    PinClock(Ticks(2026, 5, 1, 14));
    d.lastDateLoginTime = PackedTime::Now();
    EXPECT_FALSE(d.IsNewDay());
    // From 23:00 local time, 90 minutes lead to 00:30 on 2 May; the date decides, not 24 hours
    // passed.
    AdvanceSeconds(90 * 60);
    EXPECT_TRUE(d.IsNewDay());
}

TEST(PackedTimeTest, PacksTicksWithTheKindInTheTopBits) {
    const int64_t ticks = Ticks(2024, 1, 1);
    EXPECT_EQ(ticks, 638396640000000000);  // DateTime(2024, 1, 1).Ticks
    int64_t packed = PackedTime::FromUtcTicks(ticks);
    // The low 62 bits hold the ticks and the top two the kind: 0 unspecified, 1 UTC, 2 local.
    EXPECT_EQ(packed, ticks | (int64_t(1) << 62));
    EXPECT_EQ(PackedTime::KindOf(packed), PackedTime::Kind::Utc);
    EXPECT_EQ(PackedTime::UtcTicks(packed), ticks);
    EXPECT_EQ(PackedTime::KindOf(ticks), PackedTime::Kind::Unspecified);
    EXPECT_EQ(PackedTime::UtcTicks(ticks), ticks);
    // A local value holds UTC ticks with bit 63 set; negative ones are wrapped by 2^62.
    int64_t local = int64_t(uint64_t(ticks) | (uint64_t(2) << 62));
    EXPECT_EQ(PackedTime::KindOf(local), PackedTime::Kind::Local);
    EXPECT_EQ(PackedTime::UtcTicks(local), ticks);
    // Minus one hour in ticks does not fit the unsigned 62 bits, so 2^62 is added for storing and
    // taken off again on reading.
    int64_t wrapped = int64_t((uint64_t(-36000000000LL + (int64_t(1) << 62))) | (uint64_t(2) << 62));
    EXPECT_EQ(PackedTime::UtcTicks(wrapped), -36000000000LL);
    EXPECT_EQ(PackedTime::UtcTicks(PackedTime::MinValue), 0);
}

TEST(PackedTimeTest, LocalDatesFollowTheTimeZone) {
    data_test::SetTimeZone("JST-9");
    int64_t t = PackedTime::FromUtcTicks(Ticks(2026, 12, 31, 20));
    // 20:00 UTC on 31 December is 05:00 on 1 January in Tokyo. The zone is applied on reading, so
    // the same value gives the old date again under UTC.
    EXPECT_EQ(PackedTime::LocalDate(t), std::chrono::year{2027} / 1 / 1);
    data_test::SetTimeZone("UTC");
    EXPECT_EQ(PackedTime::LocalDate(t), std::chrono::year{2026} / 12 / 31);
    EXPECT_EQ(PackedTime::LocalDate(PackedTime::MinValue), std::chrono::year{1} / 1 / 1);
}

}  // namespace
