/*
 * Builds integer text digit by digit, without streams or printf. Both formatters take the
 * magnitude's digits from one helper and add the sign themselves.
 */
#include "game/util/TextFormat.h"

#include <algorithm>

namespace {

// Decimal digits of |value|, safe for the most negative value.
std::string magnitudeDigits(std::int64_t value) {
    // Unsigned subtraction wraps, so INT64_MIN gives 2^63; negating it as a signed value would
    // overflow.
    std::uint64_t m = value < 0 ? 0ull - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
    std::string digits;
    // Runs at least once, so 0 gives "0".
    do {
        digits.push_back(static_cast<char>('0' + m % 10));
        m /= 10;
    } while (m != 0);
    std::reverse(digits.begin(), digits.end());
    return digits;
}

}  // namespace

std::string TextFormat::D(std::int64_t value, int width) {
    std::string digits = magnitudeDigits(value);
    if (width > 0 && digits.size() < static_cast<std::size_t>(width))
        digits.insert(0, static_cast<std::size_t>(width) - digits.size(), '0');
    return value < 0 ? "-" + digits : digits;
}

std::string TextFormat::GroupedDigits(std::int64_t value) {
    const std::string digits = magnitudeDigits(value);
    std::string out;
    if (value < 0) out.push_back('-');
    for (std::size_t i = 0; i < digits.size(); ++i) {
        // For 1234567 the commas come at i = 1 and i = 4, with six and three digits left.
        if (i > 0 && (digits.size() - i) % 3 == 0) out.push_back(',');
        out.push_back(digits[i]);
    }
    return out;
}
