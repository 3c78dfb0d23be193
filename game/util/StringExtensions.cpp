/*
 * Reads comma-separated integers and compares dotted version texts, both on top of one integer
 * parser that returns its outcome as a code instead of throwing. ToIntList turns the failure codes
 * into exceptions, while CompareVersion falls back to comparing the two parts as text. Pieces and
 * parts are views into the caller's text, so the characters are copied only when an error message
 * is built.
 */
#include "game/util/StringExtensions.h"

#include <climits>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>

namespace {

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

std::string_view trim(std::string_view s) {
    while (!s.empty() && isSpace(s.front())) s.remove_prefix(1);
    while (!s.empty() && isSpace(s.back())) s.remove_suffix(1);
    return s;
}

enum class ParseResult { Ok, NotANumber, Overflow };

// [spaces][+|-]digits[spaces] into an int64 limited to ±limit.
ParseResult parseInteger(std::string_view piece, std::int64_t limit, std::int64_t& out) {
    std::string_view s = trim(piece);
    bool negative = false;
    if (!s.empty() && (s.front() == '+' || s.front() == '-')) {
        negative = s.front() == '-';
        // One sign at most is taken off, so "+-5" and "- 5" fail at the digit check below.
        s.remove_prefix(1);
    }
    if (s.empty()) return ParseResult::NotANumber;
    std::int64_t value = 0;
    bool overflow = false;
    for (char c : s) {
        // The scan goes on after an overflow, so a long digit run ending in a letter is
        // NotANumber, not Overflow.
        if (c < '0' || c > '9') return ParseResult::NotANumber;
        const int digit = c - '0';
        if (!overflow) {
            // Tests before multiplying and lets the magnitude reach limit + 1, which a negative
            // number needs. With INT_MAX, 214748364 followed by 8 passes (2147483640 / 10 =
            // 214748364), followed by 9 it does not.
            if (value > (limit + 1 - digit) / 10) {
                overflow = true;
            } else {
                value = value * 10 + digit;
            }
        }
    }
    if (overflow) return ParseResult::Overflow;
    if (negative) value = -value;
    // Rejects the extra magnitude for positive input: 2147483648 fails, -2147483648 stays.
    if (value > limit || value < -limit - 1) return ParseResult::Overflow;
    out = value;
    return ParseResult::Ok;
}

}  // namespace

std::vector<int> StringExtensions::ToIntList(std::string_view str) {
    std::vector<int> list;
    // Without this exit the loop would see one empty piece and throw.
    if (str.empty()) return list;
    std::size_t start = 0;
    for (;;) {
        const std::size_t comma = str.find(',', start);
        const std::string_view piece =
            str.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start);
        std::int64_t value = 0;
        switch (parseInteger(piece, INT_MAX, value)) {
            case ParseResult::Ok:
                list.push_back(static_cast<int>(value));
                break;
            case ParseResult::NotANumber:
                throw std::invalid_argument("StringExtensions::ToIntList: \"" + std::string(piece) +
                                            "\" is not a number");
            case ParseResult::Overflow:
                throw std::out_of_range("StringExtensions::ToIntList: \"" + std::string(piece) + "\" is beyond int");
        }
        if (comma == std::string_view::npos) break;
        // After a trailing comma start equals the size, which substr accepts; the empty piece then
        // throws.
        start = comma + 1;
    }
    return list;
}

int StringExtensions::CompareVersion(std::string_view a, std::string_view b) {
    if (a == b) return 0;
    // Cuts the text before the next dot off rest. done is set only when no dot is left, so "1."
    // still yields a second, empty part.
    auto nextPart = [](std::string_view& rest, bool& done) {
        const std::size_t dot = rest.find('.');
        std::string_view part = rest.substr(0, dot);
        if (dot == std::string_view::npos) {
            done = true;
            rest = {};
        } else {
            rest.remove_prefix(dot + 1);
        }
        return part;
    };
    std::string_view ra = a, rb = b;
    bool doneA = false, doneB = false;
    std::int64_t countA = 0, countB = 0;
    while (!doneA && !doneB) {
        const std::string_view pa = nextPart(ra, doneA);
        const std::string_view pb = nextPart(rb, doneB);
        ++countA;
        ++countB;
        std::int64_t va = 0, vb = 0;
        // Parts up to 18 digits compare as numbers; anything else as text.
        constexpr std::int64_t kLimit = 999'999'999'999'999'999;
        if (parseInteger(pa, kLimit, va) == ParseResult::Ok && parseInteger(pb, kLimit, vb) == ParseResult::Ok) {
            if (va != vb) {
                // Both values lie within about ±10^18, so the difference fits in 64 bits and only
                // the int result needs clamping.
                const std::int64_t d = va - vb;
                return d > INT_MAX ? INT_MAX : d < INT_MIN ? INT_MIN : static_cast<int>(d);
            }
        } else if (pa != pb) {
            return pa < pb ? -1 : 1;
        }
    }
    while (!doneA) {
        nextPart(ra, doneA);
        ++countA;
    }
    while (!doneB) {
        nextPart(rb, doneB);
        ++countB;
    }
    return static_cast<int>(countA - countB);
}
