// Per-language pictures, the font-following text and the language picker.
#include "tests/game/ui/LangFixture.h"

#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "engine/text/TextRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"
#include "game/ui/DropdownLanguange.h"
#include "game/ui/LocalizedImage.h"
#include "game/ui/LocalizedSpriteRenderer.h"
#include "game/ui/TextWithFontChanger.h"
#include "tests/support/TextInk.h"

namespace {

using test_support::inkOf;

// The sprite and its texture share the name, and the tests tell pictures apart by the sprite's
// name alone, so a blank 4×4 texture is enough.
std::shared_ptr<eng::Sprite> picture(const char* name) {
    auto s = eng::Sprite::create(eng::Texture::blank(4, 4, name));
    s->setName(name);
    return s;
}

struct PictureCase {
    const char* locale;
    const char* shown;  // nullptr: the image keeps its own sprite
};

class LocalizedPictures : public LangTest {
protected:
    // There is no entry for Thai or Korean on purpose: those languages have to fall back. With
    // English in the list the fallback is title_en; without it no entry fits and the component has
    // nothing to show.
    std::vector<LocalizedSprite> list(bool withEnglish) {
        std::vector<LocalizedSprite> l{{LanguageType::Japanese, picture("title_ja")},
                                       {LanguageType::Russian, picture("title_ru")}};
        if (withEnglish) l.push_back({LanguageType::English, picture("title_en")});
        return l;
    }
};

TEST_F(LocalizedPictures, AnImageShowsItsLanguagesPictureOrTheEnglishOne) {
    const PictureCase cases[] = {
        {"ja_JP", "title_ja"}, {"ru_RU", "title_ru"}, {"th_TH", "title_en"}, {"en_GB", "title_en"}};
    for (const auto& c : cases) {
        // The driver is built on the world, so it goes before the world does. The fresh world
        // gives each row its own manager and keeps the picture of the row before from satisfying
        // the next check.
        driver.reset();
        world.reset();
        world = std::make_unique<eng::World>();
        startManager(c.locale);
        auto& canvas = world->createObject("Canvas");
        canvas.addComponent<eng::Canvas>();
        auto& obj = canvas.createChild("Title");
        // The picture is chosen when the object becomes active, so the object stays inactive until
        // both components exist and the list is filled. Activated earlier, the component would
        // look through an empty list.
        obj.setActive(false);
        auto* img = obj.addComponent<eng::Image>();
        auto* loc = obj.addComponent<LocalizedImage>();
        loc->spriteS = list(true);
        obj.setActive(true);
        ASSERT_TRUE(img->sprite()) << c.locale;
        EXPECT_EQ(img->sprite()->name(), c.shown) << c.locale;
        // This compares the sprites themselves, not their names: the component has to record the
        // very sprite it put on the image.
        EXPECT_EQ(loc->currentSprite, img->sprite());
    }
}

TEST_F(LocalizedPictures, WithoutAnEnglishEntryTheImageKeepsItsSpriteAndWarnsOnce) {
    startManager("th_TH");
    auto& obj = world->createObject("Banner");
    obj.setActive(false);
    auto* img = obj.addComponent<eng::Image>();
    img->setSprite(picture("own"));
    auto* loc = obj.addComponent<LocalizedImage>();
    loc->spriteS = list(false);
    obj.setActive(true);
    // The second activation runs the same failing lookup again. The count of 1 below therefore
    // shows that the warning is held back on a repeat, not just that it was given.
    obj.setActive(false);
    obj.setActive(true);
    EXPECT_EQ(img->sprite()->name(), "own");
    EXPECT_EQ(warningsAbout("'Banner' has no English picture"), 1);
}

TEST_F(LocalizedPictures, ASpriteRendererFollowsTheLanguageToo) {
    startManager("ru_RU");
    auto& obj = world->createObject("Sign");
    obj.setActive(false);
    auto* sr = obj.addComponent<eng::SpriteRenderer>();
    auto* loc = obj.addComponent<LocalizedSpriteRenderer>();
    loc->spriteS = list(true);
    obj.setActive(true);
    EXPECT_EQ(sr->sprite()->name(), "title_ru");
    // Re-enabled after a language change, it shows the new language's picture.
    LanguageMgr::Ins()->languageType = LanguageType::Korean;
    // Korean has no entry of its own, so the renderer must move from title_ru to title_en. Had the
    // lookup simply been skipped for a language without a picture, the Russian sprite would still
    // be there.
    obj.setActive(false);
    obj.setActive(true);
    EXPECT_EQ(sr->sprite()->name(), "title_en");
}

struct FontCase {
    const char* locale;
    bool keepsOwnFont;
};

// A device in Japanese leaves the text's own font alone, even though the manager has a Japanese
// font to offer; the other three rows must end with the font the manager gives for their language.
TEST_F(LangTest, TextWithFontChangerTakesTheLanguageFontExceptOnJapaneseDevices) {
    const FontCase cases[] = {{"ja_JP", true}, {"ko_KR", false}, {"ar_SA", false}, {"en_US", false}};
    for (const auto& c : cases) {
        driver.reset();
        world.reset();
        world = std::make_unique<eng::World>();
        driver = std::make_unique<eng::HeadlessDriver>(*world);
        LanguageMgr* mgr = startManager(c.locale, {{LanguageType::Japanese, eng::Font::load("NotoSansCJKjp")},
                                                   {LanguageType::Korean, eng::Font::load("NotoSansCJKkr")},
                                                   {LanguageType::Arabic, eng::Font::load("NotoSansArabic")},
                                                   {LanguageType::English, eng::Font::load("NotoSans")}});
        auto& canvas = world->createObject("Canvas");
        canvas.addComponent<eng::Canvas>();
        auto* text = canvas.createChild("Label").addComponent<TextWithFontChanger>();
        // This font is not among the four handed to the manager, so even in the Arabic row the
        // text's own font and the language's font can't be confused.
        auto own = eng::Font::load("NotoNaskhArabic");
        text->setFont(own);
        // The font is set before this first step because the swap happens as the text starts; the
        // check then sees the result of the swap and not the font assigned above.
        driver->step();  // started
        EXPECT_EQ(text->font(), c.keepsOwnFont ? own : mgr->Font()) << c.locale;
    }
}

// The language decides the face and the text's own font decides the weight: for zh_TW,
// NotoSans-Bold becomes NotoSansCJKtc-Bold, while plain NotoSans becomes NotoSansCJKtc. In the
// Russian row the face already fits, so the name must come through unchanged.
TEST_F(LangTest, TextWithFontChangerKeepsItsOwnWeightInTheLanguagesFace) {
    struct WeightCase {
        const char* locale;
        const char* own;       // the text's font as authored ("" for none)
        const char* expected;  // the font it draws with
    };
    const WeightCase cases[] = {
        {"zh_TW", "NotoSans-Bold", "NotoSansCJKtc-Bold"},
        {"zh_TW", "NotoSans", "NotoSansCJKtc"},
        {"th_TH", "NotoSans-Bold", "NotoSansThai-Bold"},
        {"ar_EG", "NotoSans-Bold", "NotoSansArabic-Bold"},
        {"ko_KR", "", "NotoSansCJKkr"},
        {"ru_RU", "NotoSans-Bold", "NotoSans-Bold"},
    };
    for (const auto& c : cases) {
        driver.reset();
        world.reset();
        world = std::make_unique<eng::World>();
        driver = std::make_unique<eng::HeadlessDriver>(*world);
        startManager(c.locale);
        auto& canvas = world->createObject("Canvas");
        canvas.addComponent<eng::Canvas>();
        auto* text = canvas.createChild("Label").addComponent<TextWithFontChanger>();
        // A row without an own font leaves the text as it was created. It must still come out with
        // a font, in the regular weight.
        if (*c.own) text->setFont(eng::Font::load(c.own));
        driver->step();
        // Stops here on a null font, since the next line reads its name.
        ASSERT_TRUE(text->font()) << c.locale << " " << c.own;
        EXPECT_EQ(text->font()->name(), c.expected) << c.locale << " " << c.own;
    }
}

TEST_F(LangTest, HanCharactersTakeTheLanguagesGlyphFormsInEveryText) {
    struct FormsCase {
        const char* locale;
        const char* family;
    };
    // The rows share one world and the Han family is global, so their order matters: en_US comes
    // straight after ko_KR and passes only if starting the manager puts the default back instead
    // of leaving the Korean family in place.
    for (FormsCase c : {FormsCase{"zh_TW", "NotoSansCJKtc"}, FormsCase{"ja_JP", "NotoSansCJKjp"},
                        FormsCase{"ko_KR", "NotoSansCJKkr"}, FormsCase{"en_US", eng::FontLibrary::kDefaultHanFont},
                        FormsCase{"th_TH", eng::FontLibrary::kDefaultHanFont}}) {
        startManager(c.locale);
        EXPECT_EQ(eng::FontLibrary::hanFamily(), c.family) << c.locale;
    }
    // A Latin label (a skin name in a plain text, say) draws 骨 as Taiwan writes it.
    startManager("zh_TW");
    // NotoSans is the Latin label's font, and the Han character has to be drawn from the current
    // Han family. Equal ink with the Taiwanese font shows that; the unequal ink with the Japanese
    // one proves that the two forms differ at this size, so the first comparison means something.
    auto latin = eng::TextRenderer::render("骨", {eng::Font::load("NotoSans"), 64});
    auto taiwan = eng::TextRenderer::render("骨", {eng::Font::load("NotoSansCJKtc"), 64});
    auto japan = eng::TextRenderer::render("骨", {eng::Font::load("NotoSansCJKjp"), 64});
    EXPECT_EQ(inkOf(latin), inkOf(taiwan));
    EXPECT_NE(inkOf(latin), inkOf(japan));

    // The picker hands its language's forms over with the language.
    auto& canvas = world->createObject("PickerCanvas");
    canvas.addComponent<eng::Canvas>();
    auto& obj = canvas.createChild("Picker");
    auto* dd = obj.addComponent<eng::Dropdown>();
    obj.addComponent<DropdownLanguange>();
    driver->step();
    // The option's index is the language's enum value, so the cast picks the Japanese row.
    dd->setValue(static_cast<int>(LanguageType::Japanese));
    // Choosing an option is not enough to change the Han family here: the picker hands over when
    // it goes, and the step lets the destruction run before the check.
    world->destroy(&obj);
    driver->step();
    EXPECT_EQ(eng::FontLibrary::hanFamily(), "NotoSansCJKjp");
}

// A pick reaches the program in two stages. The manager's languageType changes at once, while its
// font and the localization service stay as they were until the picker is destroyed.
TEST_F(LangTest, TheLanguagePickerSetsTheLanguageAndHandsItOverWhenItGoes) {
    LanguageMgr* mgr = startManager("en_US");
    auto& canvas = world->createObject("Canvas");
    canvas.addComponent<eng::Canvas>();
    auto& obj = canvas.createChild("Picker");
    obj.setActive(false);
    auto* dd = obj.addComponent<eng::Dropdown>();
    obj.addComponent<DropdownLanguange>();
    obj.setActive(true);
    // The size is asserted first because the lines below index up to option 11.
    ASSERT_EQ(dd->options().size(), 12u);
    EXPECT_EQ(dd->options()[3], "Thai");
    EXPECT_EQ(dd->options()[11], "Arabic");

    struct Pick {
        int option;
        LanguageType language;
    };
    // Kept as a bare pointer for an identity check: after four picks the manager must still give
    // this same font object.
    auto* fontBefore = mgr->Font().get();
    // English comes after Arabic so that picking the starting language is a real change too.
    // Tagalog is last because the final check expects the last pick to be the one handed over.
    for (Pick p : {Pick{3, LanguageType::Thai}, Pick{11, LanguageType::Arabic}, Pick{0, LanguageType::English},
                   Pick{7, LanguageType::Tagalog}}) {
        dd->setValue(p.option);
        EXPECT_EQ(mgr->languageType, p.language) << p.option;
    }
    EXPECT_EQ(mgr->Font().get(), fontBefore);
    // The service keeps its language until the picker goes.
    EXPECT_EQ(eng::Localization::currentLanguage(), "English");
    world->destroy(&obj);
    driver->step();
    EXPECT_EQ(eng::Localization::currentLanguage(), "Tagalog");
}

}  // namespace
