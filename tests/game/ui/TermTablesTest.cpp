// The shipped term tables: complete, consistent, and drawable in their fonts.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>

#include <nlohmann/json.hpp>

#include "engine/resources/Resources.h"
#include "engine/text/Localization.h"
#include "engine/text/TextRenderer.h"
#include "game/data/DataTerms.h"
#include "game/data/SkinData.h"
#include "game/ui/LanguageFont.h"
#include "game/ui/LanguageType.h"

namespace {

// The argument numbers a format uses: "{1:D2}.{0:D2}" uses {0} and {1}.
std::set<std::string> placeholders(const std::string& text) {
    // A set drops order and repeats, so a translation may move or reuse an argument and still
    // compare equal.
    std::set<std::string> out;
    // The first group is the argument number, the second an optional format such as ":D2", which
    // is left out of the result. Static, so the pattern is built once.
    static const std::regex re(R"(\{(\d+)(:[^}]*)?\})");
    for (auto it = std::sregex_iterator(text.begin(), text.end(), re); it != std::sregex_iterator(); ++it)
        out.insert("{" + (*it)[1].str() + "}");
    return out;
}

std::filesystem::path assetsDir() { return std::filesystem::path(ENGINE_DEFAULT_ASSETS_DIR); }

// Every component with a text ("text" or "term") in the scenes and
// templates, with the file it is in.
struct AuthoredText {
    // Path relative to the assets directory, such as "Scenes/Showcase.json"; it names the culprit
    // in messages and is matched against the list of developer files.
    std::string file;
    nlohmann::json component;
};

// Walks the whole tree and picks objects by a type containing "Text", so both "Text" and
// "TextWithFontChanger" count. A picked object is searched further for nested ones, and it may
// hold neither a text nor a term, so callers have to check for each key.
void collectTexts(const nlohmann::json& node, const std::string& file, std::vector<AuthoredText>& out) {
    if (node.is_object()) {
        if (node.contains("type") && node["type"].is_string() &&
            node["type"].get<std::string>().find("Text") != std::string::npos)
            out.push_back({file, node});
        for (const auto& [k, v] : node.items()) collectTexts(v, file, out);
    } else if (node.is_array()) {
        for (const auto& v : node) collectTexts(v, file, out);
    }
}

std::vector<AuthoredText> authoredTexts() {
    std::vector<AuthoredText> out;
    for (const char* folder : {"Scenes", "Templates"}) {
        for (const auto& e : std::filesystem::recursive_directory_iterator(assetsDir() / folder)) {
            if (e.path().extension() != ".json") continue;
            std::ifstream in(e.path());
            // Parsing without exceptions turns a broken file into a discarded value. That is
            // reported by name and the walk goes on; being neither object nor array, the value
            // yields no texts.
            auto json = nlohmann::json::parse(in, nullptr, false);
            EXPECT_FALSE(json.is_discarded()) << e.path();
            collectTexts(json, std::filesystem::relative(e.path(), assetsDir()).string(), out);
        }
    }
    return out;
}

// Reads a data sheet from content/sheets beside the assets directory. A missing or broken file
// comes back as a discarded value, not an exception, so callers assert that they got an array
// before looping over it.
nlohmann::json sheet(const char* name) {
    auto path = std::filesystem::path(ENGINE_DEFAULT_ASSETS_DIR).parent_path() / "content" / "sheets" / name;
    std::ifstream in(path);
    return nlohmann::json::parse(in, nullptr, false);
}

std::string name(LanguageType t) { return std::string(LanguageTypeExtensions::Name(t)); }

class TermTables : public ::testing::Test {
protected:
    void SetUp() override { eng::Localization::reload(); }
    // The current language is shared by the whole program and one test switches it, so it is put
    // back to English here.
    void TearDown() override {
        eng::Localization::reload();
        eng::Localization::setCurrentLanguage("English");
    }
};

TEST_F(TermTables, EnglishHasEveryTermTheGameAsksFor) {
    std::vector<std::string> keys = {"adFail/title",
                                     "adFail/noNet",
                                     "adFail/notReady",
                                     "adFail/leavedBeforeReward",
                                     "skin/Conditions_ToActivity",
                                     "skin/Conditions_ActivityNotOpen",
                                     "Activity/Time"};
    for (const char* w : {"homeLevel",
                          "dateDay",
                          "dateDetialProgress",
                          "dateDetialTitle",
                          "timeDay",
                          "dailyGiftAd",
                          "dailyGiftObtained",
                          "exitTitle",
                          "exitInfo",
                          "exitYes",
                          "exitNo",
                          "getSkinTitleShow",
                          "getSkinTitleShow_DateLogin",
                          "getSkinTitleShow_UnopenedBox",
                          "getSkinTitleShow_Activity",
                          "getSkinTitleGet",
                          "getSkinYes",
                          "getSkinNo",
                          "reviveTitle",
                          "reviveOk",
                          "skinRemoveCat",
                          "skinRandom"})
        keys.push_back(std::string("UI/") + w);
    // Turns each obtain type value into its name and so into the key of its condition text. A new
    // value has to be added to this list by hand to be covered.
    for (int v : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 99})
        keys.push_back("skin/Conditions_" + std::string(ObtainTypeExtensions::Name(static_cast<ObtainType>(v))));
    auto skins = sheet("Skin.json");
    ASSERT_TRUE(skins.is_array());
    for (const auto& row : skins) {
        // Only the id and name are filled in, and the game's own LocalizationKey makes the key, so
        // the test cannot drift from the way the game builds it.
        SkinData s;
        s.id = row["id"].get<int>();
        s.name = row["name"].get<std::string>();
        keys.push_back(s.LocalizationKey());
    }
    auto activities = sheet("Activity.json");
    ASSERT_TRUE(activities.is_array());
    for (const auto& row : activities) keys.push_back("Activity/" + row["name"].get<std::string>());
    // A failed check does not stop the loop, so one run lists all missing terms.
    for (const auto& k : keys) EXPECT_TRUE(eng::Localization::find(k, "English")) << "English lacks " << k;
}

TEST_F(TermTables, EveryLanguageMatchesEnglishKeysAndPlaceholders) {
    const auto english = eng::Localization::keys("English");
    // Guards the comparison: with an empty English table there would be no keys for the other
    // languages to lack.
    ASSERT_GT(english.size(), 90u);
    for (int i = 1; i < LanguageTypeExtensions::Count; ++i) {
        std::string lang = name(static_cast<LanguageType>(i));
        ASSERT_TRUE(eng::Resources::loadText(eng::Localization::tablePath(lang))) << lang;
        auto keys = eng::Localization::keys(lang);
        std::set<std::string> own(keys.begin(), keys.end());
        // This loop finds terms that only the translation has, and the one after it finds those it
        // lacks; together they require equal key sets.
        for (const auto& k : keys) {
            auto en = eng::Localization::find(k, "English");
            ASSERT_TRUE(en) << lang << " has a term English lacks: " << k;
            // Compares argument numbers only: "{1:D2}.{0:D2}" matches "{0}/{1}", but a text
            // without {1} does not.
            EXPECT_EQ(placeholders(*eng::Localization::find(k, lang)), placeholders(*en)) << lang << " " << k;
        }
        for (const auto& k : english) EXPECT_TRUE(own.count(k)) << lang << " lacks " << k;
    }
}

TEST_F(TermTables, NoSceneOrTemplateTextIsALiteralWhereATermExists) {
    // Every language's texts: a literal that matches any of them is a word
    // that stays English (or stays one language) on every screen.
    std::map<std::string, std::string> termOfText;
    for (int i = 0; i < LanguageTypeExtensions::Count; ++i) {
        std::string lang = name(static_cast<LanguageType>(i));
        // Several terms can share one text. emplace keeps the first, which is enough, since the
        // key only serves as a suggestion in the failure message.
        for (const auto& k : eng::Localization::keys(lang)) termOfText.emplace(*eng::Localization::find(k, lang), k);
    }
    auto texts = authoredTexts();
    // Makes sure the walk found the scenes at all; with an empty list the loop below would check
    // nothing.
    ASSERT_GT(texts.size(), 40u);
    int terms = 0;
    for (const auto& t : texts) {
        if (t.component.contains("term")) {
            ++terms;
            std::string key = t.component["term"].get<std::string>();
            EXPECT_TRUE(eng::Localization::find(key, "English")) << t.file << ": no term " << key;
        }
        // A component may carry both a term and a text, so the literal is checked even when a term
        // is present.
        if (!t.component.contains("text")) continue;
        std::string literal = t.component["text"].get<std::string>();
        auto hit = termOfText.find(literal);
        // The message reads hit->second only when the check fails, and then hit points at a real
        // entry, never at the end of the map.
        EXPECT_TRUE(hit == termOfText.end())
            << t.file << ": the text \"" << literal << "\" is a literal; use the term " << hit->second;
    }
    EXPECT_GT(terms, 15);
}

TEST_F(TermTables, GameTextsFollowTheLanguagesFont) {
    // Developer screens and the engine's showcase stay in the Latin face.
    const std::set<std::string> developerFiles = {"Scenes/DevSetting.json", "Scenes/Showcase.json",
                                                  "Templates/DevDialogButton.json"};
    // Two letters in a row make a word, so "x5" and "3/10" pass and "OK" does not. The high range
    // covers other scripts: a single non-ASCII character in UTF-8 already takes two or more such
    // bytes.
    static const std::regex word(R"([A-Za-z\x80-\xff]{2})");
    for (const auto& t : authoredTexts()) {
        if (developerFiles.count(t.file) || t.component["type"] != "Text") continue;
        // A plain text is only for numbers and signs ("+0", "x5", "3/10"), which every face draws alike.
        std::string literal = t.component.value("text", "");
        // An empty text fails too, because the game fills it at run time and the words may be in
        // another script. A literal that stays plain has to show that in the file, for example by
        // holding "0".
        EXPECT_TRUE(!t.component.contains("term") && !literal.empty() && !std::regex_search(literal, word))
            << t.file << ": a text with words (or filled with words by the game) is a TextWithFontChanger: "
            << t.component.dump();
    }
}

TEST_F(TermTables, ConditionTextsReadForEveryValueTheSheetsHold) {
    // Values of 1 show where a plural noun was written for "{0}".
    static const std::regex oneWithPlural(R"((^|\D)1 \w+s\b)");
    auto skins = sheet("Skin.json");
    ASSERT_TRUE(skins.is_array());
    // Routes the data classes' lookups to the real tables, in whichever language is current. The
    // translator is shared state, so it is installed only after the last check that can end the
    // test early and is cleared at the end.
    DataTerms::SetTranslator([](std::string_view key) { return eng::Localization::translate(key); });
    for (int i = 0; i < LanguageTypeExtensions::Count; ++i) {
        std::string lang = name(static_cast<LanguageType>(i));
        // translate() follows the current language, unlike find(), which is given one. It must be
        // switched before TypeText builds the text.
        eng::Localization::setCurrentLanguage(lang);
        for (const auto& row : skins) {
            SkinData s;
            s.id = row["id"].get<int>();
            s.value = row["value"].get<int>();
            s.obtainType = row["obtainType"].get<int>();
            std::string text = s.TypeText();
            // A brace left in the finished text means an argument was not filled in.
            EXPECT_EQ(text.find_first_of("{}"), std::string::npos) << lang << " " << s.id << ": " << text;
            // The English text decides whether the value has to appear: conditions without {0}
            // have no number to show.
            if (placeholders(
                    *eng::Localization::find(
                        "skin/Conditions_" + std::string(ObtainTypeExtensions::Name(s.ConditionType())), "English"))
                    .count("{0}")) {
                EXPECT_NE(text.find(std::to_string(s.value)), std::string::npos) << lang << " " << s.id << ": " << text;
            }
            if (lang == "English" || lang == "Brazil" || lang == "Indonesian" || lang == "Tagalog") {
                // Catches "1 days" but not "11 days", because the character before the 1 must not
                // be a digit. Only these four tables are held to the rule, which looks for a
                // plural ending in s.
                EXPECT_FALSE(std::regex_search(text, oneWithPlural)) << lang << " " << s.id << ": " << text;
            }
        }
    }
    DataTerms::SetTranslator({});
}

TEST_F(TermTables, ArabicAndThaiTermsRenderWithTheirLanguagesFonts) {
    for (LanguageType t : {LanguageType::Arabic, LanguageType::Thai, LanguageType::Japanese, LanguageType::Korean,
                           LanguageType::ChineseTraditional}) {
        // Each language is drawn with the font the game would choose for it, so a font that lacks
        // the script shows up here.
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
    // Arabic reads from right to left, and the renderer has to report that direction for its text.
    auto ar = eng::TextRenderer::render(*eng::Localization::find("UI/homeLevel", "Arabic"),
                                        eng::TextStyle{eng::Font::load("NotoSansArabic"), 28});
    EXPECT_TRUE(ar.rtl);
}

}  // namespace
