#include "game/home/PanelSwitchMode.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldReader.h"
#include "engine/core/SceneObject.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ads/AdMgr.h"
#include "game/base/DevConfig.h"
#include "game/base/SceneMgr.h"
#include "game/data/DataMgr.h"
#include "game/data/PrefsMgr.h"
#include "game/home/MenuHome.h"
#include "game/ui/AniTool.h"
#include "game/ui/C_Focus.h"

#include "game/ui/SetActiveRef.h"

ENGINE_REGISTER_COMPONENT(PanelSwitchMode);

namespace {
constexpr float kFocusSeconds = 2.5f;
}  // namespace

bool PanelSwitchMode::ShouldUnlockByLevel() { return DataMgr::Data().stage > 10 && !PrefsMgr::IsSurvivalUnlocked(); }

void PanelSwitchMode::UnlockByLevel(C_Focus* focus) {
    PrefsMgr::SetIsSurvivalUnlocked(true);
    if (focus) focus->FocusFor(kFocusSeconds, nullptr);
}

void PanelSwitchMode::SwitchToLevel() {
    PrefsMgr::SetIsInSurvival(false);
    isChangedAndPlayAni = true;
    if (SceneMgr* s = SceneMgr::Ins()) s->LoadScene(GameScenes::Home);
}

void PanelSwitchMode::SwitchToSurvival() {
    isChangedAndPlayAni = true;
    MenuHome::isFromLevel = true;
    PrefsMgr::SetIsInSurvival(true);
    if (SceneMgr* s = SceneMgr::Ins()) s->LoadScene(GameScenes::Home);
}

void PanelSwitchMode::UnlockByVideo(std::function<void()> refresh) {
    AdMgr* ad = AdMgr::Ins();
    if (!ad) return;
    ad->Show_RV(
        EuRvType::rvUnlockSurvival, nullptr,
        [refresh] {
            PrefsMgr::SetIsSurvivalUnlocked(true);
            if (refresh) refresh();
            SwitchToSurvival();
            DataMgr::AddAdCount();
        },
        nullptr, true);
}

void PanelSwitchMode::read(eng::FieldReader& f) {
    f.readRef("btnLevel", btnLevel);
    f.readRef("groupLevel", groupLevel);
    f.readRef("btnSurvival", btnSurvival);
    f.readRef("groupSurvival", groupSurvival);
    f.readRef("imgLock", imgLock);
    f.readRef("rectNeedLevel10", rectNeedLevel10);
    f.readRef("rectRingTitle", rectRingTitle);
    f.readRef("btnSurvival_Unlock", btnSurvival_Unlock);
    f.readRef("bubble", bubble);
    f.readAsset("spriteLight", spriteLight);
    f.readAsset("spriteDark", spriteDark);
    f.read("colorCanClick", colorCanClick);
    f.read("colorSelectd", colorSelectd);
    f.readRef("focusUnlockByLevel", focusUnlockByLevel);
}

void PanelSwitchMode::onCreate() {
    if (eng::Button* b = btnLevel.get()) b->onClick.addListener(this, [] { SwitchToLevel(); });
    if (eng::Button* b = btnSurvival.get()) b->onClick.addListener(this, [] { SwitchToSurvival(); });
    auto self = ref<PanelSwitchMode>();
    if (eng::Button* b = btnSurvival_Unlock.get()) {
        b->onClick.addListener(this, [self] {
            UnlockByVideo([self] {
                if (PanelSwitchMode* p = self.get()) p->Refresh();
            });
        });
    }
}

void PanelSwitchMode::onEnable() {
    if (ShouldUnlockByLevel()) {
        UnlockByLevel(focusUnlockByLevel.get());
        if (eng::Button* b = btnSurvival.get()) AniTool::SetAdBtnAni(b->object(), 1, 2.5f);
    }
    Refresh();
}

void PanelSwitchMode::Paint(eng::Button* button, eng::CanvasGroup* group, bool canClick) {
    if (group) group->setInteractable(canClick);
    if (!button) return;
    if (auto* img = button->object().getComponent<eng::Image>()) img->setSprite(canClick ? spriteLight : spriteDark);
    if (auto* label = button->object().getComponentInChildren<eng::Text>()) {
        label->setColor(canClick ? colorCanClick : colorSelectd);
    }
}

void PanelSwitchMode::Refresh() {
    if (DevConfig::Ins().isForceOpenSurival) {
        PrefsMgr::SetIsSurvivalUnlocked(true);
        PrefsMgr::SetIsInSurvival(true);
    }
    const bool unlocked = PrefsMgr::IsSurvivalUnlocked();
    if (eng::Button* b = btnSurvival_Unlock.get()) b->object().setActive(!unlocked);
    SetActiveRef(imgLock, !unlocked);
    if (eng::Button* b = btnSurvival.get()) b->object().setActive(unlocked);
    if (eng::SceneObject* o = bubble.get(); o && o->activeInHierarchy()) AniTool::SetAdBtnAni(*o, 1.5f, 3);
    const bool inSurvival = PrefsMgr::IsInSurvival();
    Paint(btnLevel.get(), groupLevel.get(), inSurvival);
    Paint(btnSurvival.get(), groupSurvival.get(), !inSurvival);
    if (eng::RectTransform* ring = rectRingTitle.get()) {
        const float angle = inSurvival ? 180.f : 0.f;
        if (isChangedAndPlayAni) {
            ring->object().setLocalRotation(180.f - angle);
            eng::localRotateTo(ring->object(), angle, 0.3f);
            isChangedAndPlayAni = false;
        } else {
            ring->object().setLocalRotation(angle);
        }
    }
}
