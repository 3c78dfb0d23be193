/*
 * Counts each new local day once and turns it into what the home screen shows. CountNewDay resets
 * the daily values and saves; CheckNewDay then picks the next calendar skin, hides the menu and
 * opens the progress popup, plus the box when the skin's day has come. Whichever of the two closes
 * last in that flow brings the menu back: the popup on ordinary days, the box on reward days.
 */
#include "game/home/DateLoginMgr.h"

#include <utility>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldReader.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/data/DataMgr.h"
#include "game/data/PackedTime.h"
#include "game/data/PrefsMgr.h"
#include "game/economy/PanelBox.h"
#include "game/economy/UnopenedBoxMgr.h"
#include "game/home/HomeMgr.h"
#include "game/home/MenuHome.h"
#include "game/home/PopupDateLoginDetail.h"

ENGINE_REGISTER_COMPONENT(DateLoginMgr);

void DateLoginMgr::read(eng::FieldReader& f) { f.readRef("homeUI", homeUI); }

MenuHome* DateLoginMgr::Home() {
    // Looked up on first need and kept; the result can still be null, so callers check it.
    if (!homeUI) homeUI = eng::refTo(world().findFirst<MenuHome>());
    return homeUI.get();
}

SkinSheetMgr::Rows DateLoginMgr::CalendarSkins() {
    return SkinSheetMgr::GetDatas_ByCondition_SortByValue(ObtainType::Date);
}

DateLoginMgr::SkinPtr DateLoginMgr::GetAvailableSkin() {
    const GameData& d = DataMgr::Data();
    for (const auto& skin : CalendarSkins()) {
        if (d.HasAvatar(*skin)) continue;
        // With 5 days counted and unowned skins at 3, 5 and 7, the one at 3 is passed over and 5
        // is returned; if 5 is owned, 7 is.
        if (skin->value >= d.dailyLoginCount) return skin;
    }
    return nullptr;
}

void DateLoginMgr::onStart() { CheckNewDay(); }

bool DateLoginMgr::CountNewDay() {
    GameData& d = DataMgr::Data();
    if (!d.IsNewDay()) {
        // A clock set back (or a stored date from a device ahead of us): the
        // day is counted again only once the stored date has passed.
        if (PackedTime::LocalDayNumber(d.lastDateLoginTime) > PackedTime::LocalDayNumber(PackedTime::Now()))
            eng::Log::warnOnce(
                "DateLoginMgr.future",
                "login calendar: the last counted day lies in the future; no day counts until it passes");
        return false;
    }
    // The flags describe the day just ended, so they are cleared together with counting the new
    // one.
    PrefsMgr::SetIsTodayPlayedOneGame(false);
    PrefsMgr::SetToday_DailyGift_Reveived_SkinId(0);
    PrefsMgr::SetFlag_Today_DailyGift_Received(false);
    PrefsMgr::SetFlag_Today_DateLogin_Showed(false);
    PrefsMgr::SetFlag_Today_UnopenedBox_Showed(false);
    d.dailyLoginCount = GameData::SaturatingAdd(d.dailyLoginCount, 1);
    // This stamp is what makes further calls on the same day return false; it is saved with the
    // count.
    d.lastDateLoginTime = PackedTime::Now();
    DataMgr::SaveAll();
    return true;
}

bool DateLoginMgr::CheckNewDay() {
    if (!CountNewDay()) return false;
    const GameData& d = DataMgr::Data();
    SkinPtr skin = GetAvailableSkin();
    // On the first counted day, or with no skin left ahead, the day still counts but nothing pops
    // up.
    if (!skin || d.dailyLoginCount == 1) return true;
    // GetAvailableSkin returns only values at or above the count, so this holds exactly when they
    // are equal: day 7 for a skin of value 7, but not day 5.
    const bool isShowBox = d.dailyLoginCount >= skin->value;
    if (MenuHome* h = Home()) h->HideDialog();
    ShowDateDetail(isShowBox, skin);
    OpenBox(isShowBox, skin);
    return true;
}

void DateLoginMgr::ShowDateDetail(bool isShowBox, SkinPtr skin) {
    PrefsMgr::SetFlag_Today_DateLogin_Showed(true);
    eng::Ref<MenuHome> home = eng::refTo(Home());
    PopupDateLoginDetail::ShowDialog(std::move(skin), [home, isShowBox] {
        if (isShowBox) return;  // the box popup brings the menu back
        if (MenuHome* h = home.get()) h->ShowDialog();
    });
}

void DateLoginMgr::OpenBox(bool isShowBox, SkinPtr skin) {
    if (!isShowBox || !skin) return;
    eng::Ref<MenuHome> home = eng::refTo(Home());
    // The claim and close callbacks hold the menu by ref, as it may be gone by then; the skin is
    // granted either way.
    auto claim = PanelBox::VideoClaim(
        EuRvType::rvSignIn,
        [skin, home] {
            GameData& d = DataMgr::Data();
            d.AddAvatar(*skin);
            d.ChangeAvatar(*skin);
            // Comes after the avatar changes so that its save includes them.
            DataMgr::AddAdCount();  // counts and saves
            if (MenuHome* h = home.get()) {
                if (HomeMgr* mgr = h->homeMgr.get()) mgr->ChangeAvatar(*skin, false);
                h->UpdateBadge();
            }
        },
        true);
    // Closing releases the skin held back from the daily surprise and shows the menu that
    // CheckNewDay hid, whether or not the skin was claimed.
    auto closed = [home] {
        UnopenedBoxMgr::heldByOtherBox = nullptr;
        if (MenuHome* h = home.get()) h->ShowDialog();
        return false;
    };
    // The daily surprise of this start must not offer the same skin.
    UnopenedBoxMgr::heldByOtherBox = skin;
    PanelBox::Show(EuOpenBoxType::date_NewDay, std::move(skin), claim, closed, false);
}
