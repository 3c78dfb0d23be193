/*
 * Shows a skin in a box dialog, lets the player claim or decline it, and plays the opening before
 * it closes. The static Show calls wait in a dialog queue, then leave their arguments in the cache
 * and open the box scene, where onCreate picks them up and Open wires the screen. A paid claim, or
 * a box without buttons, goes through PlayGet; the animation's end event leads to OnEnd and from
 * there to closing. Every way out must give back the queue and the back key exactly once, which
 * released_, backDisabled_ and closing_ keep track of.
 */
#include "game/economy/PanelBox.h"

#include <optional>

#include "engine/anim/AnimationSystem.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldReader.h"
#include "engine/resources/Resources.h"
#include "game/ads/AdMgr.h"
#include "game/ads/MixpanelMgr.h"
#include "game/base/DialogManager.h"
#include "game/base/OverwrapDialogManager.h"
#include "game/data/LocalCacheMgr.h"
#include "game/data/PrefsMgr.h"
#include "game/timing/TimedCallbacks.h"
#include "game/ui/AniTool.h"
#include "game/ui/BtnBackMgr.h"
#include "game/ui/DialogScene.h"
#include "game/ui/LanguageMgr.h"
#include "game/ui/SoundMgr.h"

ENGINE_REGISTER_COMPONENT(PanelBox);

namespace {
// Must name the queue the box was shown through; otherwise the box's own queue stays held.
void releaseQueue(bool overwrap) {
    if (overwrap)
        OverwrapDialogManager::HideDialog();
    else
        DialogManager::HideDialog();
}

void openBoxScene(PanelBox::Callback callback) {
    DialogScene::Open(GameScenes::PanelBox, SceneType::Default, [callback] {
        // Nothing came up (the queue has moved on): the caller's close path runs.
        if (callback) callback();
    });
}

}  // namespace

void PanelBox::SetBackEnabled(bool on) {
    // Noted even when there is no back manager, so that onDestroy knows whether the key is still
    // to be given back.
    backDisabled_ = !on;
    if (BtnBackMgr* b = BtnBackMgr::Ins()) {
        if (on)
            b->SetEnable();
        else
            b->SetDisable();
    }
}

void PanelBox::Show(EuOpenBoxType openFromType, SkinPtr avatarData, YesCallback yesCallback, Callback callback,
                    bool isOverwrap) {
    boxType = openFromType;
    isWithoutButton = false;
    PanelBoxArgs args{openFromType, std::move(avatarData), std::move(yesCallback), std::move(callback), false,
                      isOverwrap};
    // The arguments travel inside the closure and reach the cache only when the queue opens this
    // box. Saved earlier, they could replace those of a box that is opened first.
    auto open = [args] {
        LocalCacheMgr::SaveArgs(args);
        openBoxScene(args.callback);
    };
    if (isOverwrap)
        OverwrapDialogManager::ShowDialog(open, OverwrapDialogCategory::Other);
    else
        DialogManager::ShowDialog(open);
}

void PanelBox::Show_WithoutButton(EuOpenBoxType openFromType, SkinPtr avatarData, Callback callback) {
    boxType = openFromType;
    isWithoutButton = true;
    // There is no yes callback, because the skin is already the player's and the box only reveals
    // it. This form goes through the overwrap queue in every case.
    PanelBoxArgs args{openFromType, std::move(avatarData), nullptr, std::move(callback), true, true};
    OverwrapDialogManager::ShowDialog(
        [args] {
            LocalCacheMgr::SaveArgs(args);
            openBoxScene(args.callback);
        },
        OverwrapDialogCategory::Other);
}

// Builds the yes callback and shows nothing yet; the video starts when the button calls it.
// `grant` runs before the result is reported, so the skin is handed over before the box starts its
// opening. Without an ad manager the result is false and the box stays open.
PanelBox::YesCallback PanelBox::VideoClaim(EuRvType rvType, std::function<void()> grant, bool showPop) {
    return [rvType, grant, showPop](ResultCallback result) {
        auto paid = [grant, result] {
            if (grant) grant();
            if (result) result(true);
        };
        auto unpaid = [result] {
            if (result) result(false);
        };
        if (AdMgr* ad = AdMgr::Ins())
            ad->Show_RV(rvType, nullptr, paid, unpaid, showPop);
        else
            unpaid();
    };
}

std::shared_ptr<eng::Sprite> PanelBox::IconOf(const SkinData& s) {
    std::string path = s.IconName();
    // Falls back to the box's own picture of the skin when the skin's icon exists neither as .svg
    // nor as .png.
    if (eng::Resources::resolve(path, {".svg", ".png"}).empty()) path = "Sprites/dialogs/box/skin_" + s.Directory();
    return eng::Resources::load<eng::Sprite>(path);
}

void PanelBox::read(eng::FieldReader& f) {
    MenuBase::read(f);
    f.readAssets("presentBoxSpriteArray", presentBoxSpriteArray);
    f.readRef("iconBubble_before", iconBubble_before);
    f.readRef("iconBubble", iconBubble);
    f.readRef("groupBubble_before", groupBubble_before);
    f.readRefs("nameTextArray", nameTextArray);
    f.readRef("presentBox", presentBox);
    f.readRef("boxAnimation", boxAnimation);
    f.readRef("btnYes", btnYes);
    f.readRef("btnNo", btnNo);
    f.readRef("goFirstTitle", goFirstTitle);
    f.readRef("textTitleShow", textTitleShow);
    f.readRef("textTitleGet", textTitleGet);
    f.readRef("textYes", textYes);
    f.readRef("textNo", textNo);
}

// Scenes that do not name the group get the parent of the first icon instead. The result can be
// null, so callers test it.
eng::SceneObject* PanelBox::BeforeGroup() const {
    if (groupBubble_before) return groupBubble_before.get();
    return iconBubble_before ? iconBubble_before->object().parent() : nullptr;
}

void PanelBox::ReleaseQueue() {
    // Both Hide and onDestroy come here; a second release would let go of a dialog that has since
    // taken the queue.
    if (released_) return;
    released_ = true;
    releaseQueue(isOverwrap);
}

void PanelBox::onDestroy() {
    // Torn down with its screen before it closed: the back key and the queue
    // must not stay held by a box that is gone.
    if (backDisabled_) SetBackEnabled(true);
    ReleaseQueue();
}

void PanelBox::onCreate() {
    MenuBase::onCreate();
    if (boxAnimation) eng::AnimationSystem::of(world());
    std::optional<PanelBoxArgs> args = LocalCacheMgr::FindArgs<PanelBoxArgs>();
    if (!args || !args->skin) {
        // Whichever queue is busy is the one this box holds.
        isOverwrap = args ? args->isOverwrap : OverwrapDialogManager::isShowing && !DialogManager::isShowing;
        // Taken over even without a skin, so that Hide can still tell the caller that the box has
        // closed.
        if (args) callback_ = std::move(args->callback);
        ReportError(std::string("no skin under the cache tag '") + PanelBoxArgs::CacheTag + "'; the box closes");
        Hide();
        return;
    }
    isOverwrap = args->isOverwrap;
    skin = args->skin;
    callback_ = std::move(args->callback);
    isGet = args->isGet;
    yesCallback_ = std::move(args->yesCallback);
    // This opening's own flags, not whatever a later Show left in the statics.
    isWithoutButton = isGet;
    boxType = args->boxType;
    Open();
}

void PanelBox::Open() {
    if (btnYes) btnYes->onClick.addListener(this, [this] { BtnYes(); });
    if (btnNo) btnNo->onClick.addListener(this, [this] { BtnNo(); });
    const std::string name = skin->LocalizedName();
    for (auto& t : nameTextArray) {
        if (t) t->setText(name);
    }
    auto icon = IconOf(*skin);
    if (iconBubble_before) iconBubble_before->setSprite(icon);
    if (iconBubble) iconBubble->setSprite(icon);
    // Picture 0 is for every other way of obtaining a skin. If the array is too short, the sprite
    // set in the scene stays.
    size_t pic = 0;
    if (skin->ConditionType() == ObtainType::Date)
        pic = 1;
    else if (skin->ConditionType() == ObtainType::GiftBox)
        pic = 2;
    if (presentBox && pic < presentBoxSpriteArray.size()) presentBox->setSprite(presentBoxSpriteArray[pic]);

    const bool buttons = !isWithoutButton;
    if (btnYes) btnYes->object().setActive(buttons);
    if (btnNo) btnNo->object().setActive(buttons);
    if (goFirstTitle) goFirstTitle->setActive(buttons);

    PushBackAction([this](bool) { Hide(); });
    if (boxAnimation) {
        eng::Ref<PanelBox> self = ref<PanelBox>();
        boxAnimation->addEventHandler("OnEnd", [self](const eng::AnimationEvent&) {
            if (self) self->OnEnd();
        });
    }
    if (isGet) {
        // Set before the animation so that the button handlers ignore presses. The back key stays
        // off until OnEnd, which keeps the reveal from being closed halfway.
        isHiding = true;
        SetBackEnabled(false);
        if (eng::SceneObject* g = BeforeGroup()) g->setActive(false);
        PlayGet();
    }
}

void PanelBox::PlayGet() {
    eng::Animator* a = boxAnimation.get();
    if (!a) {
        OnEnd();  // nothing to wait for
        return;
    }
    // The box's animator sits below this object and comes up after it; a
    // trigger set before then would be lost, so it waits for onStart.
    if (!a->isActiveAndEnabled()) {
        getPending_ = true;
        return;
    }
    a->setTrigger("Get");
}

void PanelBox::onEnable() {
    MenuBase::onEnable();
    if (!btnNo || isWithoutButton || !skin) return;
    // The decline button appears 2 s after each enabling. The flag is tested again when the time
    // is up, since a claim in between must not bring the button back.
    btnNo->object().setActive(false);
    eng::Ref<eng::Button> no = btnNo;
    TimedCallbacks::CallWaitForSeconds(*this, 2.0f, [this, no] {
        if (no && !isHiding) no->object().setActive(true);
    });
}

void PanelBox::onStart() {
    // Without a skin onCreate has already begun to close the box.
    if (!skin) return;
    if (getPending_) {
        getPending_ = false;
        PlayGet();
    }
    if (eng::SceneObject* g = BeforeGroup(); g && !isGet) AniTool::SetAdBtnAni(*g, 1.0f, 2.5f);
    if (btnYes && !isWithoutButton) AniTool::SetAdBtnAni(btnYes->object(), 1.0f, 2.5f);
    if (textTitleShow) textTitleShow->setText(LanguageMgr::GetWordUI(EuOpenBoxTypeExtensions::TitleKey(boxType)));
    if (textTitleGet) textTitleGet->setText(LanguageMgr::GetWordUI("getSkinTitleGet"));
    if (textYes) textYes->setText(LanguageMgr::GetWordUI("getSkinYes"));
    if (textNo) textNo->setText(LanguageMgr::GetWordUI("getSkinNo"));
}

void PanelBox::BtnYes() {
    if (isHiding) return;
    MixpanelMgr::Point_popupSkinBox("rvClaim");
    if (!yesCallback_) return;
    eng::Ref<PanelBox> self = ref<PanelBox>();
    // The answer can come much later, after the box is gone, so it is reached through a Ref. An
    // unpaid result changes nothing and the player may press again; once a paid one has set
    // isHiding, further results are dropped.
    yesCallback_([self](bool paid) {
        PanelBox* box = self.get();
        if (!box || !paid || box->isHiding) return;
        box->isHiding = true;
        box->SetBackEnabled(false);
        if (eng::SceneObject* g = box->BeforeGroup()) g->setActive(false);
        if (box->btnYes) box->btnYes->object().setActive(false);
        if (box->btnNo) box->btnNo->object().setActive(false);
        if (box->goFirstTitle) box->goFirstTitle->setActive(false);
        if (SoundMgr* s = SoundMgr::Ins()) s->PlaySE("getBox");
        // Comes last because without an animator it goes straight on to OnEnd and starts closing
        // the box.
        box->PlayGet();
    });
}

void PanelBox::BtnNo() {
    if (isHiding) return;
    MixpanelMgr::Point_popupSkinBox("noThanks");
    if (AdMgr* ad = AdMgr::Ins()) {
        ad->ShowIv_NoThanks(EuIvType::ivBox);
    } else {
        // With no ad manager to pass the refusal to, it is counted here.
        PrefsMgr::SetCountNoThanks(PrefsMgr::CountNoThanks() + 1);
    }
    PopBackAction();
}

// Reached from the animation's end event, or directly from PlayGet when there is no animator. It
// undoes the block on the back key and then closes through the back action pushed in Open.
void PanelBox::OnEnd() {
    SetBackEnabled(true);
    PopBackAction();
}

void PanelBox::Hide() {
    // The back action, the end of the animation and a missing skin can all lead here, but the
    // caller must be told only once.
    if (closing_) return;
    closing_ = true;
    MenuBase::Hide();
    AfterOneFrame([this] {
        // True from the callback means that the caller is leaving the screen, so the box scene is
        // not unloaded separately; no callback counts as false. The queue is released after the
        // callback, so the caller has reacted before the next dialog gets its turn.
        bool leaving = callback_ ? callback_() : false;
        ReleaseQueue();
        if (!leaving) UnloadDialogScene(GameScenes::PanelBox);
    });
}
