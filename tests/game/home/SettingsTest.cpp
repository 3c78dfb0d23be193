// The settings popup on the real home screen: it shows the stored switches,
// each switch is stored and takes effect at once, vibration samples itself
// when switched on and is stored again on close; the privacy page opens in
// the browser. The stored vibration switch and the browser's address rules.
#include "tests/game/home/HomeFixture.h"

#include "engine/ui/Toggle.h"
#include "game/data/PrefsMgr.h"
#include "game/data/StogeConst.h"
#include "game/data/StorageMgr.h"
#include "game/home/MenuSetting.h"
#include "game/ui/SoundMgr.h"
#include "game/ui/VibrationSwitch.h"

namespace home_test {
namespace {

class Settings : public HomeTest {
protected:
    void SetUp() override {
        HomeTest::SetUp();
        PrefsMgr::SetCountClickGo(5);
        for (auto set : {PrefsMgr::SetUnlock_1, PrefsMgr::SetUnlock_2, PrefsMgr::SetUnlock_3, PrefsMgr::SetUnlock_4}) {
            set(true);
        }
        launch();
        frames(5);
    }
    MenuSetting* open() {
        tap(*object("UI/BottomBar/BtnSetting"));
        MenuSetting* m = nullptr;
        EXPECT_TRUE(until([&] { return (m = find<MenuSetting>()) != nullptr; }, 60)) << errorText();
        frames(3);
        return m;
    }
    bool closed() {
        return until([&] { return world->findScene("PopupSettings") == nullptr; }, 30) && !DialogManager::isShowing;
    }
    static bool storedVibration() { return StorageMgr::LoadOrDefault<bool>(StogeConst::VibrationTag, true); }
};

TEST_F(Settings, ShowTheStoredSwitchesAndClosingUntouchedSendsOnlyTheClose) {
    SoundMgr::Ins()->SaveEnabledBGM(false);
    VibrationSwitch::SaveEnable(false);
    MenuSetting* m = open();
    ASSERT_TRUE(m);
    EXPECT_FALSE(shown("UI"));  // the home menu waits behind it
    EXPECT_FALSE(m->togBGM->isOn());
    EXPECT_TRUE(m->togSound->isOn());
    EXPECT_FALSE(m->togVibration->isOn());
    tap(m->btnClose->object());
    EXPECT_TRUE(closed());
    EXPECT_TRUE(shown("UI"));
    EXPECT_EQ(events("popupSetting", "close"), 1);
    for (const char* none : {"bgm_on", "bgm_off", "sound_on", "sound_off", "vibration_on", "vibration_off", "ok"}) {
        EXPECT_EQ(events("popupSetting", none), 0) << none;
    }
    EXPECT_EQ(events("home_click", "setting"), 1);
    EXPECT_TRUE(vibration.calls.empty());
    EXPECT_TRUE(errors.empty()) << errorText();
}

TEST_F(Settings, EachSwitchIsStoredAndTakesEffectAtOnce) {
    MenuSetting* m = open();
    ASSERT_TRUE(m);
    tap(m->togBGM->object());
    EXPECT_FALSE(SoundMgr::Ins()->IsEnableBgm());
    EXPECT_FALSE(StorageMgr::LoadOrDefault<bool>("EnabledBGM", true));
    tap(m->togSound->object());
    EXPECT_FALSE(SoundMgr::Ins()->IsEnableSound());
    EXPECT_FALSE(StorageMgr::LoadOrDefault<bool>("EnabledSE", true));
    EXPECT_EQ(events("popupSetting", "bgm_off"), 1);
    EXPECT_EQ(events("popupSetting", "sound_off"), 1);

    // Vibration: off is stored at once; on samples one short vibration.
    tap(m->togVibration->object());
    EXPECT_FALSE(storedVibration());
    EXPECT_TRUE(vibration.calls.empty());
    tap(m->togVibration->object());
    EXPECT_TRUE(storedVibration());
    EXPECT_EQ(vibration.calls, std::vector<std::string>{"once"});
    tap(m->togVibration->object());
    EXPECT_FALSE(storedVibration());
    EXPECT_EQ(vibration.calls.size(), 1u);
    // Closing stores the switch as shown once more.
    StorageMgr::Save(StogeConst::VibrationTag, true);
    tap(m->btnOk->object());
    EXPECT_TRUE(closed());
    EXPECT_FALSE(storedVibration());
    EXPECT_EQ(events("popupSetting", "ok"), 1);
}

TEST_F(Settings, PrivacyOpensThePolicyInTheBrowserAndTheBackKeyCloses) {
    MenuSetting* m = open();
    ASSERT_TRUE(m);
    tap(m->btnPrivacy->object());
    ASSERT_EQ(urls.size(), 1u);
    EXPECT_EQ(urls[0], m->privacyUrl);
    EXPECT_EQ(events("popupSetting", "privacy"), 1);
    backKey();
    EXPECT_TRUE(closed());
    EXPECT_TRUE(shown("UI"));
}

TEST(VibrationSwitchStore, IsOnUnlessStoredOffAndAValueOfTheWrongKindReadsAsOn) {
    StorageMgr::ForgetCacheForTests();
    EXPECT_TRUE(VibrationSwitch::IsEnable());
    VibrationSwitch::SaveEnable(false);
    EXPECT_FALSE(VibrationSwitch::IsEnable());
    StorageMgr::Save(StogeConst::VibrationTag, std::string("loud"));
    EXPECT_TRUE(VibrationSwitch::IsEnable());
    StorageMgr::Save(StogeConst::VibrationTag, 0.0f);
    EXPECT_TRUE(VibrationSwitch::IsEnable());
}

TEST(OpenUrl, OnlyWebAddressesReachTheSystemsOpener) {
    std::vector<std::string> opened;
    eng::setUrlOpener([&](const std::string& u) {
        opened.push_back(u);
        return true;
    });
    struct Case {
        const char* url;
        bool opens;
    };
    for (Case c :
         {Case{"https://example.com/privacy", true}, Case{"HTTP://example.com", true},
          Case{"file:///etc/passwd", false}, Case{"javascript:alert(1)", false}, Case{"https://", false},
          Case{"https://a b", false}, Case{"https://a\nb", false}, Case{"", false}, Case{"/usr/bin/xterm", false}}) {
        opened.clear();
        EXPECT_EQ(eng::openUrl(c.url), c.opens) << c.url;
        EXPECT_EQ(opened.size(), c.opens ? 1u : 0u) << c.url;
    }
    eng::setUrlOpener(nullptr);
}

}  // namespace
}  // namespace home_test
