/*
 * Pins the coin formulas to tables of worked values: shop cost, advert reward, level and survival
 * rewards, random multipliers and the size of a coin burst. Several formulas read their inputs
 * from the shared record, so a test writes stage, shopCount or adCount there before the call.
 * Cases cluster at the points where a formula changes branch, and huge or negative counts check
 * the limits.
 */
#include <gtest/gtest.h>

#include <climits>
#include <set>

#include "game/util/Random.h"
#include "tests/game/economy/CoinTestWorld.h"

namespace {

using CoinFormulaTest = CoinTestWorld;

// Up to 7 purchases the cost is 100 + 25 * n * n, so n = 7 gives 100 + 1225 = 1325. From 8 on it
// is a flat 3000, where the square would give only 1700.
TEST_F(CoinFormulaTest, ShopCostGrowsWithPurchasesUpToItsCap) {
    const int expected[] = {100, 125, 200, 325, 500, 725, 1000, 1325, 3000, 3000};
    for (int n = 0; n < 10; ++n) EXPECT_EQ(CoinManager::GetShopCost(n), expected[n]) << n << " purchases";
    EXPECT_EQ(CoinManager::GetShopCost(100000), 3000) << "no overflow on a huge count";
    EXPECT_EQ(CoinManager::GetShopCost(INT_MAX), 3000);
    DataMgr::Data().shopCount = 3;
    EXPECT_EQ(CoinManager::GetShopCost(), 325);
}

TEST_F(CoinFormulaTest, ShopAdvertRewardFollowsAdvertsAndPurchases) {
    struct Case {
        int adCount, shopCount, reward;
    };
    for (const Case& c : {Case{0, 0, 135}, Case{20, 0, 500}, Case{0, 5, 335}, Case{3, 2, 225}, Case{2, 4, 270},
                          Case{INT_MAX, 0, 500}}) {
        EXPECT_EQ(CoinManager::GetShop_AdReward(c.adCount, c.shopCount), c.reward) << c.adCount << ", " << c.shopCount;
    }
    // The advert count picks the cost here, not the purchase count: cost(1) is 125 and 125 + 30 +
    // 10 = 165, while cost(3) alone would be 325.
    DataMgr::Data().adCount = 1;
    DataMgr::Data().shopCount = 3;
    EXPECT_EQ(CoinManager::GetShop_AddCoin(), 165);  // cost(1) + 30 + 10, from the record
}

// Stages 1 to 3 pay 20, 25 and 30. From stage 4 the reward is 20 + 2 * ((s - 1) / 3) in whole
// numbers: stage 89 gives 88 / 3 = 29, so 78. It stops at 80, and stage 0 pays the same as stage
// 1.
TEST_F(CoinFormulaTest, LevelRewardByStage) {
    struct Case {
        int stage, coins;
    };
    // 5, 6 and 9 tell (s - 1) / 3 from s / 3 and (s + 1) / 3; 90 and 91 sit on the cap.
    for (const Case& c :
         {Case{1, 20}, Case{2, 25}, Case{3, 30}, Case{4, 22}, Case{5, 22}, Case{6, 22}, Case{7, 24}, Case{9, 24},
          Case{10, 26}, Case{89, 78}, Case{90, 78}, Case{91, 80}, Case{100, 80}, Case{0, 20}}) {
        DataMgr::Data().stage = c.stage;
        EXPECT_EQ(CoinManager::GetAddCount_Level(), c.coins) << "stage " << c.stage;
    }
}

// Each of the first 5 cats pays 8 coins, then the reward rests at 40 up to 20 cats, and each cat
// after that adds 3: 30 cats give 40 + 10 * 3 = 70. Zero or a negative count still pays 1.
TEST_F(CoinFormulaTest, SurvivalRewardByCatsFound) {
    struct Case {
        int cats, coins;
    };
    // 4 and 6 sit either side of the 20-coin bound of the first part, 19 to 21 around the second's start.
    for (const Case& c : {Case{0, 1}, Case{1, 8}, Case{4, 32}, Case{5, 40}, Case{6, 40}, Case{19, 40}, Case{20, 40},
                          Case{21, 43}, Case{30, 70}, Case{100, 280}, Case{-5, 1}}) {
        EXPECT_EQ(CoinManager::GetAddCoin_Survival(c.cats), c.coins) << c.cats << " cats";
    }
}

TEST_F(CoinFormulaTest, RandomFormulasStayInTheirRangesAndReachBothEnds) {
    // The fixed seed makes the draws the same on every run, so the range checks below cannot fail
    // by chance now and then.
    CoinManager::Rng() = Random(20240611);
    DataMgr::Data().stage = 2;
    EXPECT_EQ(CoinManager::GetMulti_Level(), 5);
    DataMgr::Data().stage = 3;
    EXPECT_EQ(CoinManager::GetMulti_Level(), 6);
    DataMgr::Data().stage = 9;
    std::set<int> level, survival, gift;
    // The gift has 300 possible values, so 20000 draws hit each about 67 times on average. That is
    // enough to expect every one, which the size check of 300 relies on.
    for (int i = 0; i < 20000; ++i) {
        level.insert(CoinManager::GetMulti_Level());
        survival.insert(CoinManager::GetMulti_Survival());
        gift.insert(CoinManager::GetAddCount_EntranceGift());
    }
    EXPECT_EQ(level, (std::set<int>{3, 4, 5, 6}));
    EXPECT_EQ(survival, (std::set<int>{3, 4, 5, 6}));
    EXPECT_EQ(*gift.begin(), 300);
    EXPECT_EQ(*gift.rbegin(), 599);
    EXPECT_EQ(gift.size(), 300u);
}

// The burst has a third of the amount in coins, held between 10 and 35. Above 10 coins the radius
// is 200 + 250 / (n - 10), so 36 gives 12 coins and 200 + 125 = 325. At exactly 10 the divisor
// would be zero, and the radius is plain 200.
TEST(FlyByCountArgsTest, CoinsAndRadiusFollowTheAmount) {
    struct Case {
        int count, coins;
        float radius;
    };
    for (const Case& c : {Case{30, 10, 200}, Case{0, 10, 200}, Case{-9, 10, 200}, Case{33, 11, 450}, Case{36, 12, 325},
                          Case{60, 20, 225}, Case{105, 35, 210}, Case{3000, 35, 210}}) {
        const auto [n, radius] = FlyCoinMgr::FlyByCountArgs(c.count);
        EXPECT_EQ(n, c.coins) << c.count;
        EXPECT_EQ(radius, c.radius) << c.count;
    }
}

}  // namespace
