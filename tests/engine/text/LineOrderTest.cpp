// Thai lines break only between words, and mixed-direction lines come out in
// the order the bidirectional algorithm gives. The references are libthai and
// fribidi themselves, called directly, against the engine's whole path
// (break opportunities, greedy wrapping, runs and their visual order).
#include <fribidi.h>
#include <gtest/gtest.h>
#include <thai/thbrk.h>
#include <thai/thwbrk.h>

#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "engine/resources/Resources.h"
#include "engine/text/Bidi.h"
#include "engine/text/Font.h"
#include "engine/text/TextRenderer.h"
#include "engine/text/Utf8.h"

namespace eng {
namespace {

bool isThai(char32_t cp) { return cp >= 0x0E00 && cp <= 0x0E7F; }

// libthai's word starts over the Thai runs of `t`.
std::set<size_t> thaiWordStarts(const std::u32string& t) {
    static ThBrk* brk = th_brk_new(nullptr);
    std::set<size_t> out;
    for (size_t i = 0; i < t.size();) {
        if (!isThai(t[i])) {
            ++i;
            continue;
        }
        size_t j = i;
        while (j < t.size() && isThai(t[j])) ++j;
        std::wstring run(t.begin() + static_cast<long>(i), t.begin() + static_cast<long>(j));
        std::vector<int> pos(run.size() + 1);
        int n = th_brk_wc_find_breaks(brk, run.c_str(), pos.data(), pos.size());
        for (int k = 0; k < n; ++k) out.insert(i + static_cast<size_t>(pos[k]));
        i = j;
    }
    return out;
}

std::vector<std::u32string> thaiTerms() {
    auto text = Resources::loadText("Localization/Thai");
    std::vector<std::u32string> out;
    if (!text) return out;
    const auto table = nlohmann::json::parse(*text);
    for (const auto& value : table) {
        if (!value.is_string()) continue;
        std::u32string t = utf8::decode(value.get<std::string>());
        bool thai = false;
        for (char32_t c : t) thai = thai || isThai(c);
        if (thai) out.push_back(std::move(t));
    }
    return out;
}

TEST(ThaiLines, EveryTermBreaksOnlyBetweenWords) {
    auto terms = thaiTerms();
    ASSERT_GT(terms.size(), 50u);
    auto font = Font::load("NotoSansThai");
    ASSERT_TRUE(font);
    int wrapped = 0;
    for (const auto& term : terms) {
        const auto words = thaiWordStarts(term);
        for (const auto& o : utf8::breakOpportunities(term)) {
            if (isThai(term[o.pos - 1]) && isThai(term[o.pos])) {
                EXPECT_TRUE(words.count(o.pos)) << utf8::encode(term) << " may break inside a word at " << o.pos;
            }
        }
        // The widest word decides the narrowest line that needs no cut.
        int widest = 0;
        size_t from = 0;
        auto ends = words;
        ends.insert(term.size());
        for (size_t at : ends) {
            widest = std::max(
                widest, TextRenderer::render(utf8::encode(term.substr(from, at - from)), TextStyle{font, 28}).width);
            from = at;
        }
        for (int width : {std::max(widest, 90) + 2, 180}) {
            auto lines = TextRenderer::wrapLines(utf8::encode(term), TextStyle{font, 28, width});
            wrapped += lines.size() > 1;
            // Walk the term line by line: every line ends before a space or a word.
            size_t pos = 0;
            for (size_t i = 0; i < lines.size(); ++i) {
                while (i > 0 && pos < term.size() && utf8::isSpace(term[pos])) ++pos;
                std::u32string line = utf8::decode(lines[i]);
                ASSERT_EQ(term.substr(pos, line.size()), line) << utf8::encode(term);
                pos += line.size();
                if (i + 1 == lines.size() || pos >= term.size()) continue;
                if (isThai(term[pos - 1]) && isThai(term[pos])) {
                    EXPECT_TRUE(words.count(pos))
                        << "line " << lines[i] << " of " << utf8::encode(term) << " ends inside a word";
                }
            }
        }
    }
    EXPECT_GT(wrapped, 20);  // the widths are narrow enough to wrap many terms
}

// What fribidi puts where: the logical indices in visual order.
std::vector<size_t> fribidiOrder(const std::u32string& t) {
    const auto n = static_cast<FriBidiStrIndex>(t.size());
    std::vector<FriBidiCharType> types(t.size());
    std::vector<FriBidiBracketType> brackets(t.size());
    std::vector<FriBidiLevel> levels(t.size());
    auto* chars = reinterpret_cast<const FriBidiChar*>(t.data());
    fribidi_get_bidi_types(chars, n, types.data());
    fribidi_get_bracket_types(chars, n, types.data(), brackets.data());
    FriBidiParType dir = FRIBIDI_PAR_ON;
    EXPECT_NE(fribidi_get_par_embedding_levels_ex(types.data(), brackets.data(), n, &dir, levels.data()), 0);
    std::vector<FriBidiStrIndex> map(t.size());
    for (size_t i = 0; i < map.size(); ++i) map[i] = static_cast<FriBidiStrIndex>(i);
    EXPECT_NE(fribidi_reorder_line(0, types.data(), n, 0, dir, levels.data(), nullptr, map.data()), 0);
    return {map.begin(), map.end()};
}

// The engine's: runs in visual order, a right-to-left run read backwards (as
// HarfBuzz lays it out).
std::vector<size_t> engineOrder(const std::u32string& t) {
    auto levels = bidi::resolveLevels(t, bidi::isRtlParagraph(t));
    std::vector<int> fonts(t.size(), 0);
    auto pieces = bidi::itemize(t, levels, fonts, 0, t.size());
    std::vector<size_t> out;
    for (size_t i : bidi::visualOrder(pieces)) {
        for (size_t k = 0; k < pieces[i].end - pieces[i].begin; ++k)
            out.push_back(pieces[i].rtl() ? pieces[i].end - 1 - k : pieces[i].begin + k);
    }
    return out;
}

std::string visual(const std::u32string& t, const std::vector<size_t>& order) {
    std::u32string v;
    for (size_t i : order) v.push_back(t[i]);
    return utf8::encode(v);
}

TEST(MixedDirection, RunsComeOutInFribidisOrder) {
    const std::u32string cases[] = {
        U"Level (مستوى) 5",   U"المستوى 12",          U"المستوى (12) جديد",    U"سلام (abc) عالم",
        U"Get [مكافأة] now!", U"\"شاهد\" 3/7 videos", U"العملات: 1,250 (+50)", U"١٢٣ عملة",
        U"Skin «قطة» 20%",    U"ab سلام عالم cd",     U"اليوم 3 من 7",         U"x (y [ع] z) w",
    };
    for (const auto& c : cases) {
        EXPECT_EQ(visual(c, engineOrder(c)), visual(c, fribidiOrder(c))) << utf8::encode(c);
    }
}

TEST(MixedDirection, TheNumberAfterABracketedWordStaysOutside) {
    // Pairing the brackets keeps them with the Latin text around them; without
    // it the closing bracket joined the Arabic and the 5 landed inside.
    const std::u32string t = U"Level (مستوى) 5";
    EXPECT_EQ(visual(t, engineOrder(t)), "Level (ىوتسم) 5");
}

}  // namespace
}  // namespace eng
