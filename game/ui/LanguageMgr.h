#pragma once
// Chooses the UI language from the device's language when the game starts,
// hands it to the localization service, picks that language's font, and
// offers the term lookups the rest of the game uses.
//
// Lookups are class-wide and work without a manager (in the service's
// current language). A term missing in the current language shows its
// English text; a term English lacks too shows its key (logged once).
#include <chrono>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/text/Font.h"
#include "engine/text/SystemLocale.h"
#include "game/base/SceneSingleton.h"
#include "game/data/ObtainType.h"
#include "game/ui/LanguageFont.h"
#include "game/ui/LanguageType.h"

class LanguageMgr : public SceneSingleton<LanguageMgr> {
public:
    // ---- lookups
    // The translation of `key` in the current language; no parameter
    // substitution. isUseRTL changes nothing: the text renderer orders
    // right-to-left text itself.
    static std::string GetTranslation(std::string_view key, bool isUseRTL = false);
    static std::string GetWordUI(std::string_view text) { return GetTranslation("UI/" + std::string(text), false); }
    static std::string GetActivityUI(std::string_view text) {
        return GetTranslation("Activity/" + std::string(text), false);
    }
    static std::string GetSkinObtainConditions(ObtainType obtainType);
    static std::string GetSkinObtainConditions_Activity();
    static std::string GetSkinObtainConditions_ActivityNotOpen();
    // A calendar day as the current language writes it (the term
    // "Activity/Date": {0} the month, {1} the day); "M/d" when that term
    // does not format.
    static std::string GetDateText(std::chrono::year_month_day date);

    // ---- languages
    // testLanugageType when DevConfig's isForceLanguage is on, else the device's language.
    LanguageType GetDeviceLanguageType() const;
    // The language for a device language (any other than those listed is English).
    static LanguageType LanguageForLocale(const eng::LocaleTag& locale);
    // The manager's language, or the service's when there is no manager.
    static LanguageType CurrentLanguage();

    bool IsRussian() const { return languageType == LanguageType::Russian; }
    const std::shared_ptr<eng::Font>& Font() const { return font; }
    // The language's font at a weight: its bold face when asked for and installed.
    const std::shared_ptr<eng::Font>& Font(bool bold) const { return bold && fontBold ? fontBold : font; }
    // The first languageFontS entry of `type` (its default family when the list lacks it).
    std::shared_ptr<eng::Font> FontOf(LanguageType type) const;
    // Han characters in any text (also one in a Latin font) take the glyph
    // forms of `type` when it is Chinese, Japanese or Korean, and the
    // Japanese forms otherwise.
    void UseGlyphFormsOf(LanguageType type) const;

    void read(eng::FieldReader& fields) override;
    void onCreate() override;

    LanguageType languageType = LanguageType::English;
    std::shared_ptr<eng::Font> font;
    std::shared_ptr<eng::Font> fontBold;  // font's bold face; font when it has none
    std::vector<LanguageFont> languageFontS;
    LanguageType testLanugageType = LanguageType::English;
};
