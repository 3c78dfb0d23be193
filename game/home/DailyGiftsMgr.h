#pragma once
// The daily gift's queries: the unowned mystery skins, today's pick and the
// skin received today.
#include <memory>

#include "game/data/SkinSheetMgr.h"

class Random;

class DailyGiftsMgr {
public:
    using SkinPtr = std::shared_ptr<const SkinData>;

    // Unowned skins of obtain type DailyGift, in sheet order.
    static SkinSheetMgr::Rows GetSkin_DailyGift();
    static bool IsHaveRemainingItem() { return !GetSkin_DailyGift().empty(); }
    // A uniformly random unowned one, or null.
    static SkinPtr GetCurrentOne(Random* rng = nullptr);
    // The first row whose id is today's received gift, or null.
    static SkinPtr GetTodayReceivedGift();
};
