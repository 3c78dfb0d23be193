/*
 * Opens the shop panel and derives the badge from ShopMgr, refreshing it on each enable.
 */
#include "game/home/BtnShop.h"

#include "engine/core/ComponentRegistry.h"
#include "game/ads/MixpanelMgr.h"
#include "game/home/ShopMgr.h"
#include "game/ui/GameMgr.h"

ENGINE_REGISTER_COMPONENT(BtnShop);

void BtnShop::onEnable() { UpdateBadge(); }

void BtnShop::OnClick() {
    MixpanelMgr::Point_homeClick("shop");
    GameMgr::OpenPanel_Shop();
    isOpenedShop = true;
}

bool BtnShop::IsBadgeDue() {
    if (!ShopMgr::IsHaveRemainingItem()) return false;
    // Enough coins keep the badge on after a visit; a ready video stops counting once the shop was
    // opened.
    return ShopMgr::IsCoinEnough() || (!isOpenedShop && ShopMgr::IsRvReady());
}

void BtnShop::UpdateBadge() { SetBadge(IsBadgeDue()); }
