/*
 * Works out the skin entrance's red point from the skin sheet and the record, and opens the skin
 * panel. The static set and flag are shared by all instances and last as long as the process.
 */
#include "game/home/BtnSkin.h"

#include "engine/core/ComponentRegistry.h"
#include "game/ads/MixpanelMgr.h"
#include "game/data/DataMgr.h"
#include "game/data/SkinSheetMgr.h"
#include "game/home/HomeMgr.h"
#include "game/home/MenuHome.h"

ENGINE_REGISTER_COMPONENT(BtnSkin);

bool BtnSkin::IsShowRedPoint() {
    const GameData& record = DataMgr::Data();
    bool anyNew = false, anyClaimable = false;
    for (const auto& row : SkinSheetMgr::DataS()) {
        if (row->IsNewer()) anyNew = true;
        if (row->IsActivity() || record.HasAvatar(*row) || !row->IsConditionEnough(record)) continue;
        anyClaimable = true;
        // Insertion succeeds only for an id not met before. With 4 and 7 known and the menu
        // opened, 9 becoming claimable clears the flag and brings the red point back.
        if (staticEnoughSkin.insert(row->id).second) staticIsShowEnoughRePoint = false;
    }
    return anyNew || (anyClaimable && !staticIsShowEnoughRePoint);
}

void BtnSkin::UpdateBadge() { SetBadge(IsShowRedPoint()); }

void BtnSkin::OnClick() {
    MixpanelMgr::Point_homeClick("skin");
    staticIsShowEnoughRePoint = true;
    MenuHome* home = homeUI.get();
    if (!home) return;
    if (HomeMgr* mgr = home->homeMgr.get()) mgr->OpenSkinPanel();
}
