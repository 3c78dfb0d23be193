#pragma once
// The shop's queries: the price against the coins, the free-coin video's
// cool-down, and the shop skins still to sell.
#include <memory>

#include "game/data/SkinSheetMgr.h"

class Random;

class ShopMgr {
public:
    using SkinPtr = std::shared_ptr<const SkinData>;

    static bool IsCoinEnough();
    static bool IsRvReady();
    // Seconds left of the free-coin video's cool-down.
    static float NeedCountDown();
    static bool IsHaveRemainingItem() { return !GetShopSkinS().empty(); }
    // Unowned skins of obtain type Shop, in sheet order.
    static SkinSheetMgr::Rows GetShopSkinS();
    // A uniformly random one of them, or null.
    static SkinPtr GetRandomOne(Random* rng = nullptr);
};
