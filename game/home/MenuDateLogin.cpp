/*
 * Runs the sign-in calendar from both sides of a scene load. ShowDialog builds the claim actions
 * on the home screen's side and queues the dialog; the actions cross over in LocalCacheMgr, and
 * onCreate binds the ad and free ones to a row per skin. A claim grants and saves the skin, hides
 * the calendar and then presents the reward. The close button and a claim both pop the back action
 * pushed in onCreate, and that action calls Hide.
 */
#include "game/home/MenuDateLogin.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldReader.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollRect.h"
#include "game/ads/AdMgr.h"
#include "game/ads/MixpanelMgr.h"
#include "game/data/DataMgr.h"
#include "game/data/LocalCacheMgr.h"
#include "game/economy/PanelBox.h"
#include "game/home/DateLoginItem.h"
#include "game/home/DateLoginMgr.h"
#include "game/home/HomeMgr.h"

ENGINE_REGISTER_COMPONENT(MenuDateLogin);

namespace {
using SkinPtr = MenuDateLogin::SkinPtr;

// Owned, worn, saved and shown on the home screen.
void grantAndWear(const eng::Ref<HomeMgr>& home, const SkinPtr& skin) {
    GameData& d = DataMgr::Data();
    d.AddAvatar(*skin);
    d.ChangeAvatar(*skin);
    DataMgr::SaveAll();
    // The record is already saved, so if the home screen is gone only the change on screen is
    // skipped.
    if (HomeMgr* h = home.get()) h->ChangeAvatar(*skin, false);
}

void showGranted(const SkinPtr& skin) {
    PanelBox::Show_WithoutButton(EuOpenBoxType::date_Click, skin, [] { return false; });
}
}  // namespace

void MenuDateLogin::ShowDialog(eng::Ref<HomeMgr> homeMgr, std::function<void()> callback) {
    // The calendar does not exist yet when these actions are built, so the row passes in the step
    // that hides it.
    ClaimAction adGet = [homeMgr](SkinPtr skin, std::function<void()> hide) {
        if (!skin) return;
        MixpanelMgr::Point_popupDate("rvGetToady");
        // The grant sits in the reward callback: without an AdMgr nothing is granted and the
        // calendar stays open.
        auto reward = [homeMgr, skin, hide] {
            DataMgr::AddAdCount();
            grantAndWear(homeMgr, skin);
            if (hide) hide();
            showGranted(skin);
        };
        if (AdMgr* ad = AdMgr::Ins()) ad->Show_RV(EuRvType::rvSignIn, nullptr, reward, nullptr, true);
    };
    ClaimAction freeGet = [homeMgr](SkinPtr skin, std::function<void()> hide) {
        if (!skin) return;
        MixpanelMgr::Point_popupDate("freeGetToday");
        grantAndWear(homeMgr, skin);
        if (hide) hide();
        showGranted(skin);
    };
    // Grants and hides like freeGet, but posts no event and presents no reward.
    ClaimAction changeSkin = [homeMgr](SkinPtr skin, std::function<void()> hide) {
        if (!skin) return;
        grantAndWear(homeMgr, skin);
        if (hide) hide();
    };
    Queue(
        GameScenes::MenuDate,
        [adGet, freeGet, changeSkin, callback] {
            // Stored when the dialog's turn comes rather than when it is queued, so the tags hold
            // this call's actions as its scene is loaded.
            LocalCacheMgr::Save(OpenDetailActionTag, adGet);
            LocalCacheMgr::Save(OpenDetailActionFreeTag, freeGet);
            LocalCacheMgr::Save(DailyGiftChangeSkinTag, changeSkin);
            LocalCacheMgr::Save(CallbackTag, callback);
        },
        [callback] {
            // Nothing came up: the caller gets its screen back all the same.
            if (callback) callback();
        });
}

void MenuDateLogin::read(eng::FieldReader& f) {
    MenuBase::read(f);
    f.read("rowTemplate", rowTemplate);
    f.readRef("scrollRect", scrollRect);
    f.readRef("content", content);
    f.readRef("btnClose", btnClose);
}

void MenuDateLogin::onCreate() {
    HomeDialog::onCreate();
    if (btnClose) btnClose->onClick.addListener(this, [this] { BtnClose(); });
    // Loaded once and copied into each row's callbacks, so a later change in the cache does not
    // affect the rows.
    auto adGet = LocalCacheMgr::Load<ClaimAction>(OpenDetailActionTag);
    auto freeGet = LocalCacheMgr::Load<ClaimAction>(OpenDetailActionFreeTag);
    // An ad may finish after the calendar is gone, so the hide step holds a Ref instead of a plain
    // pointer.
    eng::Ref<MenuDateLogin> self = ref<MenuDateLogin>();
    auto hide = [self] {
        if (MenuDateLogin* m = self.get()) m->HideFromClaim();
    };
    const GameData& record = DataMgr::Data();
    for (const auto& skin : DateLoginMgr::CalendarSkins()) {
        eng::SceneObject* row = world().instantiate(rowTemplate, content.get());
        auto* item = row ? row->getComponent<DateLoginItem>() : nullptr;
        if (!item) {
            ReportError("the row template " + rowTemplate + " has no DateLoginItem");
            break;
        }
        item->Initialize(
            record, skin,
            [adGet, skin, hide] {
                if (adGet) adGet(skin, hide);
            },
            [freeGet, skin, hide] {
                if (freeGet) freeGet(skin, hide);
            });
    }
    PushBackAction([this](bool) { Hide(); });
}

void MenuDateLogin::BtnClose() {
    // Another tap during the hide could otherwise pop a back action that is not the calendar's.
    if (isHiding) return;
    MixpanelMgr::Point_popupDate("close");
    PopBackAction();
}

void MenuDateLogin::HideFromClaim() {
    if (!isHiding) PopBackAction();
}

void MenuDateLogin::Hide() {
    Close(
        [] {
            auto callback = LocalCacheMgr::Load<std::function<void()>>(CallbackTag);
            // Removed before it runs, so a callback that leads to a new calendar does not have its
            // newly stored one deleted.
            LocalCacheMgr::Remove(CallbackTag);
            if (callback) callback();
        },
        true);
}
