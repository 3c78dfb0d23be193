// Headless pictures of the home screen and its dialogs, for people to look
// at: fresh, a focus on a newly revealed entrance, every entrance, survival
// mode, the skin menu on each tab, the conditions panel, settings and the exit
// popup. Written to $GAME_SCREENSHOT_DIR (the test's data folder when unset).
#include "tests/game/home/HomeFixture.h"

#include "game/data/PrefsMgr.h"
#include "game/data/SkinSheetMgr.h"
#include "game/skins/MenuSkin.h"
#include "game/skins/PanelSkinConditions.h"

namespace home_test {
namespace {

class HomeShots : public HomeTest {
protected:
    void everything() {
        PrefsMgr::SetCountClickGo(5);
        for (auto set : {PrefsMgr::SetUnlock_1, PrefsMgr::SetUnlock_2, PrefsMgr::SetUnlock_3, PrefsMgr::SetUnlock_4}) {
            set(true);
        }
    }
};

TEST_F(HomeShots, FreshAndAFocusOnTheFirstRevealedEntrance) {
    launch();
    seconds(1.5);
    shoot("home_fresh.png");
    PrefsMgr::SetCountClickGo(1);
    SceneMgr::Ins()->LoadScene(GameScenes::Home);
    ASSERT_TRUE(atHome());
    ASSERT_TRUE(until([&] { return shown("FocusUI/FocusSkin"); }, 90));
    seconds(1.0);  // the hole has shrunk onto the button
    shoot("home_focus_skin.png");
}

TEST_F(HomeShots, EveryEntranceInBothModes) {
    everything();
    loginDays(3);  // a claimable skin: the skin entrance's red point
    DataMgr::SaveAll();
    launch();
    seconds(1.5);
    shoot("home_all.png");
    PrefsMgr::SetIsSurvivalUnlocked(true);
    PrefsMgr::SetIsInSurvival(true);
    SceneMgr::Ins()->LoadScene(GameScenes::Home);
    ASSERT_TRUE(atHome());
    seconds(1.5);
    shoot("home_survival.png");
}

TEST_F(HomeShots, SkinMenuOnEachTabAndTheConditionsPanel) {
    everything();
    loginDays(3);  // 2040 free, 1003 by video
    DataMgr::SaveAll();
    launch();
    seconds(0.5);
    tap(*object("UI/BottomBar/BtnSkin"));
    MenuSkin* menu = nullptr;
    ASSERT_TRUE(until([&] { return (menu = find<MenuSkin>()) != nullptr; }, 60)) << errorText();
    seconds(1);
    shoot("skin_cat.png");
    for (const char* tab : {"BtnFace", "BtnHat", "BtnGirl"}) {
        tap(*object(std::string("MenuSkin/Panel/Tabs/") + tab));
        seconds(1);
        shoot(std::string("skin_") + tab + ".png");
    }
    tap(*object("MenuSkin/Panel/Tabs/BtnCat"));
    seconds(0.5);
    // Midnight: a secret login skin, not yet reachable.
    menu->panelConditions->SetOpen(SkinSheetMgr::GetData(1004));
    frames(5);
    shoot("skin_conditions_secret.png");
    menu->panelConditions->SetOpen(SkinSheetMgr::GetData(1008));
    frames(5);
    shoot("skin_conditions_level.png");
}

TEST_F(HomeShots, SettingsAndExit) {
    everything();
    launch();
    seconds(0.5);
    tap(*object("UI/BottomBar/BtnSetting"));
    ASSERT_TRUE(until([&] { return world->findScene("PopupSettings") != nullptr; }, 60)) << errorText();
    seconds(1);
    shoot("settings.png");
    backKey();
    ASSERT_TRUE(until([&] { return world->findScene("PopupSettings") == nullptr; }, 60));
    backKey();
    ASSERT_TRUE(until([&] { return world->findScene("PopupExit") != nullptr; }, 60));
    seconds(1);
    shoot("exit.png");
}

}  // namespace
}  // namespace home_test
