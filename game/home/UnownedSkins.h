#pragma once
// The skins of one obtain type that the player does not own yet, and a
// uniform pick among them: what the daily gift and the shop hand out.
#include <memory>

#include "game/data/SkinSheetMgr.h"

class Random;

class UnownedSkins {
public:
    // In sheet order.
    static SkinSheetMgr::Rows Of(ObtainType type);
    // Null for an empty list; `rng` null draws from a fresh generator.
    static std::shared_ptr<const SkinData> PickOne(const SkinSheetMgr::Rows& rows, Random* rng);
};
