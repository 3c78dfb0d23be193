/*
 * Fills the activity screen once, at creation, from the current activity and handles the ways a
 * row can hand over its skin. Buy pays with coins, ShowAd counts a video and grants the skin if
 * that meets its condition, and GetAvatar claims one whose condition is already met. A granted
 * skin is added to the record and then goes through SetAvatar, which presents it, puts it on and
 * saves.
 */
#include "game/home/MenuActivity.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldReader.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/render/Sprite.h"
#include "engine/resources/Resources.h"
#include "engine/text/TextFormat.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ads/AdMgr.h"
#include "game/ads/MixpanelMgr.h"
#include "game/base/SceneMgr.h"
#include "game/data/DataMgr.h"
#include "game/economy/CoinManager.h"
#include "game/economy/PanelBox.h"
#include "game/home/ActivityMgr.h"
#include "game/ui/BtnBackMgr.h"
#include "game/ui/LanguageMgr.h"

ENGINE_REGISTER_COMPONENT(MenuActivity);

void MenuActivity::read(eng::FieldReader& f) {
    f.readRef("canvasGroup", canvasGroup);
    f.readRef("imgBg", imgBg);
    f.readRef("imgContent", imgContent);
    f.read("rowTemplate", rowTemplate);
    f.readRef("content", content);
    f.readRef("limitedText", limitedText);
    f.readRef("textTitle", textTitle);
    f.readRef("btnClose", btnClose);
}

namespace {
// No leading zeros: the fifth of March gives 3/5.
std::string monthDay(std::chrono::year_month_day d) {
    return std::to_string(unsigned(d.month())) + "/" + std::to_string(unsigned(d.day()));
}
std::shared_ptr<eng::Sprite> picture(const std::string& path) {
    // A path that resolves to no file gives null, and the caller then keeps the picture its image
    // already has.
    if (eng::Resources::resolve(path, {".svg", ".png"}).empty()) return nullptr;
    return eng::Resources::load<eng::Sprite>(path);
}
}  // namespace

std::string MenuActivity::DateRangeText(const ActivityData& activity, int64_t beginPlayTime) {
    auto [begin, end] = activity.GetBeginEndDate(beginPlayTime);
    const std::string b = monthDay(begin), e = monthDay(end);
    // If the language's pattern cannot be formatted, the dates are joined plainly, as in 3/5~3/20.
    if (auto text = eng::TextFormat::tryFormat(LanguageMgr::GetActivityUI("Time"), b, e)) return *text;
    return b + "~" + e;
}

void MenuActivity::onCreate() {
    ActivityMgr::CheckBeginTime();
    if (btnClose) btnClose->onClick.addListener(this, [this] { BackToHome(); });
    if (CoinManager* coins = CoinManager::Ins()) coins->ChangeCoin(DataMgr::Data().coin);
    data = ActivityMgr::GetCurrent();
    if (data) {
        if (textTitle) textTitle->setText(data->LocalizedName());
        // Outside the activity's dates the title and pictures are still set, but the date line is
        // hidden and no rows are made.
        if (limitedText && !data->IsInActivityDate()) limitedText->object().setActive(false);
        if (imgBg) {
            if (auto s = picture(data->GetSpritePath_MenuBg())) imgBg->setSprite(s);
        }
        if (imgContent) {
            if (auto s = picture(data->GetSpritePath_MenuContent())) imgContent->setSprite(s);
        }
        skinDataS = data->SkinDataS();
        const GameData& record = DataMgr::Data();
        if (data->IsInActivityDate()) {
            for (const auto& skin : skinDataS) {
                eng::SceneObject* o = world().instantiate(rowTemplate, content.get());
                auto* row = o ? o->getComponent<ActivityItem>() : nullptr;
                // Every row uses the same template, so one that fails for this skin would fail for
                // the rest too.
                if (!row) break;
                row->Initialize(
                    record, skin, [this](ActivityItem& r) { Buy(r); }, [this](ActivityItem& r) { ShowAd(r); },
                    [this](ActivityItem& r) { GetAvatar(r); });
                activityNodeList.push_back(eng::refTo(row));
            }
        }
        if (limitedText) limitedText->setText(DateRangeText(*data, DataMgr::Data().beginPlayTime));
    } else if (limitedText) {
        limitedText->object().setActive(false);
    }
    // The action is handed to BtnBackMgr, so it holds a Ref and does nothing if the screen is gone
    // when it runs.
    eng::Ref<MenuActivity> self = ref<MenuActivity>();
    if (BtnBackMgr* back = BtnBackMgr::Ins())
        back->SetAction(BtnBackMgr::BackAction([self](bool) {
            if (MenuActivity* m = self.get()) m->BackToHome();
        }));
}

void MenuActivity::BackToHome() {
    MixpanelMgr::Point_popupActivity("close");
    if (SceneMgr* mgr = SceneMgr::Ins()) mgr->LoadScene(GameScenes::Home);
}

void MenuActivity::Buy(ActivityItem& row) {
    if (!row.skinData) return;
    GameData& d = DataMgr::Data();
    const SkinData& s = *row.skinData;
    // A balance equal to the price is enough: 500 coins buy a skin worth 500.
    if (d.HasAvatar(s) || d.coin < s.value) return;
    MixpanelMgr::Point_popupActivity("coinBuy");
    d.AddAvatar(s);
    // The coin manager's balance was set from the record in onCreate. It is charged and its total
    // copied back, so the price comes off once; without a manager the record is charged directly.
    if (CoinManager* coins = CoinManager::Ins()) {
        coins->SubCoin(s.value);
        d.coin = coins->OwnCoin();
    } else {
        d.AddCoin(-int64_t(s.value));
    }
    // The skin and its payment go into the same save, before the reward is presented.
    DataMgr::SaveAll();
    row.UpdateNode(d);
    SetAvatar(row.skinData);
}

void MenuActivity::ShowAd(ActivityItem& row) {
    if (!row.skinData) return;
    MixpanelMgr::Point_popupActivity("rvWatich");
    eng::Ref<ActivityItem> r = eng::refTo(&row);
    eng::Ref<MenuActivity> self = ref<MenuActivity>();
    // The row or the screen may be gone when the reward arrives, so both are held as Refs. The
    // video is counted and saved in either case, but the skin is granted only while its row still
    // exists.
    auto reward = [r, self] {
        ActivityItem* item = r.get();
        GameData& d = DataMgr::Data();
        // Counted before the condition is tested, so that this video can be the one that meets it:
        // for a skin that takes three videos, the third one grants it.
        d.AddAdCount();
        if (item && item->skinData && !d.HasAvatar(*item->skinData) && item->skinData->IsConditionEnough(d)) {
            d.AddAvatar(*item->skinData);
            if (MenuActivity* m = self.get()) m->SetAvatar(item->skinData);
        }
        // Refreshed even when nothing was granted, since the count behind the row's condition may
        // have moved.
        if (item) item->UpdateNode(d);
        DataMgr::SaveAll();
    };
    if (AdMgr* ad = AdMgr::Ins()) ad->Show_RV(EuRvType::rvActivity, nullptr, reward, nullptr, true);
}

void MenuActivity::GetAvatar(ActivityItem& row) {
    if (!row.skinData) return;
    GameData& d = DataMgr::Data();
    // The state of the row's button is not relied on: an owned skin or an unmet condition ends the
    // claim here.
    if (d.HasAvatar(*row.skinData) || !row.skinData->IsConditionEnough(d)) return;
    MixpanelMgr::Point_popupActivity("Get");
    d.AddAvatar(*row.skinData);
    SetAvatar(row.skinData);
    DataMgr::SaveAll();
    row.UpdateNode(d);
}

// The pointer is dereferenced without a check, so callers test it first. They also add the skin to
// the record beforehand, as this step only changes what is worn.
void MenuActivity::SetAvatar(const ActivityItem::SkinPtr& skin) {
    PanelBox::Show_WithoutButton(EuOpenBoxType::activity, skin, [] { return false; });
    DataMgr::Data().ChangeAvatar(*skin);
    DataMgr::SaveAll();
}
