// Every word of the home screen, the skin menu with its conditions panel and
// the settings popup fits its rectangle in every language, in the language's
// own face. One screenshot per language of the longest screens is kept for
// people to look at.
#include "tests/game/home/HomeFixture.h"

#include "engine/text/Localization.h"
#include "engine/text/SystemLocale.h"
#include "engine/text/TextRenderer.h"
#include "game/data/PrefsMgr.h"
#include "game/data/SkinSheetMgr.h"
#include "game/skins/MenuSkin.h"
#include "game/skins/PanelSkinConditions.h"
#include "game/ui/TextWithFontChanger.h"
#include "tests/support/TextInk.h"

namespace home_test {
namespace {

// The locale goes to SystemLocale and the language to Localization. They are given separately
// because one cannot be read off the other: en_PH goes with Tagalog.
struct LanguageCase {
    const char* locale;
    const char* language;
};

class HomeTextFit : public HomeTest, public ::testing::WithParamInterface<LanguageCase> {
protected:
    void SetUp() override {
        // Set before the launch further down, so that the game starts under this locale.
        eng::SystemLocale::setOverride(GetParam().locale);
        HomeTest::SetUp();
        // Must follow HomeTest::SetUp(), which reloads the preference store. With every reveal
        // done, all entrances show their texts and no focus gets in the way of the taps.
        PrefsMgr::SetCountClickGo(5);
        for (auto set : {PrefsMgr::SetUnlock_1, PrefsMgr::SetUnlock_2, PrefsMgr::SetUnlock_3, PrefsMgr::SetUnlock_4}) {
            set(true);
        }
        launch();
        // Set after the launch, so the test does not depend on the language the game picked for
        // itself.
        eng::Localization::setCurrentLanguage(GetParam().language);
        frames(3);
    }
    void TearDown() override {
        // The game goes down first. The locale and language are static and would otherwise carry
        // over into the next test.
        HomeTest::TearDown();
        eng::SystemLocale::setOverride(std::nullopt);
        eng::Localization::setCurrentLanguage("English");
    }
    // Shown word texts wider than their rectangle, or with ink above or below it.
    void expectFits(const char* where) {
        for (auto* t : world->findAll<TextWithFontChanger>()) {
            if (t->text().empty() || !t->object().activeInHierarchy()) continue;
            const eng::TextImage& img = t->rendered();
            // A text without an image has nothing to measure, and its height is the divisor below.
            if (img.height <= 0) continue;
            eng::Vec2 size = t->renderedSize();
            // Turns ink rows of the image into layout units: 60 inked rows of an 80-row image
            // drawn 40 high are 30 units.
            const float ink = test_support::inkOf(img).h * size.y / img.height;
            eng::Rect r = t->rectTransform()->rect();
            // Width is judged by the whole text, height by its ink only, so blank room above or
            // below the letters does not count. One unit of slack is allowed: in a rectangle 100
            // wide, 101 passes and 101.5 fails.
            EXPECT_FALSE(size.x > r.w + 1 || ink > r.h + 1)
                << GetParam().language << " " << where << ": " << t->object().name() << " \"" << t->text() << "\" "
                << size.x << "x" << size.y << " in " << r.w << "x" << r.h;
        }
    }
    // The language in the name, as in "home_Thai.png", keeps the cases from overwriting each
    // other's pictures.
    std::string shot(const char* what) const { return std::string(what) + "_" + GetParam().language + ".png"; }
};

TEST_P(HomeTextFit, HomeSkinMenuConditionsAndSettings) {
    expectFits("Home");
    shoot(shot("home"));
    tap(*object("UI/BottomBar/BtnSkin"));
    MenuSkin* menu = nullptr;
    ASSERT_TRUE(until([&] { return (menu = find<MenuSkin>()) != nullptr; }, 60)) << errorText();
    seconds(0.5);
    expectFits("MenuSkin");
    // The longest condition texts: a login skin (with progress) and an event skin.
    for (int id : {1004, 1010, 1014}) {
        // The open panel is refilled for each skin without closing it, so the picture taken after
        // the loop shows the last one, 1014.
        menu->panelConditions->SetOpen(SkinSheetMgr::GetData(id));
        frames(3);
        expectFits("PanelSkinConditions");
    }
    shoot(shot("conditions"));
    // Closed from the inside out, panel and then menu. The wait for the scene to go keeps the next
    // tap from landing while the menu is still up over home.
    tap(menu->panelConditions->btnClose->object());
    tap(menu->btnClose->object());
    ASSERT_TRUE(until([&] { return world->findScene("MenuSkin") == nullptr; }, 60));
    frames(2);
    tap(*object("UI/BottomBar/BtnSetting"));
    ASSERT_TRUE(until([&] { return world->findScene("PopupSettings") != nullptr; }, 60)) << errorText();
    seconds(0.5);
    expectFits("PopupSettings");
    shoot(shot("settings"));
}

// The last argument names each case by its language, so a failure reads ".../Thai" instead of an
// index. GoogleTest needs these names unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(AllLanguages, HomeTextFit,
                         ::testing::Values(LanguageCase{"en_US", "English"},
                                           LanguageCase{"zh_TW", "ChineseTraditional"},
                                           LanguageCase{"vi_VN", "Vietnamese"}, LanguageCase{"th_TH", "Thai"},
                                           LanguageCase{"ja_JP", "Japanese"}, LanguageCase{"tr_TR", "Turkish"},
                                           LanguageCase{"ru_RU", "Russian"}, LanguageCase{"en_PH", "Tagalog"},
                                           LanguageCase{"id_ID", "Indonesian"}, LanguageCase{"pt_BR", "Brazil"},
                                           LanguageCase{"ko_KR", "Korean"}, LanguageCase{"ar_EG", "Arabic"}),
                         [](const auto& info) { return std::string(info.param.language); });

}  // namespace
}  // namespace home_test
