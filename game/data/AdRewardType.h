#pragma once
// Adverts whose reward has a cool-down; the value indexes the record's
// `lastAdRewardTimeList`. Index 0 holds no reward.
enum class AdRewardType : int {
    ShopCoin = 1,
    Skin = 2,
    EntranceGift = 3,
    Count = 4,
};
