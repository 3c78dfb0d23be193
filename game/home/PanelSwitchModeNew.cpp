#include "game/home/PanelSwitchModeNew.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldReader.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "game/ads/MixpanelMgr.h"
#include "game/base/DevConfig.h"
#include "game/data/PrefsMgr.h"
#include "game/home/PanelSwitchMode.h"
#include "game/ui/AniTool.h"

ENGINE_REGISTER_COMPONENT(PanelSwitchModeNew);

void PanelSwitchModeNew::read(eng::FieldReader& f) {
    f.readRef("btnLevel", btnLevel);
    f.readRef("btnSurvival", btnSurvival);
    f.readRef("rectNeedLevel10", rectNeedLevel10);
    f.readRef("btnSurvival_Unlock", btnSurvival_Unlock);
    f.readRef("bubble", bubble);
    f.readRef("focusUnlockByLevel", focusUnlockByLevel);
}

void PanelSwitchModeNew::onCreate() {
    if (eng::Button* b = btnLevel.get()) {
        b->onClick.addListener(this, [] {
            MixpanelMgr::Point_homeClick("switchLevelModel");
            PanelSwitchMode::SwitchToLevel();
        });
    }
    if (eng::Button* b = btnSurvival.get()) {
        b->onClick.addListener(this, [] {
            MixpanelMgr::Point_homeClick("switchSurvivalModel");
            PanelSwitchMode::SwitchToSurvival();
        });
    }
    auto self = ref<PanelSwitchModeNew>();
    if (eng::Button* b = btnSurvival_Unlock.get()) {
        b->onClick.addListener(this, [self] {
            PanelSwitchMode::UnlockByVideo([self] {
                if (PanelSwitchModeNew* p = self.get()) p->Refresh();
            });
        });
    }
}

void PanelSwitchModeNew::onEnable() {
    if (PanelSwitchMode::ShouldUnlockByLevel()) PanelSwitchMode::UnlockByLevel(focusUnlockByLevel.get());
    Refresh();
}

void PanelSwitchModeNew::Refresh() {
    if (DevConfig::Ins().isForceOpenSurival) {
        PrefsMgr::SetIsSurvivalUnlocked(true);
        PrefsMgr::SetIsInSurvival(true);
    }
    const bool unlocked = PrefsMgr::IsSurvivalUnlocked();
    if (eng::Button* b = btnSurvival_Unlock.get()) b->object().setActive(!unlocked);
    if (eng::Button* b = btnSurvival.get()) b->object().setActive(unlocked);
    if (eng::SceneObject* o = bubble.get(); o && o->activeInHierarchy()) AniTool::SetAdBtnAni(*o, 1.5f, 3);
    const bool inSurvival = PrefsMgr::IsInSurvival();
    if (eng::Button* b = btnLevel.get()) b->object().setActive(inSurvival);
    if (eng::Button* b = btnSurvival.get()) b->object().setActive(unlocked && !inSurvival);
    if (eng::Button* b = btnSurvival_Unlock.get()) b->object().setActive(!unlocked && !inSurvival);
    isChangedAndPlayAni = false;
}
