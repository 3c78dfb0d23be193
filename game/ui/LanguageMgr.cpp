#include "game/ui/LanguageMgr.h"

#include <nlohmann/json.hpp>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldReader.h"
#include "engine/core/Log.h"
#include "engine/text/FontLibrary.h"
#include "engine/text/Localization.h"
#include "engine/text/TextFormat.h"
#include "game/base/DevConfig.h"
#include "game/data/DataTerms.h"

ENGINE_REGISTER_COMPONENT(LanguageMgr);

std::string LanguageMgr::GetTranslation(std::string_view key, bool /*isUseRTL*/) {
    return eng::Localization::translate(key);
}

std::string LanguageMgr::GetSkinObtainConditions(ObtainType obtainType) {
    return GetTranslation("skin/Conditions_" + std::string(ObtainTypeExtensions::Name(obtainType)), false);
}

std::string LanguageMgr::GetSkinObtainConditions_Activity() {
    return GetTranslation("skin/Conditions_ToActivity", false);
}

std::string LanguageMgr::GetSkinObtainConditions_ActivityNotOpen() {
    return GetTranslation("skin/Conditions_ActivityNotOpen", false);
}

std::string LanguageMgr::GetDateText(std::chrono::year_month_day date) {
    const unsigned month = static_cast<unsigned>(date.month()), day = static_cast<unsigned>(date.day());
    if (eng::Localization::has("Activity/Date")) {
        if (auto text = eng::TextFormat::tryFormat(GetActivityUI("Date"), month, day)) return *text;
    }
    return std::to_string(month) + "/" + std::to_string(day);
}

LanguageType LanguageMgr::LanguageForLocale(const eng::LocaleTag& locale) {
    const std::string& lang = locale.language;
    if (lang == "ar") return LanguageType::Arabic;
    if (lang == "id" || lang == "in") return LanguageType::Indonesian;  // "in": Android's old code
    if (lang == "ja") return LanguageType::Japanese;
    if (lang == "ko") return LanguageType::Korean;
    if (lang == "pt") return LanguageType::Brazil;
    if (lang == "ru") return LanguageType::Russian;
    if (lang == "th") return LanguageType::Thai;
    if (lang == "tr") return LanguageType::Turkish;
    if (lang == "vi") return LanguageType::Vietnamese;
    if (lang == "zh") {
        // Traditional by script, else by the regions that write it.
        if (locale.script == "Hant") return LanguageType::ChineseTraditional;
        if (locale.script.empty() && (locale.country == "TW" || locale.country == "HK" || locale.country == "MO"))
            return LanguageType::ChineseTraditional;
    }
    return LanguageType::English;
}

LanguageType LanguageMgr::GetDeviceLanguageType() const {
    if (DevConfig::Ins().isForceLanguage) return testLanugageType;
    return LanguageForLocale(eng::SystemLocale::primary());
}

LanguageType LanguageMgr::CurrentLanguage() {
    if (LanguageMgr* m = Ins()) return m->languageType;
    return LanguageTypeExtensions::FromName(eng::Localization::currentLanguage()).value_or(LanguageType::English);
}

std::shared_ptr<eng::Font> LanguageMgr::FontOf(LanguageType type) const {
    for (const auto& e : languageFontS) {
        if (e.languageType == type && e.font) return e.font;
    }
    eng::Log::warnOnce("language-font:" + std::string(LanguageTypeExtensions::Name(type)),
                       "language: no font set for " + std::string(LanguageTypeExtensions::Name(type)) + "; using " +
                           std::string(LanguageFont::DefaultFontName(type)));
    return eng::Font::load(LanguageFont::DefaultFontName(type));
}

void LanguageMgr::UseGlyphFormsOf(LanguageType type) const {
    std::string family;
    if (type == LanguageType::ChineseTraditional || type == LanguageType::Japanese || type == LanguageType::Korean) {
        if (auto f = FontOf(type)) family = f->isBold() ? f->name().substr(0, f->name().size() - 5) : f->name();
    }
    eng::FontLibrary::setHanFamily(family);
}

void LanguageMgr::onCreate() {
    // The data layer's display texts (skin and activity names) go through the same terms.
    DataTerms::SetTranslator([](std::string_view key) { return GetTranslation(key, false); });
    languageType = GetDeviceLanguageType();
    eng::Localization::setCurrentLanguage(LanguageTypeExtensions::Name(languageType));
    font = FontOf(languageType);
    fontBold = font ? eng::FontLibrary::withWeight(font->name(), true) : nullptr;
    UseGlyphFormsOf(languageType);
}

void LanguageMgr::read(eng::FieldReader& f) {
    nlohmann::json list;
    if (f.readJson("languageFontS", list)) {
        if (!list.is_array()) {
            f.error("field 'languageFontS': expected a list of {languageType, font}");
        } else {
            languageFontS.clear();
            for (const auto& e : list) {
                if (!e.is_object() || !e.value("languageType", nlohmann::json()).is_number_integer() ||
                    !e.value("font", nlohmann::json()).is_string()) {
                    f.error("field 'languageFontS': an entry needs languageType (int) and font (name)");
                    break;
                }
                // A missing font is reported once and falls back to the default family.
                languageFontS.push_back({static_cast<LanguageType>(e["languageType"].get<int>()),
                                         eng::Font::load(e["font"].get<std::string>())});
            }
        }
    }
    f.readEnum("testLanugageType", testLanugageType);
}
