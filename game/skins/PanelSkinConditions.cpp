/*
 * Explains how a locked skin is obtained and offers the way there: a video claim, its activity or
 * the shop. SetOpen stores the skin and runs Initialize, which fills the texts, bar and buttons
 * and ends with Layout. The button handlers then work from the stored skin or the activity id
 * found by Initialize. A claim goes through a reward box and finishes in the menu that mgr refers
 * to.
 */
#include "game/skins/PanelSkinConditions.h"

#include <algorithm>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldReader.h"
#include "engine/core/SceneObject.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ads/AdMgr.h"
#include "game/ads/MixpanelMgr.h"
#include "game/base/DialogManager.h"
#include "game/base/SceneMgr.h"
#include "game/data/ActivitySheetMgr.h"
#include "game/data/DataMgr.h"
#include "game/data/SkinData.h"
#include "game/economy/PanelBox.h"
#include "game/skins/MenuSkin.h"
#include "game/skins/SkinIcon.h"
#include "game/ui/BtnBackMgr.h"
#include "game/ui/GameMgr.h"
#include "game/ui/LanguageMgr.h"

#include "game/ui/SetActiveRef.h"

ENGINE_REGISTER_COMPONENT(PanelSkinConditions);

namespace {
// Looks for the scene's .json file under Scenes/, so that a button leading to a scene that is not
// there stays hidden.
bool sceneExists(GameScenes scene) {
    return !eng::Resources::resolve("Scenes/" + std::string(GameScenesName(scene)), {".json"}).empty();
}
// The activity that offers the skin: the first row listing it.
const ActivityData* activityOffering(const SkinData& s) {
    for (const auto& a : ActivitySheetMgr::DataS()) {
        const auto& ids = a->SkinIdList();
        if (std::find(ids.begin(), ids.end(), s.id) != ids.end()) return a.get();
    }
    return nullptr;
}
}  // namespace

void PanelSkinConditions::read(eng::FieldReader& f) {
    f.readRef("btnClose", btnClose);
    f.readRef("icon", icon);
    f.readRef("nameText", nameText);
    f.readRef("info", info);
    f.readRef("rectInfo", rectInfo);
    f.readRef("progressText", progressText);
    f.readRef("slider", slider);
    f.readRef("sliderFill", sliderFill);
    f.readRef("btnAd", btnAd);
    f.readRef("btnToActivaty", btnToActivaty);
    f.readRef("btnToShop", btnToShop);
}

void PanelSkinConditions::onCreate() {
    // Taken once, before Layout first runs, because Layout overwrites this position with 0 when
    // there is no bar.
    if (eng::RectTransform* r = rectInfo.get()) oriInfoPosY = r->anchoredPosition().y;
    if (btnClose) {
        btnClose->onClick.addListener(this, [this] {
            MixpanelMgr::Point_popupSkinDetail("close");
            Hide();
        });
    }
    if (btnAd) btnAd->onClick.addListener(this, [this] { BtnClaim(); });
    if (btnToActivaty) btnToActivaty->onClick.addListener(this, [this] { BtnActivity(); });
    if (btnToShop) btnToShop->onClick.addListener(this, [this] { BtnShop(); });
}

bool PanelSkinConditions::IsOpen() const { return object().activeSelf(); }

void PanelSkinConditions::Hide() { object().setActive(false); }

// Gives 0 while the bar is hidden, since Initialize empties the fill and ShowProgress refills it
// for a visible bar alone.
float PanelSkinConditions::SliderValue() const { return sliderFill ? sliderFill->fillAmount() : 0; }

// The skin must be stored before Initialize, which reads it without a null check.
void PanelSkinConditions::SetOpen(SkinPtr skin) {
    if (!skin) return;
    data = skin;
    skinData = skin;
    object().setActive(true);
    Initialize();
}

// Negative progress means there is no bar to show, and a met condition hides it too; the text is
// set either way. Progress 0.4 fills 0.4 of the bar, and 1.4 is clamped to 1.
void PanelSkinConditions::ShowProgress(bool conditionMet) {
    const GameData& d = DataMgr::Data();
    if (progressText) progressText->setText(data->GetAcquisitionConditionProgressText(d));
    const float progress = data->GetAcquisitionConditionProgress(d);
    const bool bar = progress >= 0 && !conditionMet;
    if (eng::SceneObject* s = slider.get()) s->setActive(bar);
    if (bar && sliderFill) sliderFill->setFillAmount(std::clamp(progress, 0.f, 1.f));
}

void PanelSkinConditions::Initialize() {
    const SkinData& s = *data;
    const GameData& d = DataMgr::Data();
    if (sliderFill) sliderFill->setFillAmount(0);
    if (nameText) nameText->setText(s.dark ? kSecretName : s.LocalizedName());
    SetActiveRef(btnToActivaty, false);
    // Clears the activity left from the skin shown before; the id is set again for date type 0
    // alone.
    activityId_ = -1;
    const bool activitySkin = s.IsActivity();
    MixpanelMgr::Point_skinItem(s, activitySkin                            ? "detial_activity"
                                   : s.ConditionType() == ObtainType::Shop ? "detial_shop"
                                                                           : "detial");
    if (activitySkin) {
        const ActivityData* a = activityOffering(s);
        // A skin that no activity lists counts as type 2 and so gets the "not open" text of the
        // last branch.
        const int when = a ? a->GetActivityDateType(d) : 2;
        if (when == 1) {
            if (info) info->setText(LanguageMgr::GetSkinObtainConditions_Activity());
            if (eng::SceneObject* b = slider.get()) b->setActive(false);
            if (progressText) progressText->setText("");
        } else if (when == 0) {
            if (info) info->setText(s.TypeText());
            ShowProgress(s.IsConditionEnough(d));
            // The row cannot be null here: a missing one was given type 2 above.
            activityId_ = a->id;
            SetActiveRef(btnToActivaty, sceneExists(GameScenes::MenuActivity));
        } else if (when == -1) {
            if (info) info->setText(kSecretInfo);
            if (progressText) progressText->setText("");
            if (eng::SceneObject* b = slider.get()) b->setActive(false);
        } else {
            if (info) info->setText(LanguageMgr::GetSkinObtainConditions_ActivityNotOpen());
            if (progressText) progressText->setText("");
            if (eng::SceneObject* b = slider.get()) b->setActive(false);
        }
    } else {
        if (info) info->setText(s.TypeText());
        const bool met = s.IsConditionEnough(d);
        ShowProgress(met);
        SetActiveRef(btnAd, met);
    }
    SetActiveRef(btnToShop, s.ConditionType() == ObtainType::Shop && sceneExists(GameScenes::MenuShop));
    if (SkinIcon* i = icon.get()) {
        i->SetIcon(s);
        i->SetDarkEffect(s.dark);
    }
    // Has to come last, as it reads whether the slider was left on or off.
    Layout();
}

// With a bar the info box is 73 high at its original height on the panel; without one it grows to
// 100 and moves to y = 0.
void PanelSkinConditions::Layout() {
    eng::RectTransform* r = rectInfo.get();
    if (!r) return;
    const bool bar = slider && slider->activeSelf();
    r->setSizeDelta({r->sizeDelta().x, bar ? 73.f : 100.f});
    r->setAnchoredPosition({r->anchoredPosition().x, bar ? oriInfoPosY : 0.f});
}

// The callbacks hold the skin and a menu reference rather than this panel, so they still work if
// the panel shows another skin or is gone. The first one answers the box on each path, with true
// once the skin is recorded and saved.
void PanelSkinConditions::BtnClaim() {
    SkinPtr s = data;
    if (!s) return;
    eng::Ref<MenuSkin> menu = mgr;
    PanelBox::Show(
        EuOpenBoxType::skinPanelConditions, s,
        [s, menu](PanelBox::ResultCallback answer) {
            AdMgr* ad = AdMgr::Ins();
            if (!ad) {
                answer(false);
                return;
            }
            ad->Show_RV(
                EuRvType::rvSkin, nullptr,
                [s, menu, answer] {
                    GameData& d = DataMgr::Data();
                    d.AddAvatar(*s);
                    DataMgr::AddAdCount();
                    // The category to take out of random mode is the menu's open tab, so this step
                    // is skipped when the menu is gone.
                    if (MenuSkin* m = menu.get()) d.SetRandom(false, m->selectedCategory);
                    DataMgr::SaveAll();
                    answer(true);
                },
                [answer] { answer(false); }, true);
        },
        [s, menu] {
            // Ownership tells whether the claim went through. If it did, the skin is put on first,
            // while the menu is still there, and then the menu is closed.
            if (!DataMgr::Data().HasAvatar(*s)) return false;
            if (MenuSkin* m = menu.get()) {
                m->ChangeAvatar(*s, false);
                if (BtnBackMgr* back = BtnBackMgr::Ins())
                    back->PopAction(false);
                else
                    m->Hide();
            }
            return false;
        },
        true);
}

// Finds the activity again by the id Initialize kept. If no row has it, nothing is torn down;
// otherwise back actions and dialogs are cleared before the transition.
void PanelSkinConditions::BtnActivity() {
    MixpanelMgr::Point_popupSkinDetail("activity");
    for (const auto& a : ActivitySheetMgr::DataS()) {
        if (a->id != activityId_) continue;
        if (BtnBackMgr* back = BtnBackMgr::Ins()) back->DestroyAllAction();
        DialogManager::ResetAll();
        GameMgr::TransitionActivity(*a);
        return;
    }
}

void PanelSkinConditions::BtnShop() {
    MixpanelMgr::Point_popupSkinDetail("shop");
    DialogManager::HideDialog();
    // Set before the menu scene is unloaded and the shop opened, so the skin is already in place
    // when either runs.
    shopHandOver = data;
    if (SceneMgr* s = SceneMgr::Ins()) s->UnloadScene(GameScenes::MenuSkin);
    GameMgr::OpenPanel_Shop();
}
