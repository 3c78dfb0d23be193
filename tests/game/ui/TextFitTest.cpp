// Every word of every dialog fits its rectangle in every language, in the
// language's own face: long translations shrink or have room instead of
// running over a button's edge.
#include "tests/game/ui/DialogFixture.h"

#include "engine/text/Font.h"
#include "engine/text/Localization.h"
#include "engine/text/SystemLocale.h"
#include "engine/text/TextRenderer.h"
#include "engine/ui/RectTransform.h"
#include "game/app/DialogPreview.h"
#include "game/economy/PopupRevival.h"
#include "game/ui/LanguageType.h"
#include "game/ui/TextWithFontChanger.h"
#include "tests/support/TextInk.h"

namespace dialog_test {
namespace {

struct LanguageCase {
    const char* locale;    // the device's language
    const char* language;  // the table shown (Tagalog has no device language of its own)
};

class TextFit : public DialogTest, public ::testing::WithParamInterface<LanguageCase> {
protected:
    void SetUp() override {
        eng::SystemLocale::setOverride(GetParam().locale);
        DialogTest::SetUp();
        // Tagalog shares the Latin face with English, so only its words need switching.
        eng::Localization::setCurrentLanguage(GetParam().language);
    }
    void TearDown() override {
        DialogTest::TearDown();
        eng::SystemLocale::setOverride(std::nullopt);
        eng::Localization::setCurrentLanguage("English");
    }

    // Each shown word text that runs over its rectangle: wider than it, or
    // with ink above or below it (a face's line box may be taller than its
    // letters, Arabic's by far).
    std::vector<std::string> overflowing() {
        std::vector<std::string> out;
        for (auto* t : world->findAll<TextWithFontChanger>()) {
            if (t->text().empty()) continue;
            const eng::TextImage& img = t->rendered();
            if (img.height <= 0) continue;
            eng::Vec2 size = t->renderedSize();
            const float ink = test_support::inkOf(img).h * size.y / img.height;
            eng::Rect r = t->rectTransform()->rect();
            if (size.x > r.w + 1 || ink > r.h + 1)
                out.push_back(t->object().name() + " \"" + t->text() + "\" " + std::to_string(size.x) + "x" +
                              std::to_string(size.y) + " in " + std::to_string(r.w) + "x" + std::to_string(r.h));
        }
        return out;
    }
    void expectFits(const char* dialog) {
        for (const auto& o : overflowing()) ADD_FAILURE() << GetParam().language << " " << dialog << ": " << o;
    }
};

TEST_P(TextFit, EveryDialogsWordsFitTheirRectangles) {
    ASSERT_TRUE(DialogPreview::Ins()->Open("PanelReward"));
    seconds(1.5);
    expectFits("PanelReward");
    ASSERT_TRUE(DialogPreview::Ins()->Open("PopupBuyProp"));
    seconds(0.5);
    expectFits("PopupBuyProp");
    ASSERT_TRUE(DialogPreview::Ins()->Open("PanelBox"));
    seconds(2.6);  // the decline button is back
    expectFits("PanelBox");
    resetQueues();
    SceneMgr::SetTimeScale(0);
    PopupRevival::ShowDialog([] {}, [] {});
    seconds(2.1);
    expectFits("PopupRevival");
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_P(TextFit, TheDeclineButtonsHaveRoomToSpare) {
    // At full size, in the language's face: no fuller than 85% of the button,
    // so the words need no shrinking and never touch its edges.
    auto naturalFill = [](const std::string& path, eng::SceneObject* o) {
        auto* t = o ? o->getComponent<TextWithFontChanger>() : nullptr;
        if (!t) {
            ADD_FAILURE() << path << " has no word text";
            return 1.0f;
        }
        eng::TextImage img = eng::TextRenderer::render(t->text(), {t->font(), static_cast<int>(t->fontSize())});
        return img.width / t->rectTransform()->rect().w;
    };
    ASSERT_TRUE(DialogPreview::Ins()->Open("PanelBox"));
    seconds(2.6);
    EXPECT_LE(naturalFill("PanelBox/BtnNo", object("PanelBox/BtnNo")), 0.85f) << GetParam().language;
    resetQueues();
    SceneMgr::SetTimeScale(0);
    PopupRevival::ShowDialog([] {}, [] {});
    seconds(2.1);
    EXPECT_LE(naturalFill("PopupRevival/BtnClose", object("PopupRevival/BtnClose")), 0.85f) << GetParam().language;
}

INSTANTIATE_TEST_SUITE_P(AllLanguages, TextFit,
                         ::testing::Values(LanguageCase{"en_US", "English"},
                                           LanguageCase{"zh_TW", "ChineseTraditional"},
                                           LanguageCase{"vi_VN", "Vietnamese"}, LanguageCase{"th_TH", "Thai"},
                                           LanguageCase{"ja_JP", "Japanese"}, LanguageCase{"tr_TR", "Turkish"},
                                           LanguageCase{"ru_RU", "Russian"}, LanguageCase{"en_PH", "Tagalog"},
                                           LanguageCase{"id_ID", "Indonesian"}, LanguageCase{"pt_BR", "Brazil"},
                                           LanguageCase{"ko_KR", "Korean"}, LanguageCase{"ar_EG", "Arabic"}),
                         [](const auto& info) { return std::string(info.param.language); });

}  // namespace
}  // namespace dialog_test
