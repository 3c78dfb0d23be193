/*
 * Reveals the home entrances in stages by the number of started runs, and plays an introduction
 * the first time a stage is reached. UpdateState runs on each enable and combines HideN, ShowN and
 * UnlockN calls: the current stage is unlocked, earlier ones are simply shown and later ones
 * hidden. The introductions are chains of callbacks that lock the buttons, slide or highlight
 * entrances one after another, then unlock the buttons and call End to match Begin. Stored flags
 * keep a finished or interrupted introduction from playing again.
 */
#include "game/home/EntranceUnlock.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldReader.h"
#include "engine/core/SceneObject.h"
#include "engine/tween/PropertyTweens.h"
#include "engine/tween/Sequence.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/base/DevConfig.h"
#include "game/data/PrefsMgr.h"
#include "game/home/BtnEntrance.h"
#include "game/home/HomeEntranceSize.h"
#include "game/ui/C_Focus.h"
#include "game/ui/FocusMgr.h"

ENGINE_REGISTER_COMPONENT(EntranceUnlock);

namespace {
void shown(const eng::Ref<BtnEntrance>& b, bool on) {
    if (BtnEntrance* e = b.get()) e->SetShown(on);
}
void interactable(const eng::Ref<BtnEntrance>& b, bool on) {
    if (BtnEntrance* e = b.get()) e->SetInteractable(on);
}
void interactable(const eng::Ref<eng::Button>& b, bool on) {
    if (eng::Button* e = b.get()) e->setInteractable(on);
}
void anchorAt(const eng::Ref<eng::RectTransform>& r, eng::Vec2 at) {
    if (eng::RectTransform* t = r.get()) t->setAnchoredPosition(at);
}
void activeRect(const eng::Ref<eng::RectTransform>& r, bool on) {
    if (eng::RectTransform* t = r.get()) t->object().setActive(on);
}
eng::RectTransform* rectOf(const eng::Ref<BtnEntrance>& b) { return b ? eng::RectTransform::of(b->object()) : nullptr; }
// With isUnlockAgain on, the stored flag is ignored and the introduction plays again.
bool unlockedBefore(bool flag) { return flag && !DevConfig::Ins().isUnlockAgain; }
}  // namespace

void EntranceUnlock::read(eng::FieldReader& f) {
    f.readRef("entranceSize", entranceSize);
    f.readRef("btnSkin", btnSkin);
    f.readRef("btnSignIn", btnSignIn);
    f.readRef("rectBottom", rectBottom);
    f.readRef("rectSwitchMode", rectSwitchMode);
    f.readRef("focusSkin", focusSkin);
    f.readRef("focusSignIn", focusSignIn);
    f.readRef("btnShop", btnShop);
    f.readRef("btnEntranceGift", btnEntranceGift);
    f.readRef("focusShop", focusShop);
    f.readRef("focusEntranceGift", focusEntranceGift);
    f.readRef("btnActivity", btnActivity);
    f.readRef("focusActivity", focusActivity);
    f.readRef("focusSwitchMode", focusSwitchMode);
    f.readRef("btnLevel", btnLevel);
    f.readRef("btnSurvival", btnSurvival);
    f.readRef("btnAdUnlockSurvival", btnAdUnlockSurvival);
}

void EntranceUnlock::onEnable() { UpdateState(); }

// At 2 runs, for instance, the activity entrance is hidden, shop and gift get their introduction
// and the first group is just shown. From 5 runs on, everything is shown with no introduction.
void EntranceUnlock::UpdateState() {
    const int clicks = PrefsMgr::CountClickGo();
    if (clicks <= 0) {
        Hide3(), Hide2(), Hide1();
    } else if (clicks == 1) {
        Hide3(), Hide2(), Unlock1();
    } else if (clicks == 2) {
        Hide3(), Unlock2(), Show1();
    } else if (clicks == 3) {
        Unlock3(), Show2(), Show1();
    } else if (clicks == 4) {
        // Unlock4 reveals no entrance, only a highlight on the mode switch, so stage 3 is shown
        // separately here.
        Unlock4(), Show3(), Show2(), Show1();
    } else {
        Show3(), Show2(), Show1();
    }
}

void EntranceUnlock::UpdateColumn() {
    if (HomeEntranceSize* s = entranceSize.get()) s->UpdateSize();
}

void EntranceUnlock::Hide1() {
    shown(btnSkin, false);
    // The bottom bar is moved 500 down rather than deactivated; Show1 moves it back to 0.
    anchorAt(rectBottom, {0, -500});
    shown(btnSignIn, false);
    // Runs after the buttons have changed, so the size follows their new visibility.
    UpdateColumn();
    activeRect(rectSwitchMode, false);
}

void EntranceUnlock::Show1() {
    anchorAt(rectBottom, {0, 0});
    shown(btnSkin, true);
    shown(btnSignIn, true);
    activeRect(rectSwitchMode, true);
    UpdateColumn();
}

// Neither this nor Show2 updates the column; in UpdateState a Hide1, Show1 or Unlock1 call follows
// and does so.
void EntranceUnlock::Hide2() { shown(btnShop, false), shown(btnEntranceGift, false); }
void EntranceUnlock::Show2() { shown(btnShop, true), shown(btnEntranceGift, true); }

void EntranceUnlock::Hide3() {
    shown(btnActivity, false);
    UpdateColumn();
}

void EntranceUnlock::Show3() {
    shown(btnActivity, true);
    UpdateColumn();
}

// Highlights an entrance for the given time, then runs `then`. When the highlight is unset or the
// entrance is not visible, `then` runs at once, so a chain still reaches the step that unlocks the
// buttons and calls End.
void EntranceUnlock::FocusThen(const eng::Ref<C_Focus>& focus, const eng::Ref<BtnEntrance>& on, float seconds,
                               std::function<void()> then) {
    C_Focus* f = focus.get();
    if (!f || !on || !on->object().activeInHierarchy()) {
        then();
        return;
    }
    f->FocusFor(seconds, std::move(then));
}

// Plays in this order: the bottom bar slides up, the skin entrance is highlighted, then the
// sign-in entrance, and finally the mode switch slides in and the buttons work again. The steps
// are defined last to first because each captures the one after it.
void EntranceUnlock::Unlock1() {
    if (unlockedBefore(PrefsMgr::Unlock_1())) {
        Show1();
        return;
    }
    // Stored before the animation starts, so leaving midway does not replay it; the next enable
    // goes straight to Show1.
    PrefsMgr::SetUnlock_1(true);
    Begin();
    // Show1 puts everything in its final place, so the starting offsets below have to be set after
    // it.
    Show1();
    interactable(btnSkin, false);
    interactable(btnSignIn, false);
    // The mode switch waits off to the right until the entrances are shown.
    anchorAt(rectSwitchMode, {400, -789});
    activeRect(rectSwitchMode, false);
    anchorAt(rectBottom, {0, -360});
    // The steps run later, perhaps after this component is gone, so each one resolves the ref
    // again before touching a member.
    auto self = ref<EntranceUnlock>();
    auto last = [self] {
        EntranceUnlock* u = self.get();
        if (!u) return;
        activeRect(u->rectSwitchMode, true);
        if (eng::RectTransform* r = u->rectSwitchMode.get()) eng::anchorPosTo(*r, {0, -789}, kSlideSeconds);
        interactable(u->btnSkin, true);
        interactable(u->btnSignIn, true);
        u->End();
    };
    auto signIn = [self, last] {
        if (EntranceUnlock* u = self.get()) u->FocusThen(u->focusSignIn, u->btnSignIn, kFocusSeconds, last);
    };
    auto skin = [self, signIn] {
        if (EntranceUnlock* u = self.get()) u->FocusThen(u->focusSkin, u->btnSkin, kFocusSeconds, signIn);
    };
    if (eng::RectTransform* r = rectBottom.get()) {
        eng::Sequence seq = eng::Sequence::create();
        seq.append(eng::anchorPosTo(*r, {0, 0}, kSlideSeconds));
        // The highlight waits for the slide to end; without a bottom bar the chain starts
        // directly.
        seq.appendCallback(skin);
    } else {
        skin();
    }
}

// Shop and gift enter one at a time: the shop slides to x 400 and is highlighted, then the gift
// slides to x -20 and is highlighted, and only then do both accept taps.
void EntranceUnlock::Unlock2() {
    if (unlockedBefore(PrefsMgr::Unlock_2())) {
        Show2();
        return;
    }
    PrefsMgr::SetUnlock_2(true);
    Begin();
    Hide2();
    for (const auto* b : {&btnShop, &btnEntranceGift}) {
        // Parked at x 800 with its own height kept, so the slide is purely horizontal.
        if (eng::RectTransform* r = rectOf(*b)) r->setAnchoredPosition({800, r->anchoredPosition().y});
        interactable(*b, false);
    }
    auto self = ref<EntranceUnlock>();
    // Slides `which` in to `x` (when it is part of the game), then runs `then`.
    auto slideIn = [](EntranceUnlock& u, const eng::Ref<BtnEntrance>& which, float x, std::function<void()> then) {
        shown(which, true);
        // SetShown(true) may leave the object inactive, so activeSelf is tested afterwards; an
        // absent entrance skips its slide and the chain goes on.
        eng::RectTransform* r = which && which->object().activeSelf() ? rectOf(which) : nullptr;
        if (!r) {
            then();
            return;
        }
        eng::Sequence seq = eng::Sequence::create();
        seq.append(eng::anchorPosTo(*r, {x, r->anchoredPosition().y}, kSlideSeconds));
        seq.appendCallback(std::move(then));
        (void)u;
    };
    auto done = [self] {
        EntranceUnlock* u = self.get();
        // Each step checks the ref again; if the component is gone, the chain simply stops.
        if (!u) return;
        interactable(u->btnShop, true);
        interactable(u->btnEntranceGift, true);
        u->End();
    };
    auto gift = [self, slideIn, done] {
        EntranceUnlock* u = self.get();
        if (!u) return;
        slideIn(*u, u->btnEntranceGift, -20, [self, done] {
            if (EntranceUnlock* v = self.get())
                v->FocusThen(v->focusEntranceGift, v->btnEntranceGift, kFocusSeconds, done);
        });
    };
    slideIn(*this, btnShop, 400, [self, gift] {
        if (EntranceUnlock* v = self.get()) v->FocusThen(v->focusShop, v->btnShop, kFocusSeconds, gift);
    });
}

void EntranceUnlock::Unlock3() {
    if (unlockedBefore(PrefsMgr::Unlock_3())) {
        Show3();
        return;
    }
    // The activity entrance appears in place with no slide, and is highlighted 0.2 seconds later.
    Show3();
    PrefsMgr::SetUnlock_3(true);
    Begin();
    interactable(btnActivity, false);
    auto self = ref<EntranceUnlock>();
    FocusMgr::After(*this, 0.2f, [self] {
        EntranceUnlock* u = self.get();
        if (!u) return;
        // If the entrance is no longer visible by then, FocusThen goes straight to unlocking it
        // and calling End.
        u->FocusThen(u->focusActivity, u->btnActivity, kFocusSeconds, [self] {
            if (EntranceUnlock* v = self.get()) interactable(v->btnActivity, true), v->End();
        });
    });
}

void EntranceUnlock::Unlock4() {
    if (unlockedBefore(PrefsMgr::Unlock_4())) return;
    // Checked before the flag is written, so a player who already has survival does not use up
    // this introduction.
    if (PrefsMgr::IsSurvivalUnlocked()) return;
    PrefsMgr::SetUnlock_4(true);
    C_Focus* f = focusSwitchMode.get();
    // Leaves before Begin, since without the highlight nothing would call End or unlock the mode
    // buttons. The flag is already set by then.
    if (!f) return;
    Begin();
    // All three mode buttons stay locked during the highlight, and its callback unlocks them
    // together.
    interactable(btnLevel, false);
    interactable(btnSurvival, false);
    interactable(btnAdUnlockSurvival, false);
    auto self = ref<EntranceUnlock>();
    f->FocusFor(kSwitchFocusSeconds, [self] {
        EntranceUnlock* u = self.get();
        if (!u) return;
        interactable(u->btnLevel, true);
        interactable(u->btnSurvival, true);
        interactable(u->btnAdUnlockSurvival, true);
        u->End();
    });
}
