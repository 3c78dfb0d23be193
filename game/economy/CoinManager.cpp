/*
 * Keeps the coin number on screen in step with the player record and works out what things cost or
 * pay. Gains change ownCoin and the record by the same amount, then push the new total to the bar;
 * SubCoin changes ownCoin alone. The formulas are static, so they need no manager in the scene.
 */
#include "game/economy/CoinManager.h"

#include <algorithm>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldReader.h"
#include "game/data/DataMgr.h"
#include "game/economy/CoinBar.h"
#include "game/util/Random.h"

ENGINE_REGISTER_COMPONENT(CoinManager);

void CoinManager::read(eng::FieldReader& fields) {
    fields.readRef("coinBar", coinBar);
    fields.read("duration", duration);
}

void CoinManager::ChangeCoin(int32_t coin) {
    ownCoin = coin;
    if (CoinBar* bar = coinBar.get()) bar->SetValue(ownCoin);
}

void CoinManager::AddCoinInGame() {
    constexpr int32_t kRunCoin = 5;
    ownCoin = GameData::SaturatingAdd(ownCoin, kRunCoin);
    DataMgr::Data().AddCoin(kRunCoin);
    if (CoinBar* bar = coinBar.get()) bar->SetValue(ownCoin);
}

void CoinManager::AddCoin(int32_t coin) {
    ownCoin = GameData::SaturatingAdd(ownCoin, coin);
    DataMgr::Data().AddCoin(coin);
    if (CoinBar* bar = coinBar.get()) bar->SetValue_Ani(ownCoin, duration);
}

void CoinManager::AddCoin_Reawrd(int32_t value) {
    AddCoin(value);
    DataMgr::SaveAll();
}

void CoinManager::SubCoin(int32_t coin) {
    ownCoin -= coin;
    if (CoinBar* bar = coinBar.get()) bar->SubCoin(ownCoin, duration);
}

// ---------------------------------------------------------------- formulas

int32_t CoinManager::GetShopCost() { return GetShopCost(DataMgr::Data().shopCount); }

int32_t CoinManager::GetShopCost(int32_t ownCount) {
    constexpr int64_t kCap = 3000;
    const int64_t n = ownCount;
    // Past this the price is capped anyway; stopping here keeps n² × k from overflowing.
    if (n * n > kCap) return static_cast<int32_t>(kCap);
    // n = 7 gives 49 × 25 + 100 = 1325; n = 8 gives 64 × 50 + 100 = 3300, which is cut to 3000.
    const int64_t k = n <= 7 ? 25 : 50;
    return static_cast<int32_t>(std::min(n * n * k + 100, kCap));
}

int32_t CoinManager::GetShop_AddCoin() {
    const GameData& d = DataMgr::Data();
    return GetShop_AdReward(d.adCount, d.shopCount);
}

int32_t CoinManager::GetShop_AdReward(int32_t adCount, int32_t shopCount) {
    constexpr int64_t kCap = 500;
    // Up to 3 purchases the price for 1 is the basis. With shopCount 5 and adCount 2 the basis is
    // 3, so 325 + 60 + 10 = 395.
    const auto basis = static_cast<int32_t>(std::max<int64_t>(1, int64_t{shopCount} - 2));
    const int64_t reward = int64_t{GetShopCost(basis)} + 30 * int64_t{adCount} + 10;
    return static_cast<int32_t>(std::min(kCap, reward));
}

int32_t CoinManager::GetAddCount_EntranceGift() { return Rng().Next(300, 600); }

int32_t CoinManager::GetAddCount_Level() {
    const int32_t s = DataMgr::Data().stage;
    if (s == 2) return 25;
    if (s == 3) return 30;
    // Two coins more for every three stages: 20 at stage 1, 22 at stage 4, and the cap of 80 from
    // stage 91 on.
    const int64_t v = 20 + 2 * ((int64_t{s} - 1) / 3);
    return static_cast<int32_t>(std::min<int64_t>(80, v));
}

int32_t CoinManager::GetMulti_Level() {
    const int32_t s = DataMgr::Data().stage;
    if (s == 2) return 5;
    if (s == 3) return 6;
    return Rng().Next(3, 7);
}

int32_t CoinManager::GetAddCoin_Survival(int32_t catCount) {
    const int64_t c = catCount;
    // 10 gives 0 + 40 = 40 and 30 gives 30 + 40 = 70; 0 gives 0, which the clamp lifts to 1.
    const int64_t v = std::max<int64_t>(0, 3 * c - 60) + 2 * std::min<int64_t>(20, 4 * c);
    return static_cast<int32_t>(std::clamp<int64_t>(v, 1, INT32_MAX));
}

int32_t CoinManager::GetMulti_Survival() { return Rng().Next(3, 7); }

Random& CoinManager::Rng() {
    // Starts again with each run's seed.
    static unsigned generation = 0;
    static std::optional<Random> rng;
    return Random::Shared(generation, rng);
}
