/*
 * Answers the daily gift queries from the unowned skins and the stored id of today's gift.
 */
#include "game/home/DailyGiftsMgr.h"

#include "game/data/DataMgr.h"
#include "game/data/PrefsMgr.h"
#include "game/home/UnownedSkins.h"

SkinSheetMgr::Rows DailyGiftsMgr::GetSkin_DailyGift() { return UnownedSkins::Of(ObtainType::DailyGift); }

DailyGiftsMgr::SkinPtr DailyGiftsMgr::GetCurrentOne(Random* rng) {
    return UnownedSkins::PickOne(GetSkin_DailyGift(), rng);
}

DailyGiftsMgr::SkinPtr DailyGiftsMgr::GetTodayReceivedGift() {
    const int id = PrefsMgr::Today_DailyGift_Reveived_SkinId();
    // Zero means nothing received today; DateLoginMgr::CountNewDay writes it on each new day.
    if (id == 0) return nullptr;
    return SkinSheetMgr::GetData(id);
}
