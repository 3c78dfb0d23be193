/*
 * Draws random signs and weighted indices, extracts decimal digits and turns integers into text.
 * Both random helpers draw through Random::OrFresh, so a caller's generator advances, while a null
 * one is replaced for that call. The comma and metric texts both start from
 * TextFormat::GroupedDigits, and no state is kept here between calls.
 */
#include "game/util/IntExtensions.h"

#include <array>
#include <climits>
#include <cstddef>
#include <string_view>

#include "game/util/TextFormat.h"

int IntExtensions::RandomPlusMinus(Random* rand) {
    Random::OrFresh r(rand);
    return r->Next(2) == 0 ? 1 : -1;
}

int IntExtensions::RandomChooseRatio(std::span<const int> ratioArray, Random* rand) {
    std::int64_t sum = 0;
    for (int w : ratioArray) sum += w;
    if (sum < 0) return -1;
    Random::OrFresh r(rand);
    // a = Next(1, sum + 1); the 64-bit draw only when the sum is beyond int.
    std::int64_t a = sum < INT_MAX ? r->Next(1, static_cast<int>(sum) + 1) : r->NextInt64(1, sum + 1);
    // With every weight 0 the draw is Next(1, 1), so a = 1 and no index reaches it. For {2, 0, 3}
    // and a = 3, index 0 fails and leaves a = 1, the 0 fails too, and index 2 wins.
    for (std::size_t i = 0; i < ratioArray.size(); ++i) {
        if (ratioArray[i] >= a) return static_cast<int>(i);
        a -= ratioArray[i];
    }
    return -1;
}

int IntExtensions::RandomChooseRatio(std::initializer_list<int> ratioArray, Random* rand) {
    return RandomChooseRatio(std::span<const int>(ratioArray.begin(), ratioArray.size()), rand);
}

int IntExtensions::PickUp(std::int64_t value, int i) {
    if (i <= 0) return 0;
    // int64 has at most 19 digits.
    if (i > 19) return 0;
    // The limit of 19 keeps the divisor at 10^18 at most, which fits int64. PickUp(1234, 3)
    // divides by 100 to get 12 and returns 2.
    std::int64_t divisor = 1;
    for (int k = 1; k < i; ++k) divisor *= 10;
    return static_cast<int>((value / divisor) % 10);
}

std::string IntExtensions::ToStringWithDigitCommas(std::int64_t value) { return TextFormat::GroupedDigits(value); }

std::string IntExtensions::ToTimeString(std::int64_t seconds) {
    return TextFormat::D(seconds / 60, 2) + ":" + TextFormat::D(seconds % 60, 2);
}

std::string IntExtensions::ToChineseNumerals(std::int64_t n) {
    if (n < 0) return std::to_string(n);
    if (n == 0) return "〇";
    static constexpr std::array<std::string_view, 10> kDigits = {"〇", "一", "二", "三", "四",
                                                                 "五", "六", "七", "八", "九"};
    static constexpr std::array<std::string_view, 4> kPositions = {"", "十", "百", "千"};
    static constexpr std::array<std::string_view, 5> kGroups = {"", "万", "億", "兆", "京"};

    // Groups of four digits from the lowest up; int64 needs at most five.
    std::array<std::string, 5> groupTexts;
    std::size_t groupCount = 0;
    for (std::int64_t rest = n; rest > 0; rest /= 10000) {
        auto group = static_cast<int>(rest % 10000);
        std::string text;
        if (group != 0) {
            static constexpr int kPow[4] = {1000, 100, 10, 1};
            for (int k = 0; k < 4; ++k) {
                const int digit = group / kPow[k] % 10;
                const int position = 3 - k;
                if (digit == 0) continue;
                // A one is left out before 十, 百 and 千 but kept in the ones place, so 1110 gives
                // 千百十 while 10000, whose upper group is just 1, gives 一万.
                if (!(digit == 1 && position > 0)) text += kDigits[static_cast<std::size_t>(digit)];
                text += kPositions[static_cast<std::size_t>(position)];
            }
            text += kGroups[groupCount];
        }
        // A zero group stores an empty text but still advances the count, so higher groups keep
        // their own unit: 100000000 gives 一億 with no 万.
        groupTexts[groupCount++] = std::move(text);
    }
    std::string out;
    // Groups were collected lowest first, so they are joined from the end.
    for (std::size_t g = groupCount; g-- > 0;) out += groupTexts[g];
    return out;
}

std::string IntExtensions::ToMetricPrefix(std::int64_t value, int /*decimalPoint*/) {
    static constexpr std::array<std::string_view, 8> kSuffixes = {"k", "M", "G", "T", "P", "E", "Z", "Y"};
    std::string text = TextFormat::GroupedDigits(value);
    if (text.size() < 4) return text;
    const std::size_t first = text.find(',');
    if (first == std::string::npos) return text;
    std::size_t separators = 0;
    for (char c : text) separators += c == ',' ? 1 : 0;
    if (separators > kSuffixes.size()) separators = kSuffixes.size();
    // Cutting at the first comma keeps the sign and the leading group: "-12,345" gives "-12.3",
    // and its single separator selects "k".
    std::string head = text.substr(0, first) + "." + text.substr(first + 1, 1);
    return head + std::string(kSuffixes[separators - 1]);
}
