/*
 * Prepares mixed-direction text for drawing, with FriBidi supplying character types and embedding
 * levels. The steps build on each other: resolveLevels() gives each character a level, itemize()
 * cuts a range into pieces of one level and font, and visualOrder() arranges those pieces from
 * left to right. Even levels run left to right and odd levels right to left. No state is kept
 * between calls.
 */
#include "engine/text/Bidi.h"

#include <fribidi.h>

#include <algorithm>

namespace eng::bidi {
namespace {

std::vector<FriBidiCharType> typesOf(std::u32string_view text) {
    std::vector<FriBidiCharType> types(text.size());
    if (!text.empty()) {
        fribidi_get_bidi_types(reinterpret_cast<const FriBidiChar*>(text.data()),
                               static_cast<FriBidiStrIndex>(text.size()), types.data());
    }
    return types;
}

}  // namespace

bool isRtlParagraph(std::u32string_view text) {
    if (text.empty()) return false;
    auto types = typesOf(text);
    FriBidiParType dir = fribidi_get_par_direction(types.data(), static_cast<FriBidiStrIndex>(types.size()));
    // Text without a strong character, such as digits alone, has no direction of its own and
    // answers false.
    return dir == FRIBIDI_PAR_RTL;
}

std::vector<int> resolveLevels(std::u32string_view text, bool rtlParagraph) {
    const auto n = static_cast<FriBidiStrIndex>(text.size());
    // Prefilled with the paragraph level, so the early returns already hold a usable answer. Two
    // Latin letters followed by two Hebrew ones resolve to 0 0 1 1 in a left-to-right paragraph
    // and to 2 2 1 1 in a right-to-left one.
    std::vector<int> out(text.size(), rtlParagraph ? 1 : 0);
    if (n == 0) return out;
    auto types = typesOf(text);
    std::vector<FriBidiBracketType> brackets(text.size());
    fribidi_get_bracket_types(reinterpret_cast<const FriBidiChar*>(text.data()), n, types.data(), brackets.data());
    std::vector<FriBidiLevel> levels(text.size());
    FriBidiParType dir = rtlParagraph ? FRIBIDI_PAR_RTL : FRIBIDI_PAR_LTR;
    // Zero means fribidi ran out of memory: keep the paragraph level.
    if (fribidi_get_par_embedding_levels_ex(types.data(), brackets.data(), n, &dir, levels.data()) == 0) return out;
    std::copy(levels.begin(), levels.end(), out.begin());
    return out;
}

std::vector<Piece> itemize(std::u32string_view text, const std::vector<int>& levels, const std::vector<int>& fonts,
                           size_t begin, size_t end) {
    // `levels` and `fonts` are indexed like `text` and must reach `end`. `script` covers only the
    // range, hence the `- begin` in its indexes.
    std::vector<Piece> out;
    if (begin >= end) return out;
    // Script of each character; neutrals borrow from the character before
    // them at the same level, else from the one after.
    std::vector<Script> script(end - begin, Script::Common);
    for (size_t i = begin; i < end; ++i) {
        Script s = utf8::scriptOf(text[i]);
        // Reads the already resolved neighbour, so a script carries across a whole row of
        // neutrals.
        if (s == Script::Common && i > begin && levels[i - 1] == levels[i]) s = script[i - 1 - begin];
        script[i - begin] = s;
    }
    // Walks backwards from the second-last character so that leading neutrals pick up the script
    // after them. The comparison comes before the decrement, which keeps the unsigned index from
    // wrapping inside the loop.
    for (size_t i = end - 1; i-- > begin;) {
        if (script[i - begin] == Script::Common && levels[i + 1] == levels[i])
            script[i - begin] = script[i + 1 - begin];
    }
    for (size_t i = begin; i < end; ++i) {
        Script s = script[i - begin];
        // Numbers and punctuation between scripts must not split a run of the same font and level.
        if (!out.empty() && out.back().level == levels[i] && out.back().font == fonts[i] &&
            (out.back().script == s || utf8::scriptOf(text[i]) == Script::Common)) {
            out.back().end = i + 1;
            continue;
        }
        // Piece bounds are positions in `text`, with the end exclusive. With one font and one
        // script, levels 0 0 0 1 1 give pieces [0, 3) and [3, 5).
        out.push_back({i, i + 1, levels[i], s, fonts[i]});
    }
    return out;
}

// Entry k of the result is the index of the piece drawn k-th from the left. Characters inside a
// piece are not reordered.
std::vector<size_t> visualOrder(const std::vector<Piece>& pieces) {
    std::vector<size_t> order(pieces.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = i;
    if (pieces.empty()) return order;
    int maxLevel = 0, minOdd = 99;
    for (const auto& p : pieces) {
        maxLevel = std::max(maxLevel, p.level);
        if (p.level & 1) minOdd = std::min(minOdd, p.level);
    }
    // Without an odd level the loop below must not run, and the logical order stands.
    if (minOdd == 99) minOdd = maxLevel + 1;
    // From the highest level down to the lowest odd one, reverse every
    // maximal sequence at that level or above.
    for (int lv = maxLevel; lv >= minOdd && lv > 0; --lv) {
        // Levels 1 2 2 start as order 0 1 2; level 2 reverses the last two to 0 2 1, then level 1
        // reverses all to 1 2 0.
        size_t i = 0;
        while (i < order.size()) {
            // Levels are looked up through `order`, because earlier rounds have already moved
            // pieces.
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

}  // namespace eng::bidi
