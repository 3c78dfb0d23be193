// The shipped term tables: complete, consistent, and drawable in their fonts.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>

#include <nlohmann/json.hpp>

#include "engine/resources/Resources.h"
#include "engine/text/Localization.h"
#include "engine/text/TextRenderer.h"
#include "game/skins/SkinData.h"
#include "game/ui/LanguageFont.h"
#include "game/ui/LanguageType.h"

namespace {

std::set<std::string> placeholders(const std::string& text) {
    std::set<std::string> out;
    static const std::regex re(R"(\{\d+\})");
    for (auto it = std::sregex_iterator(text.begin(), text.end(), re); it != std::sregex_iterator(); ++it)
        out.insert(it->str());
    return out;
}

nlohmann::json sheet(const char* name) {
    auto path = std::filesystem::path(ENGINE_DEFAULT_ASSETS_DIR).parent_path() / "content" / "sheets" / name;
    std::ifstream in(path);
    return nlohmann::json::parse(in, nullptr, false);
}

std::string name(LanguageType t) { return std::string(LanguageTypeExtensions::Name(t)); }

class TermTables : public ::testing::Test {
protected:
    void SetUp() override { eng::Localization::reload(); }
    void TearDown() override {
        eng::Localization::reload();
        eng::Localization::setCurrentLanguage("English");
    }
};

TEST_F(TermTables, EnglishHasEveryTermTheGameAsksFor) {
    std::vector<std::string> keys = {"adFail/title", "adFail/noNet", "adFail/notReady", "adFail/leavedBeforeReward",
                                     "skin/Conditions_ToActivity", "skin/Conditions_ActivityNotOpen", "Activity/Time"};
    for (const char* w : {"homeLevel", "dateDay", "dateDetialProgress", "dateDetialTitle", "timeDay", "dailyGiftAd",
                          "dailyGiftObtained", "exitTitle", "exitInfo", "exitYes", "exitNo", "getSkinTitleShow",
                          "getSkinTitleShow_DateLogin", "getSkinTitleShow_UnopenedBox", "getSkinTitleShow_Activity",
                          "getSkinTitleGet", "getSkinYes", "getSkinNo", "reviveTitle", "reviveOk", "skinRemoveCat",
                          "skinRandom"})
        keys.push_back(std::string("UI/") + w);
    for (int v : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 99})
        keys.push_back("skin/Conditions_" + std::string(ObtainTypeExtensions::Name(static_cast<ObtainType>(v))));
    auto skins = sheet("Skin.json");
    ASSERT_TRUE(skins.is_array());
    for (const auto& row : skins) {
        SkinData s;
        s.id = row["id"].get<int>();
        s.name = row["name"].get<std::string>();
        keys.push_back(s.LocalizationKey());
    }
    auto activities = sheet("Activity.json");
    ASSERT_TRUE(activities.is_array());
    for (const auto& row : activities) keys.push_back("Activity/" + row["name"].get<std::string>());
    for (const auto& k : keys) EXPECT_TRUE(eng::Localization::find(k, "English")) << "English lacks " << k;
}

TEST_F(TermTables, EveryLanguageMatchesEnglishKeysAndPlaceholders) {
    const auto english = eng::Localization::keys("English");
    ASSERT_GT(english.size(), 90u);
    for (int i = 1; i < LanguageTypeExtensions::Count; ++i) {
        std::string lang = name(static_cast<LanguageType>(i));
        ASSERT_TRUE(eng::Resources::loadText(eng::Localization::tablePath(lang))) << lang;
        auto keys = eng::Localization::keys(lang);
        std::set<std::string> own(keys.begin(), keys.end());
        for (const auto& k : keys) {
            auto en = eng::Localization::find(k, "English");
            ASSERT_TRUE(en) << lang << " has a term English lacks: " << k;
            EXPECT_EQ(placeholders(*eng::Localization::find(k, lang)), placeholders(*en)) << lang << " " << k;
        }
        for (const auto& k : english) EXPECT_TRUE(own.count(k)) << lang << " lacks " << k;
    }
}

TEST_F(TermTables, ArabicAndThaiTermsRenderWithTheirLanguagesFonts) {
    for (LanguageType t : {LanguageType::Arabic, LanguageType::Thai, LanguageType::Japanese, LanguageType::Korean,
                           LanguageType::ChineseTraditional}) {
        auto font = eng::Font::load(LanguageFont::DefaultFontName(t));
        ASSERT_TRUE(font) << name(t);
        for (const char* key : {"UI/exitInfo", "adFail/noNet", "Cat/BlackCat"}) {
            auto text = eng::Localization::find(key, name(t));
            ASSERT_TRUE(text);
            eng::TextImage img = eng::TextRenderer::render(*text, eng::TextStyle{font, 28, 500});
            EXPECT_FALSE(img.placeholder);
            EXPECT_GT(img.width, 20) << name(t) << " " << key;
            EXPECT_GT(img.height, 20) << name(t) << " " << key;
        }
    }
    auto ar = eng::TextRenderer::render(*eng::Localization::find("UI/homeLevel", "Arabic"),
                                        eng::TextStyle{eng::Font::load("NotoSansArabic"), 28});
    EXPECT_TRUE(ar.rtl);
}

} // namespace
