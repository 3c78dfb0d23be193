// Choosing the language from the device, starting the manager, and lookups.
#include "tests/game/ui/LangFixture.h"

namespace {

// A device locale and the game language it must lead to; English is the answer for whatever the
// game does not offer.
struct DeviceCase {
    const char* locale;
    LanguageType expected;
};

TEST_F(LangTest, DeviceLanguagePicksTheGamesLanguage) {
    // For Chinese a written script outranks the region: zh-Hant-CN is Traditional in spite of CN,
    // and zh-Hans-HK is English in spite of HK. Without a script the region decides, so zh_TW and
    // zh_HK are Traditional, while zh_CN, zh_SG and plain zh fall to English.
    const DeviceCase cases[] = {
        {"ar_EG", LanguageType::Arabic},
        {"id_ID", LanguageType::Indonesian},
        {"in_ID", LanguageType::Indonesian},  // older Android code for Indonesian
        {"ja_JP", LanguageType::Japanese},
        {"ko_KR", LanguageType::Korean},
        {"pt_BR", LanguageType::Brazil},
        {"pt_PT", LanguageType::Brazil},  // any Portuguese
        {"ru_RU", LanguageType::Russian},
        {"th_TH", LanguageType::Thai},
        {"tr_TR", LanguageType::Turkish},
        {"vi_VN", LanguageType::Vietnamese},
        {"zh_TW", LanguageType::ChineseTraditional},
        {"zh_HK", LanguageType::ChineseTraditional},
        {"zh-Hant-CN", LanguageType::ChineseTraditional},
        {"zh_CN", LanguageType::English},  // Simplified Chinese
        {"zh-Hans-HK", LanguageType::English},
        {"zh_SG", LanguageType::English},
        {"zh", LanguageType::English},
        {"en_US", LanguageType::English},
        {"fil_PH", LanguageType::English},  // no device language selects Tagalog
        {"tl_PH", LanguageType::English},
        {"de_DE", LanguageType::English},
        {"C", LanguageType::English},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(LanguageMgr::LanguageForLocale(eng::SystemLocale::parse(c.locale)), c.expected) << c.locale;
    }
    // The same through the manager and the system locale.
    LanguageMgr* mgr = startManager("pt_BR.UTF-8");
    EXPECT_EQ(mgr->GetDeviceLanguageType(), LanguageType::Brazil);
    // The locale changes after the manager has started, and the next call already follows it, so
    // the device language is worked out on each call. In a list separated by colons the zh_TW in
    // second place is not tried, even though the game offers it.
    eng::SystemLocale::setOverride("zh_CN:zh_TW");
    EXPECT_EQ(mgr->GetDeviceLanguageType(), LanguageType::English);  // the first preference decides
}

TEST_F(LangTest, TheDeveloperSwitchForcesTheTestLanguage) {
    LanguageMgr* mgr = startManager("ja_JP");
    // Tagalog is a telling choice here: no device language leads to it, so it can only come from
    // the switch.
    mgr->testLanugageType = LanguageType::Tagalog;
    DevConfig::Ins().isForceLanguage = true;
    EXPECT_EQ(mgr->GetDeviceLanguageType(), LanguageType::Tagalog);
    DevConfig::Ins().isForceLanguage = false;
    EXPECT_EQ(mgr->GetDeviceLanguageType(), LanguageType::Japanese);
}

TEST_F(LangTest, StartUpSetsLanguageServiceAndTheFirstFontOfTheLanguage) {
    // Two different fonts are needed to tell which of the Thai entries was taken. The ASSERT keeps
    // a font that failed to load from passing as a null equal to another null.
    auto thaiA = eng::Font::load("NotoSansThai");
    auto thaiB = eng::Font::load("NotoSans");
    ASSERT_TRUE(thaiA && thaiB);
    // The order of this list is what is tested: the English entry in front must be skipped, and of
    // the two Thai ones the first wins.
    LanguageMgr* mgr = startManager("th_TH", {{LanguageType::English, eng::Font::load("NotoSans")},
                                              {LanguageType::Thai, thaiA},
                                              {LanguageType::Thai, thaiB}});
    EXPECT_EQ(LanguageMgr::Ins(), mgr);
    EXPECT_EQ(mgr->languageType, LanguageType::Thai);
    EXPECT_EQ(eng::Localization::currentLanguage(), "Thai");
    EXPECT_EQ(mgr->Font(), thaiA);
    EXPECT_FALSE(mgr->IsRussian());
    // The placeholder comes back unfilled; putting the level number in is left to the caller.
    EXPECT_EQ(LanguageMgr::GetWordUI("homeLevel"), "ด่าน {0}");
    // The data layer's names go through the same terms.
    EXPECT_EQ(DataTerms::Translate("Cat/Tiger"), "เสือ");
}

TEST_F(LangTest, AMissingFontEntryFallsBackToTheLanguagesFamily) {
    // No fonts are passed, so the manager finds no entry for Russian and has to fall back.
    LanguageMgr* mgr = startManager("ru_RU");
    EXPECT_TRUE(mgr->IsRussian());
    ASSERT_TRUE(mgr->Font());
    EXPECT_EQ(mgr->Font()->name(), "NotoSans");
    // The font has been asked for several times by now, yet the warning appears once.
    EXPECT_EQ(warningsAbout("no font set for Russian"), 1);
    // FontOf answers for a language other than the current one, with the same fallback.
    EXPECT_EQ(mgr->FontOf(LanguageType::Arabic)->name(), "NotoSansArabic");
}

TEST_F(LangTest, LookupsBuildTheirKeys) {
    startManager("ja_JP");
    using eng::Localization;
    EXPECT_EQ(LanguageMgr::GetWordUI("homeLevel"), Localization::translate("UI/homeLevel"));
    // Compares with the real text because an unknown term returns its own key: two lookups of a
    // term that does not exist would also be equal.
    EXPECT_EQ(LanguageMgr::GetWordUI("homeLevel"), "ステージ{0}");
    EXPECT_EQ(LanguageMgr::GetActivityUI("Time"), Localization::translate("Activity/Time"));
    // The key is "skin/Conditions_" followed by the name of the enum value, so renaming an
    // ObtainType value would also mean renaming its term.
    EXPECT_EQ(LanguageMgr::GetSkinObtainConditions(ObtainType::Date), Localization::translate("skin/Conditions_Date"));
    EXPECT_EQ(LanguageMgr::GetSkinObtainConditions(ObtainType::HighScore_n),
              Localization::translate("skin/Conditions_HighScore_n"));
    EXPECT_EQ(LanguageMgr::GetSkinObtainConditions_Activity(), Localization::translate("skin/Conditions_ToActivity"));
    EXPECT_EQ(LanguageMgr::GetSkinObtainConditions_ActivityNotOpen(),
              Localization::translate("skin/Conditions_ActivityNotOpen"));
    // The second argument makes no difference to the text of this term.
    EXPECT_EQ(LanguageMgr::GetTranslation("adFail/noNet", true), LanguageMgr::GetTranslation("adFail/noNet", false));
}

TEST_F(LangTest, ATermMissingInTheLanguageShowsEnglishAndAnUnknownOneItsKey) {
    startManager("ko_KR");
    eng::Localization::addTerms("English", {{"UI/onlyInEnglish", "Only in English"}});
    // An empty translation is treated like a missing one, so the English text added below is shown
    // and not a blank label.
    eng::Localization::addTerms("Korean", {{"UI/emptyInKorean", ""}});
    eng::Localization::addTerms("English", {{"UI/emptyInKorean", "Empty in Korean"}});
    EXPECT_EQ(LanguageMgr::GetWordUI("onlyInEnglish"), "Only in English");
    EXPECT_EQ(LanguageMgr::GetWordUI("emptyInKorean"), "Empty in Korean");
    // Missing everywhere: the key stands in, with one warning however often it is asked for.
    EXPECT_EQ(LanguageMgr::GetWordUI("noSuchWord"), "UI/noSuchWord");
    EXPECT_EQ(LanguageMgr::GetWordUI("noSuchWord"), "UI/noSuchWord");
    EXPECT_EQ(warningsAbout("no term 'UI/noSuchWord'"), 1);
}

TEST_F(LangTest, DatesAreWrittenTheLanguagesWay) {
    struct DateCase {
        LanguageType language;
        const char* march7;
        const char* december25;
    };
    // The languages differ in order, separator and padding: 7 March is 3/7 in English, 7/3 in
    // Thai, 07.03 in Turkish and 07/03 in Brazil. The two dates cover one-digit and two-digit
    // numbers, and the year is never shown.
    const DateCase cases[] = {
        {LanguageType::English, "3/7", "12/25"},   {LanguageType::ChineseTraditional, "3/7", "12/25"},
        {LanguageType::Japanese, "3/7", "12/25"},  {LanguageType::Korean, "3월 7일", "12월 25일"},
        {LanguageType::Thai, "7/3", "25/12"},      {LanguageType::Vietnamese, "7/3", "25/12"},
        {LanguageType::Turkish, "07.03", "25.12"}, {LanguageType::Russian, "07.03", "25.12"},
        {LanguageType::Tagalog, "3/7", "12/25"},   {LanguageType::Indonesian, "7/3", "25/12"},
        {LanguageType::Brazil, "07/03", "25/12"},  {LanguageType::Arabic, "7/3", "25/12"},
    };
    using namespace std::chrono;
    for (const auto& c : cases) {
        // No manager is started in this test, so the date format follows the language set in the
        // service.
        eng::Localization::setCurrentLanguage(LanguageTypeExtensions::Name(c.language));
        EXPECT_EQ(LanguageMgr::GetDateText(2025y / March / 7), c.march7) << LanguageTypeExtensions::Name(c.language);
        EXPECT_EQ(LanguageMgr::GetDateText(2025y / December / 25), c.december25);
    }
    // A broken date term still shows a date.
    eng::Localization::addTerms("Thai", {{"Activity/Date", "{1}/{2}"}});
    eng::Localization::setCurrentLanguage("Thai");
    EXPECT_EQ(LanguageMgr::GetDateText(2025y / March / 7), "3/7");
}

TEST_F(LangTest, WithoutAManagerLookupsUseTheServicesLanguage) {
    eng::Localization::setCurrentLanguage("Russian");
    // The instance pointer is static, so after tests that started a manager this also shows that
    // it is cleared when the manager's World is destroyed.
    EXPECT_EQ(LanguageMgr::Ins(), nullptr);
    // Without a manager the service's language name is turned back into the enum value, so lookups
    // work before the start object exists.
    EXPECT_EQ(LanguageMgr::CurrentLanguage(), LanguageType::Russian);
    EXPECT_EQ(LanguageMgr::GetWordUI("exitNo"), "Отмена");
}

}  // namespace
