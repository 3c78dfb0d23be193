#pragma once
// Bidirectional ordering for UI strings. The levels come from fribidi (the
// full algorithm, bracket pairs included); SDL_ttf shapes one run in one
// direction, so a line is cut into runs of equal level (and font), each run is
// shaped in its own direction (HarfBuzz mirrors brackets in right-to-left
// runs) and the runs are placed in visual order.
#include <cstddef>
#include <string_view>
#include <vector>

#include "engine/text/Utf8.h"

namespace eng::bidi {

// A logical run of characters with one level, script and font.
struct Piece {
    size_t begin = 0, end = 0;  // code-point range
    int level = 0;              // odd levels are right to left
    Script script = Script::Common;
    int font = 0;  // caller's font slot
    bool rtl() const { return (level & 1) != 0; }
};

// Right to left when the first strong letter is right to left (isolates skipped).
bool isRtlParagraph(std::u32string_view text);

// The embedding level of every character, as fribidi resolves them.
std::vector<int> resolveLevels(std::u32string_view text, bool rtlParagraph);

// Logical runs over [begin, end) with equal level, script and font slot.
// Characters of no script take the script of their neighbours.
std::vector<Piece> itemize(std::u32string_view text, const std::vector<int>& levels, const std::vector<int>& fonts,
                           size_t begin, size_t end);

// Indices into `pieces` in left-to-right display order.
std::vector<size_t> visualOrder(const std::vector<Piece>& pieces);

}  // namespace eng::bidi
