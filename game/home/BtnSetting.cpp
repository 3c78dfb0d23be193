/*
 * Opens the settings popup in place of the home menu; the close callback holds its own Ref, so it
 * does not depend on this button.
 */
#include "game/home/BtnSetting.h"

#include "engine/core/ComponentRegistry.h"
#include "game/ads/MixpanelMgr.h"
#include "game/home/MenuHome.h"
#include "game/home/MenuSetting.h"

ENGINE_REGISTER_COMPONENT(BtnSetting);

void BtnSetting::OnClick() {
    MixpanelMgr::Point_homeClick("setting");
    if (MenuHome* home = homeUI.get()) home->HideDialog();
    eng::Ref<MenuHome> home = homeUI;
    MenuSetting::ShowDialog([home] {
        if (MenuHome* h = home.get()) h->ShowDialog();
    });
}
