#include "game/home/ShopMgr.h"

#include "game/data/DataMgr.h"
#include "game/economy/CoinManager.h"
#include "game/home/UnownedSkins.h"

bool ShopMgr::IsCoinEnough() { return DataMgr::Data().coin >= CoinManager::GetShopCost(); }
bool ShopMgr::IsRvReady() { return DataMgr::Data().CheckAdReward(AdRewardType::ShopCoin); }
float ShopMgr::NeedCountDown() { return DataMgr::Data().GetAdRewardRemainingTime(AdRewardType::ShopCoin); }

SkinSheetMgr::Rows ShopMgr::GetShopSkinS() { return UnownedSkins::Of(ObtainType::Shop); }

ShopMgr::SkinPtr ShopMgr::GetRandomOne(Random* rng) { return UnownedSkins::PickOne(GetShopSkinS(), rng); }
