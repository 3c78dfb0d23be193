/*
 * Opens the login calendar over the hidden home menu and works out the entrance's badge. The
 * calendar's close callback brings the menu back and refreshes the badges, since a gift or skin
 * may have been taken meanwhile.
 */
#include "game/home/BtnDateSignIn.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldReader.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "game/ads/MixpanelMgr.h"
#include "game/data/DataMgr.h"
#include "game/data/PrefsMgr.h"
#include "game/home/DateLoginMgr.h"
#include "game/home/HomeEntranceSize.h"
#include "game/home/MenuDateLogin.h"
#include "game/home/MenuHome.h"

ENGINE_REGISTER_COMPONENT(BtnDateSignIn);

void BtnDateSignIn::read(eng::FieldReader& f) {
    BtnEntrance::read(f);
    f.readRef("loginMgr", loginMgr);
}

void BtnDateSignIn::onEnable() {
    // The entrance column's height follows this entrance.
    if (eng::SceneObject* p = object().parent()) {
        if (auto* column = p->getComponent<HomeEntranceSize>()) column->UpdateSize();
    }
    UpdateBadge();
}

void BtnDateSignIn::OnClick() {
    MixpanelMgr::Point_homeClick("date");
    if (!homeUI) homeUI = eng::refTo(world().findFirst<MenuHome>(true));
    MenuHome* home = homeUI.get();
    if (home) home->HideDialog();
    // Set only while today's gift is open; from then on IsBadgeDue returns false for the rest of
    // the run.
    if (!PrefsMgr::Flag_Today_DailyGift_Received()) isOpenedPanel_WhileAdCanClick = true;
    eng::Ref<BtnDateSignIn> self = ref<BtnDateSignIn>();
    MenuDateLogin::ShowDialog(home ? home->homeMgr : eng::Ref<HomeMgr>{}, [self] {
        BtnDateSignIn* b = self.get();
        if (!b) return;
        if (MenuHome* h = b->homeUI.get()) {
            h->ShowDialog();
            h->UpdateBadge();
        }
        // Runs even when there is no home menu, so this badge does not depend on MenuHome
        // refreshing it.
        b->UpdateBadge();
    });
}

bool BtnDateSignIn::IsBadgeDue() {
    // This outranks both reasons below, so a waiting skin does not raise the badge either.
    if (isOpenedPanel_WhileAdCanClick) return false;
    if (!PrefsMgr::Flag_Today_DailyGift_Received()) return true;
    const GameData& d = DataMgr::Data();
    for (const auto& skin : DateLoginMgr::CalendarSkins()) {
        // A skin with value 7 counts from the seventh login on, until it is owned.
        if (!d.HasAvatar(*skin) && d.dailyLoginCount >= skin->value) return true;
    }
    return false;
}

void BtnDateSignIn::UpdateBadge() { SetBadge(IsBadgeDue()); }
