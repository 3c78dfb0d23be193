#pragma once
// UTF-8 decoding and the few Unicode facts the text renderer needs: which
// script a character belongs to, its direction class, and where a line may
// break. Tables cover the scripts the game ships fonts for, not all of Unicode.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

// Scripts that pick a font and a shaping mode.
enum class Script : uint8_t { Common, Latin, Cyrillic, Greek, Arabic, Thai, Han, Kana, Hangul };

// Direction classes, reduced from the bidirectional algorithm's.
enum class BidiClass : uint8_t {
    L,        // left-to-right letters
    R,        // right-to-left letters (Arabic)
    Number,   // digits: always laid out left to right
    Neutral,  // spaces and punctuation: take the direction of their neighbours
    Mark,     // combining marks: belong to the character before them
};

namespace utf8 {

// Decodes `text` into code points; invalid bytes become U+FFFD.
std::u32string decode(std::string_view text);
void append(std::string& out, char32_t cp);
std::string encode(std::u32string_view cps);

Script scriptOf(char32_t cp);
BidiClass bidiClassOf(char32_t cp);
// True for characters drawn on top of (or attached to) the character before them.
bool isCombining(char32_t cp);
bool isSpace(char32_t cp);
// Four-letter ISO 15924 tag for HarfBuzz ("Arab", "Thai", ...); "Zyyy" for Common.
const char* scriptTag(Script s);

// Positions i (0 < i < size) where a grapheme cluster starts: never before a
// combining mark, never after a Thai or Lao leading vowel.
std::vector<size_t> clusterStarts(std::u32string_view cps);

// A place where a line may end.
struct BreakOpportunity {
    size_t pos;    // the next line starts at this index
    bool atSpace;  // after a space (the space is dropped at the line end)
};
// Line break opportunities: after spaces, around ideographs, between Thai
// words (libthai's dictionary; between clusters without it) and between Lao
// clusters (neither writes spaces between words).
std::vector<BreakOpportunity> breakOpportunities(std::u32string_view cps);

}  // namespace utf8
}  // namespace eng
