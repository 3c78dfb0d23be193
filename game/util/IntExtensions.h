#pragma once
// Integer helpers: random sign, integer-weighted choice, digit
// pick-up and the integer text forms. Number texts use the invariant culture
// (',' between groups of three digits, '-' in front), whatever the device
// locale. The text operations take 64-bit values; ints convert implicitly.
#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>

#include "game/util/Random.h"

class IntExtensions {
public:
    // +1 or −1 with equal chance (one Next(2) draw).
    static int RandomPlusMinus(Random* rand = nullptr);

    // Index chosen by integer weights (Algorithm 6): a = Next(1, sum + 1);
    // walking in order, the first i with weight[i] ≥ a wins, else a −= weight[i].
    // −1 when no index wins (every weight 0, an empty list). Weights are meant to
    // be ≥ 0; a negative sum is answered with −1 without drawing.
    static int RandomChooseRatio(std::span<const int> ratioArray, Random* rand = nullptr);
    static int RandomChooseRatio(std::initializer_list<int> ratioArray, Random* rand = nullptr);

    // The i-th decimal digit of value: i = 1 is the ones digit, i = 2 the tens…
    // i ≤ 0 and positions beyond the value's digits give 0. The sign follows
    // the value, as with truncating division: PickUp(-123, 1) is -3.
    static int PickUp(std::int64_t value, int i);

    // "{0:#,0}": 1234567 → "1,234,567", -1234 → "-1,234", 0 → "0".
    static std::string ToStringWithDigitCommas(std::int64_t value);

    // "{0:D2}:{1:D2}" of whole minutes and the remaining seconds (truncating
    // division): 65 → "01:05", 6000 → "100:00", -5 → "00:-05".
    static std::string ToTimeString(std::int64_t seconds);

    // Chinese/Japanese numerals (Algorithm 10): 0 → "〇", 10 → "十",
    // 11 → "十一", 10000 → "一万", 110000000 → "一億千万"; negative → plain
    // decimal text.
    static std::string ToChineseNumerals(std::int64_t n);

    // Short form (Algorithm 9): 999 → "999", 1234 → "1.2k", 1234567 → "1.2M",
    // 12345 → "12.3k" (the next digit is cut, not rounded). Suffixes k, M, G,
    // T, P, E, Z, Y by the number of separators, capped at Y. decimalPoint does
    // not change the result. A text without a separator (such as "-999") is
    // returned as it is.
    static std::string ToMetricPrefix(std::int64_t value, int decimalPoint = 1);
};
