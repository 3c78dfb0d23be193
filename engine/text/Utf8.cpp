/*
 * Converts between UTF-8 and code points, sorts characters into scripts and direction classes by
 * fixed ranges, and works out where clusters start and lines may end. scriptOf is the base for
 * bidiClassOf and the ideograph test. breakOpportunities takes its candidates from clusterStarts,
 * fetches the Thai word starts once for the whole text, and then accepts or rejects each candidate
 * by the characters on either side. Positions are code point indices, not byte offsets.
 */
#include "engine/text/Utf8.h"

#include <algorithm>
#include <optional>

#include "engine/text/ThaiBreaker.h"

namespace eng::utf8 {
namespace {

// Both ends are included.
struct Range {
    char32_t lo, hi;
};

template <size_t N>
bool inRanges(char32_t cp, const Range (&ranges)[N]) {
    for (const auto& r : ranges) {
        if (cp >= r.lo && cp <= r.hi) return true;
    }
    return false;
}

// Besides true marks this lists the zero-width joiners (200C, 200D) and the variation selectors
// (FE00 to FE0F), so that no cluster starts at them. isCombining skips the table below 0x0300; a
// lower range added here needs that guard lowered too.
constexpr Range kCombining[] = {
    {0x0300, 0x036F}, {0x0483, 0x0489}, {0x0591, 0x05BD},   {0x05BF, 0x05BF}, {0x05C1, 0x05C2}, {0x0610, 0x061A},
    {0x064B, 0x065F}, {0x0670, 0x0670}, {0x06D6, 0x06DC},   {0x06DF, 0x06E4}, {0x06E7, 0x06E8}, {0x06EA, 0x06ED},
    {0x08D3, 0x08FF}, {0x0E31, 0x0E31}, {0x0E34, 0x0E3A},   {0x0E47, 0x0E4E}, {0x0EB1, 0x0EB1}, {0x0EB4, 0x0EBC},
    {0x0EC8, 0x0ECD}, {0x1AB0, 0x1AFF}, {0x1DC0, 0x1DFF},   {0x200C, 0x200D}, {0x20D0, 0x20FF}, {0x3099, 0x309A},
    {0xFE00, 0xFE0F}, {0xFE20, 0xFE2F}, {0xE0100, 0xE01EF},
};

// Characters that may not start a line (closing punctuation, small kana).
constexpr std::u32string_view kNoLineStart =
    U",.!?:;)]}%\u3001\u3002\uFF0C\uFF0E\u30FB\uFF1A\uFF1B\uFF1F\uFF01\u30FC\uFF09\u300D\u300F\u3011"
    U"\u3009\u300B\u3015\uFF3D\uFF5D\u3041\u3043\u3045\u3047\u3049\u3063\u3083\u3085\u3087\u308E"
    U"\u30A1\u30A3\u30A5\u30A7\u30A9\u30C3\u30E3\u30E5\u30E7\u30EE\u30F5\u30F6\u3005";
// Characters that may not end a line (opening brackets).
constexpr std::u32string_view kNoLineEnd = U"([{\uFF08\u300C\u300E\u3010\u3008\u300A\u3014\uFF3B\uFF5B";

// Covers the Lao vowels as well. They are stored before the consonant they belong to, so they must
// stay with the character that follows.
bool isThaiLeadingVowel(char32_t cp) { return (cp >= 0x0E40 && cp <= 0x0E44) || (cp >= 0x0EC0 && cp <= 0x0EC4); }

// Adds CJK punctuation and the full-width forms, most of which scriptOf calls Common, so lines can
// break next to them too.
bool isIdeographic(char32_t cp) {
    Script s = scriptOf(cp);
    if (s == Script::Han || s == Script::Kana || s == Script::Hangul) return true;
    return (cp >= 0x3000 && cp <= 0x303F) || (cp >= 0xFF00 && cp <= 0xFFEF);
}

bool isThai(char32_t cp) { return cp >= 0x0E00 && cp <= 0x0E7F; }
bool isLao(char32_t cp) { return cp >= 0x0E80 && cp <= 0x0EFF; }

// Word starts of every Thai run, as indices into `cps`, sorted. Null when the
// dictionary is missing: Thai then breaks between clusters as Lao does.
std::optional<std::vector<size_t>> thaiWordStarts(std::u32string_view cps) {
    // wordStarts answers an empty list both without a dictionary and for a run holding a single
    // word; asking first keeps the two cases apart.
    if (!ThaiBreaker::available()) return std::nullopt;
    std::vector<size_t> out;
    for (size_t i = 0; i < cps.size();) {
        if (!isThai(cps[i])) {
            ++i;
            continue;
        }
        size_t j = i;
        while (j < cps.size() && isThai(cps[j])) ++j;
        // Positions are relative to the run: a word start at 3 in a run beginning at 4 becomes 7.
        // Runs are visited left to right, so the result stays sorted, as the binary search in
        // breakOpportunities requires.
        for (size_t w : ThaiBreaker::wordStarts(cps.substr(i, j - i))) out.push_back(i + w);
        i = j;
    }
    return out;
}

}  // namespace

std::u32string decode(std::string_view text) {
    std::u32string out;
    out.reserve(text.size());
    size_t i = 0;
    const size_t n = text.size();
    while (i < n) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        char32_t cp = 0xFFFD;
        size_t len = 1;
        if (c < 0x80) {
            cp = c;
        } else if ((c & 0xE0) == 0xC0) {
            len = 2;
        } else if ((c & 0xF0) == 0xE0) {
            len = 3;
        } else if ((c & 0xF8) == 0xF0) {
            len = 4;
        } else {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        if (len > 1) {
            // Checked before any continuation byte is read, so a sequence cut off at the end of
            // the text is not read past it.
            bool ok = i + len <= n;
            // The shift leaves the lead byte's payload: 0x1F, 0x0F or 0x07 for lengths 2, 3 and 4.
            // E2 82 AC starts with 2, becomes 0x82, then 0x20AC.
            char32_t v = c & (0x7F >> len);
            for (size_t k = 1; ok && k < len; ++k) {
                unsigned char cc = static_cast<unsigned char>(text[i + k]);
                if ((cc & 0xC0) != 0x80)
                    ok = false;
                else
                    v = (v << 6) | (cc & 0x3F);
            }
            // Smallest value that needs each length; anything lower is an overlong form, such as
            // C0 80 for 0. Surrogates are refused as well.
            static constexpr char32_t kMin[] = {0, 0, 0x80, 0x800, 0x10000};
            if (!ok || v < kMin[len] || v > 0x10FFFF || (v >= 0xD800 && v <= 0xDFFF)) {
                out.push_back(0xFFFD);
                // Only the lead byte is dropped, so a valid character after a broken sequence
                // survives: E2 82 41 gives two U+FFFD and then "A".
                ++i;  // resynchronise on the next byte
                continue;
            }
            cp = v;
        }
        out.push_back(cp);
        i += len;
    }
    return out;
}

// Expects a valid code point, as decode yields; the range is not checked. U+00E9 becomes C3 A9.
void append(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

std::string encode(std::u32string_view cps) {
    std::string out;
    out.reserve(cps.size());
    for (char32_t cp : cps) append(out, cp);
    return out;
}

Script scriptOf(char32_t cp) {
    if ((cp >= 'A' && cp <= 'Z') || (cp >= 'a' && cp <= 'z')) return Script::Latin;
    // Digits and ASCII punctuation end here, so the tests below deal with 0x00C0 and up.
    if (cp < 0x00C0) return Script::Common;
    if (cp <= 0x024F) return (cp == 0xD7 || cp == 0xF7) ? Script::Common : Script::Latin;
    if (cp <= 0x02AF) return Script::Latin;
    if (cp >= 0x0370 && cp <= 0x03FF) return Script::Greek;
    if (cp >= 0x0400 && cp <= 0x052F) return Script::Cyrillic;
    if ((cp >= 0x0600 && cp <= 0x06FF) || (cp >= 0x0750 && cp <= 0x077F) || (cp >= 0x08A0 && cp <= 0x08FF) ||
        (cp >= 0xFB50 && cp <= 0xFDFF) || (cp >= 0xFE70 && cp <= 0xFEFF))
        return Script::Arabic;
    if (cp >= 0x0E00 && cp <= 0x0E7F) return Script::Thai;
    if (cp >= 0x1100 && cp <= 0x11FF) return Script::Hangul;
    if (cp >= 0x1E00 && cp <= 0x1EFF) return Script::Latin;
    if (cp >= 0x1F00 && cp <= 0x1FFF) return Script::Greek;
    if (cp >= 0x2DE0 && cp <= 0x2DFF) return Script::Cyrillic;
    if ((cp >= 0x2E80 && cp <= 0x2FFF) || (cp >= 0x3005 && cp <= 0x3007) || (cp >= 0x3021 && cp <= 0x3029) ||
        (cp >= 0x3038 && cp <= 0x303B) || (cp >= 0x3400 && cp <= 0x4DBF) || (cp >= 0x4E00 && cp <= 0x9FFF) ||
        (cp >= 0xF900 && cp <= 0xFAFF) || (cp >= 0x20000 && cp <= 0x2FFFF))
        return Script::Han;
    if ((cp >= 0x3040 && cp <= 0x30FF) || (cp >= 0x31F0 && cp <= 0x31FF) || (cp >= 0xFF66 && cp <= 0xFF9F))
        return Script::Kana;
    if ((cp >= 0x3130 && cp <= 0x318F) || (cp >= 0xA960 && cp <= 0xA97F) || (cp >= 0xAC00 && cp <= 0xD7FF))
        return Script::Hangul;
    if (cp >= 0xA640 && cp <= 0xA69F) return Script::Cyrillic;
    // Scripts without a range above, Lao and Hebrew among them, count as Common; callers that care
    // test their ranges themselves.
    return Script::Common;
}

bool isCombining(char32_t cp) { return cp >= 0x0300 && inRanges(cp, kCombining); }

// The no-break space U+00A0 is left out on purpose of its meaning: no line breaks after it and it
// is not trimmed. U+200B allows a break without showing a gap.
bool isSpace(char32_t cp) { return cp == ' ' || cp == '\t' || cp == 0x3000 || cp == 0x200B || cp == 0x2009; }

BidiClass bidiClassOf(char32_t cp) {
    // Marks and digits must be tested before the script, because Arabic marks and Arabic-Indic
    // digits lie inside the Arabic range and would come out as R.
    if (isCombining(cp)) return BidiClass::Mark;
    if ((cp >= '0' && cp <= '9') || (cp >= 0x0660 && cp <= 0x0669) || (cp >= 0x06F0 && cp <= 0x06F9))
        return BidiClass::Number;
    if (cp >= 0x0590 && cp <= 0x05FF) return BidiClass::R;  // Hebrew, for completeness
    Script s = scriptOf(cp);
    if (s == Script::Arabic) return BidiClass::R;
    if (s == Script::Common) return BidiClass::Neutral;
    return BidiClass::L;
}

const char* scriptTag(Script s) {
    switch (s) {
        case Script::Latin:
            return "Latn";
        case Script::Cyrillic:
            return "Cyrl";
        case Script::Greek:
            return "Grek";
        case Script::Arabic:
            return "Arab";
        case Script::Thai:
            return "Thai";
        case Script::Han:
            return "Hani";
        case Script::Kana:
            return "Kana";
        case Script::Hangul:
            return "Hang";
        case Script::Common:
            break;
    }
    return "Zyyy";
}

std::vector<size_t> clusterStarts(std::u32string_view cps) {
    std::vector<size_t> out;
    for (size_t i = 1; i < cps.size(); ++i) {
        if (isCombining(cps[i])) continue;
        // U+200D joins its neighbours into one cluster. For 0E40 0E01 0E48 0E32, index 1 follows a
        // leading vowel and index 2 is a mark, so only 3 is a start.
        if (isThaiLeadingVowel(cps[i - 1]) || cps[i - 1] == 0x200D) continue;
        out.push_back(i);
    }
    return out;
}

std::vector<BreakOpportunity> breakOpportunities(std::u32string_view cps) {
    std::vector<BreakOpportunity> out;
    std::vector<size_t> starts = clusterStarts(cps);
    const auto thaiWords = thaiWordStarts(cps);
    for (size_t i : starts) {
        char32_t prev = cps[i - 1], cur = cps[i];
        if (isSpace(prev)) {
            // In a row of spaces only the position after the last one counts: "a  b" breaks at 3.
            // This comes before the punctuation rules, so after a space even a closing bracket may
            // start a line.
            if (!isSpace(cur)) out.push_back({i, true});
            continue;
        }
        if (isSpace(cur)) continue;  // break after the spaces instead
        if (kNoLineStart.find(cur) != std::u32string_view::npos) continue;
        if (kNoLineEnd.find(prev) != std::u32string_view::npos) continue;
        // One ideographic side is enough, so a line may also break between a Han character and a
        // Latin word.
        if (isIdeographic(prev) || isIdeographic(cur)) {
            out.push_back({i, false});
        } else if (isThai(prev) && isThai(cur)) {
            if (!thaiWords || std::binary_search(thaiWords->begin(), thaiWords->end(), i)) out.push_back({i, false});
        } else if (isLao(prev) && isLao(cur)) {
            out.push_back({i, false});
        } else if (prev == '-' && scriptOf(cur) != Script::Common && i >= 2 && scriptOf(cps[i - 2]) != Script::Common) {
            // The hyphen stays at the line end: "well-known" breaks at 5. Digits are Common, so
            // "A-1" and "-5" stay whole.
            out.push_back({i, false});
        }
    }
    return out;
}

}  // namespace eng::utf8
