#include "engine/text/Bidi.h"

#include <algorithm>

namespace eng::bidi {
namespace {

enum class Dir { L, R, N };

bool isNumberSeparator(char32_t cp) {
    return cp == ',' || cp == '.' || cp == ':' || cp == '/' || cp == 0x066B || cp == 0x066C;
}
bool isNumberAffix(char32_t cp) {
    return cp == '%' || cp == '+' || cp == '-' || cp == '$' || cp == '#' || cp == 0x00B0 || cp == 0x2212 ||
           cp == 0x066A;
}

} // namespace

bool isRtlParagraph(std::u32string_view text) {
    for (char32_t cp : text) {
        BidiClass c = utf8::bidiClassOf(cp);
        if (c == BidiClass::L) return false;
        if (c == BidiClass::R) return true;
    }
    return false;
}

std::vector<int> resolveLevels(std::u32string_view text, bool rtlParagraph) {
    const size_t n = text.size();
    std::vector<BidiClass> cls(n);
    for (size_t i = 0; i < n; ++i) {
        cls[i] = utf8::bidiClassOf(text[i]);
        // A mark belongs to what it sits on.
        if (cls[i] == BidiClass::Mark) cls[i] = i > 0 ? cls[i - 1] : BidiClass::Neutral;
    }
    // One separator between two digits ("1,000", "12:30", "3/7") and signs
    // next to digits stay part of the number.
    for (size_t i = 1; i + 1 < n; ++i) {
        if (cls[i] == BidiClass::Neutral && isNumberSeparator(text[i]) && cls[i - 1] == BidiClass::Number &&
            cls[i + 1] == BidiClass::Number)
            cls[i] = BidiClass::Number;
    }
    for (size_t i = 0; i < n; ++i) {
        if (cls[i] != BidiClass::Neutral || !isNumberAffix(text[i])) continue;
        bool before = i > 0 && cls[i - 1] == BidiClass::Number;
        bool after = i + 1 < n && cls[i + 1] == BidiClass::Number;
        if (before || after) cls[i] = BidiClass::Number;
    }

    // Strong direction of each character; numbers count as right to left for
    // their neutral neighbours (as in the full algorithm).
    std::vector<Dir> dir(n, Dir::N);
    for (size_t i = 0; i < n; ++i) {
        if (cls[i] == BidiClass::L) dir[i] = Dir::L;
        else if (cls[i] == BidiClass::R) dir[i] = Dir::R;
    }
    std::vector<Dir> resolved(n, Dir::N);
    const Dir base = rtlParagraph ? Dir::R : Dir::L;
    // Direction context of numbers: the strong letter before them.
    auto numberSide = [&](size_t i) {
        for (size_t k = i; k-- > 0;) {
            if (dir[k] != Dir::N) return dir[k];
        }
        return base;
    };
    for (size_t i = 0; i < n;) {
        if (cls[i] != BidiClass::Neutral) {
            resolved[i] = cls[i] == BidiClass::Number ? Dir::N : dir[i];
            ++i;
            continue;
        }
        size_t j = i;
        while (j < n && cls[j] == BidiClass::Neutral) ++j;
        auto sideOf = [&](size_t k) {
            if (cls[k] == BidiClass::Number) return numberSide(k) == Dir::R || rtlParagraph ? Dir::R : Dir::L;
            return dir[k];
        };
        Dir before = i > 0 ? sideOf(i - 1) : base;
        Dir after = j < n ? sideOf(j) : base;
        Dir d = before == after ? before : base;
        for (size_t k = i; k < j; ++k) resolved[k] = d;
        i = j;
    }

    std::vector<int> levels(n, 0);
    const int p = rtlParagraph ? 1 : 0;
    for (size_t i = 0; i < n; ++i) {
        if (cls[i] == BidiClass::Number) {
            // Digits run left to right one level above their surroundings.
            bool inRtl = rtlParagraph || numberSide(i) == Dir::R;
            levels[i] = inRtl ? 2 : 0;
        } else if (resolved[i] == Dir::R) {
            levels[i] = 1;
        } else {
            levels[i] = p == 0 ? 0 : 2;
        }
    }
    return levels;
}

std::vector<Piece> itemize(std::u32string_view text, const std::vector<int>& levels, const std::vector<int>& fonts,
                           size_t begin, size_t end) {
    std::vector<Piece> out;
    if (begin >= end) return out;
    // Script of each character; neutrals borrow from the character before
    // them at the same level, else from the one after.
    std::vector<Script> script(end - begin, Script::Common);
    for (size_t i = begin; i < end; ++i) {
        Script s = utf8::scriptOf(text[i]);
        if (s == Script::Common && i > begin && levels[i - 1] == levels[i]) s = script[i - 1 - begin];
        script[i - begin] = s;
    }
    for (size_t i = end - 1; i-- > begin;) {
        if (script[i - begin] == Script::Common && levels[i + 1] == levels[i]) script[i - begin] = script[i + 1 - begin];
    }
    for (size_t i = begin; i < end; ++i) {
        Script s = script[i - begin];
        // Numbers and punctuation between scripts must not split a run of the same font and level.
        if (!out.empty() && out.back().level == levels[i] && out.back().font == fonts[i] &&
            (out.back().script == s || utf8::scriptOf(text[i]) == Script::Common)) {
            out.back().end = i + 1;
            continue;
        }
        out.push_back({i, i + 1, levels[i], s, fonts[i]});
    }
    return out;
}

std::vector<size_t> visualOrder(const std::vector<Piece>& pieces) {
    std::vector<size_t> order(pieces.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = i;
    if (pieces.empty()) return order;
    int maxLevel = 0, minOdd = 99;
    for (const auto& p : pieces) {
        maxLevel = std::max(maxLevel, p.level);
        if (p.level & 1) minOdd = std::min(minOdd, p.level);
    }
    if (minOdd == 99) minOdd = maxLevel + 1;
    // From the highest level down to the lowest odd one, reverse every
    // maximal sequence at that level or above.
    for (int lv = maxLevel; lv >= minOdd && lv > 0; --lv) {
        size_t i = 0;
        while (i < order.size()) {
            if (pieces[order[i]].level < lv) {
                ++i;
                continue;
            }
            size_t j = i;
            while (j < order.size() && pieces[order[j]].level >= lv) ++j;
            std::reverse(order.begin() + static_cast<long>(i), order.begin() + static_cast<long>(j));
            i = j;
        }
    }
    return order;
}

} // namespace eng::bidi
