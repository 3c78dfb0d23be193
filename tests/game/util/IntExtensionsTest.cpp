// IntExtensions and U_Probability.
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "game/util/IntExtensions.h"
#include "game/util/Random.h"
#include "game/util/TextFormat.h"
#include "game/util/U_Probability.h"

namespace {

// Pearson's statistic: the sum of (observed − expected)² / expected, with the total taken from the
// counts. Counts {30, 10} against {0.5, 0.5} expect 20 each and give 100/20 + 100/20 = 10. p needs
// an entry above 0 for each count, since a zero would divide by zero, and its entries must add up
// to 1.
double chiSquare(const std::vector<int>& counts, const std::vector<double>& p) {
    double total = 0.0;
    for (int c : counts) total += c;
    double chi = 0.0;
    for (std::size_t i = 0; i < counts.size(); ++i) {
        const double e = total * p[i];
        chi += (counts[i] - e) * (counts[i] - e) / e;
    }
    return chi;
}

// ---- RandomPlusMinus ---------------------------------------------------------------

TEST(IntExtensionsTest, RandomPlusMinusGivesBothSignsEvenly) {
    // Seeds are fixed in the tests with statistical limits, so a result cannot vary by chance
    // between runs.
    Random r(1);
    int plus = 0, minus = 0;
    for (int i = 0; i < 20000; ++i) {
        const int v = IntExtensions::RandomPlusMinus(&r);
        ASSERT_TRUE(v == 1 || v == -1);
        (v == 1 ? plus : minus)++;
    }
    // With 10000 expected of each sign, the limit lets either count stray by about 232.
    EXPECT_LT(chiSquare({plus, minus}, {0.5, 0.5}), 10.83);
    std::set<int> seen;
    // Called without a generator as well. For fair draws, the chance that 64 of them show one sign
    // only is 2 in 2^64.
    for (int i = 0; i < 64; ++i) seen.insert(IntExtensions::RandomPlusMinus());
    EXPECT_EQ(seen, (std::set<int>{-1, 1}));
}

// ---- RandomChooseRatio (integer weights) ---------------------------------------------

TEST(IntExtensionsTest, RandomChooseRatioAllZeroOrEmptyIsMinusOne) {
    // −1 means that nothing could be chosen, so a caller has to check for it before using the
    // result as an index.
    Random r(2);
    for (int i = 0; i < 100; ++i) {
        EXPECT_EQ(IntExtensions::RandomChooseRatio({0, 0}, &r), -1);
        EXPECT_EQ(IntExtensions::RandomChooseRatio({}, &r), -1);
        EXPECT_EQ(IntExtensions::RandomChooseRatio(std::vector<int>{0}, &r), -1);
    }
    EXPECT_EQ(IntExtensions::RandomChooseRatio({0, 0}), -1);
}

// Pins the exact sequence. A change in the generator, in the number of draws per choice or in how
// a draw maps to an index shows up here even if the frequencies stay right.
TEST(IntExtensionsTest, RandomChooseRatioGoldenForSeed99) {
    Random r(99);
    std::vector<int> got;
    for (int i = 0; i < 12; ++i) got.push_back(IntExtensions::RandomChooseRatio({3, 1}, &r));
    EXPECT_EQ(got, (std::vector<int>{1, 0, 0, 0, 1, 1, 0, 0, 1, 0, 0, 1}));
}

TEST(IntExtensionsTest, RandomChooseRatioThreeToOne) {
    Random r(3);
    std::vector<int> counts(2, 0);
    // The cast relies on the weights having a positive sum: a −1 would turn into a huge index.
    for (int i = 0; i < 40000; ++i) ++counts[static_cast<std::size_t>(IntExtensions::RandomChooseRatio({3, 1}, &r))];
    EXPECT_LT(chiSquare(counts, {0.75, 0.25}), 10.83);  // df 1, p = 0.001
    EXPECT_NEAR(static_cast<double>(counts[0]) / counts[1], 3.0, 0.15);
}

// allowed holds the positions with a weight above 0. The assertion stops at the first forbidden
// index and prints it.
TEST(IntExtensionsTest, RandomChooseRatioZeroWeightsAreNeverChosen) {
    struct Case {
        std::vector<int> weights;
        std::set<int> allowed;
    };
    const Case cases[] = {{{0, 5}, {1}}, {{5, 0}, {0}}, {{0, 1, 0, 1}, {1, 3}}, {{7}, {0}}};
    Random r(4);
    for (const Case& c : cases) {
        for (int i = 0; i < 2000; ++i) {
            const int got = IntExtensions::RandomChooseRatio(c.weights, &r);
            ASSERT_TRUE(c.allowed.count(got)) << got;
        }
    }
}

// The weights add up to 10, so each probability below is the weight over 10 and the smallest
// expected count is 4000.
TEST(IntExtensionsTest, RandomChooseRatioWeightsOneToFour) {
    Random r(5);
    std::vector<int> counts(4, 0);
    for (int i = 0; i < 40000; ++i)
        ++counts[static_cast<std::size_t>(IntExtensions::RandomChooseRatio({1, 2, 3, 4}, &r))];
    EXPECT_LT(chiSquare(counts, {0.1, 0.2, 0.3, 0.4}), 16.27);  // df 3, p = 0.001
}

TEST(IntExtensionsTest, RandomChooseRatioNegativeSumIsMinusOneWithoutDrawing) {
    // Two generators with the same seed: their next numbers agree at the end only if the call took
    // nothing from a.
    Random a(6), b(6);
    EXPECT_EQ(IntExtensions::RandomChooseRatio({-3, 1}, &a), -1);
    EXPECT_EQ(a.NextUInt64(), b.NextUInt64());
}

// The three weights add up to 6442450941, more than an int can hold, so the sum needs a wider
// type. Only the range of the index is checked.
TEST(IntExtensionsTest, RandomChooseRatioLargeWeightsDoNotOverflow) {
    Random r(7);
    for (int i = 0; i < 100; ++i) {
        const int got = IntExtensions::RandomChooseRatio({INT_MAX, INT_MAX, INT_MAX}, &r);
        ASSERT_GE(got, 0);
        ASSERT_LE(got, 2);
    }
}

// ---- PickUp ----------------------------------------------------------------------

TEST(IntExtensionsTest, PickUp) {
    // i counts decimal places from 1 at the units, and places outside the number give 0. The digit
    // carries the sign of the value.
    struct Case {
        std::int64_t value;
        int i;
        int digit;
    };
    // INT64_MAX has 19 digits. Asking for the 20th must give 0, although 10^19, the next power of
    // ten, does not fit in 64 signed bits.
    const Case cases[] = {
        {12345, 1, 5},  {12345, 2, 4},      {12345, 3, 3},     {12345, 5, 1},      {12345, 6, 0},       {12345, 0, 0},
        {12345, -1, 0}, {0, 1, 0},          {7, 1, 7},         {-123, 1, -3},      {-123, 3, -1},       {1000, 4, 1},
        {1000, 3, 0},   {INT64_MAX, 19, 9}, {INT64_MAX, 1, 7}, {INT64_MAX, 20, 0}, {INT64_MIN, 19, -9},
    };
    for (const Case& c : cases) EXPECT_EQ(IntExtensions::PickUp(c.value, c.i), c.digit) << c.value << " " << c.i;
}

// ---- number texts ----------------------------------------------------------------------

TEST(IntExtensionsTest, ToStringWithDigitCommas) {
    struct Case {
        std::int64_t value;
        const char* text;
    };
    // The sign does not count towards a group of three, so −999 has no comma. The magnitude of
    // INT64_MIN does not fit in an int64, so the value cannot simply be negated first.
    const Case cases[] = {
        {0, "0"},
        {7, "7"},
        {999, "999"},
        {1000, "1,000"},
        {1234, "1,234"},
        {100000, "100,000"},
        {1234567, "1,234,567"},
        {-1, "-1"},
        {-999, "-999"},
        {-1234, "-1,234"},
        {-1000000, "-1,000,000"},
        {INT_MAX, "2,147,483,647"},
        {INT64_MIN, "-9,223,372,036,854,775,808"},
        {INT64_MAX, "9,223,372,036,854,775,807"},
    };
    for (const Case& c : cases) EXPECT_EQ(IntExtensions::ToStringWithDigitCommas(c.value), c.text);
}

TEST(IntExtensionsTest, ToTimeString) {
    struct Case {
        std::int64_t seconds;
        const char* text;
    };
    // Minutes are not folded into hours: 6000 s is 100:00. Negative input is split by truncating
    // division, so −65 gives −1 and −5 and both parts show a sign, while −5 gives 0 and −5.
    const Case cases[] = {
        {0, "00:00"},    {5, "00:05"},    {59, "00:59"},    {60, "01:00"},  {65, "01:05"},    {599, "09:59"},
        {3599, "59:59"}, {3600, "60:00"}, {6000, "100:00"}, {-5, "00:-05"}, {-65, "-01:-05"},
    };
    for (const Case& c : cases) EXPECT_EQ(IntExtensions::ToTimeString(c.seconds), c.text) << c.seconds;
}

TEST(IntExtensionsTest, ToChineseNumerals) {
    struct Case {
        std::int64_t n;
        const char* text;
    };
    // Digits are read in groups of four, each followed by its mark: 2147483647 splits into 21,
    // 4748 and 3647. A one is dropped before 十, 百 and 千 but kept before 万 and the larger marks, so
    // 11000 is 一万千. Groups of zeros vanish, as in 一億一, and negative numbers fall back to plain
    // digits.
    const Case cases[] = {
        {0, "〇"},
        {1, "一"},
        {9, "九"},
        {10, "十"},
        {11, "十一"},
        {19, "十九"},
        {20, "二十"},
        {21, "二十一"},
        {100, "百"},
        {101, "百一"},
        {110, "百十"},
        {111, "百十一"},
        {999, "九百九十九"},
        {1000, "千"},
        {1001, "千一"},
        {2010, "二千十"},
        {9999, "九千九百九十九"},
        {10000, "一万"},
        {10001, "一万一"},
        {10010, "一万十"},
        {11000, "一万千"},
        {100000, "十万"},
        {110000, "十一万"},
        {1000000, "百万"},
        {10000000, "千万"},
        {100000000, "一億"},
        {100000001, "一億一"},
        {110000000, "一億千万"},
        {2147483647, "二十一億四千七百四十八万三千六百四十七"},
        {1000000000000, "一兆"},
        {10000000000000000, "一京"},
        {INT64_MAX, "九百二十二京三千三百七十二兆三百六十八億五千四百七十七万五千八百七"},
        {-5, "-5"},
        {-10000, "-10000"},
    };
    for (const Case& c : cases) EXPECT_EQ(IntExtensions::ToChineseNumerals(c.n), c.text) << c.n;
}

TEST(IntExtensionsTest, ToMetricPrefix) {
    struct Case {
        std::int64_t value;
        const char* text;
    };
    // One decimal is kept and the rest cut, so 999999 stays 999.9k and does not round up into the
    // next prefix. The prefix changes every three digits.
    const Case cases[] = {
        {0, "0"},
        {7, "7"},
        {999, "999"},
        {1000, "1.0k"},
        {1234, "1.2k"},
        {1999, "1.9k"},  // the next digit is cut, not rounded
        {12345, "12.3k"},
        {123456, "123.4k"},
        {999999, "999.9k"},
        {1000000, "1.0M"},
        {1234567, "1.2M"},
        {1234567890, "1.2G"},
        {1000000000000, "1.0T"},
        {1000000000000000, "1.0P"},
        {1000000000000000000, "1.0E"},
        {INT64_MAX, "9.2E"},
        {-100, "-100"},
        {-999, "-999"},  // four characters but no separator
        {-1234, "-1.2k"},
        {-1234567, "-1.2M"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(IntExtensions::ToMetricPrefix(c.value), c.text) << c.value;
        EXPECT_EQ(IntExtensions::ToMetricPrefix(c.value, 3), c.text) << c.value;  // the decimal point does not matter
    }
}

// The width counts digits without the sign, so −5 at width 2 has three characters. Longer numbers
// are not cut, and INT64_MIN must work although its magnitude exceeds INT64_MAX.
TEST(TextFormatTest, DPadsTheMagnitude) {
    EXPECT_EQ(TextFormat::D(5, 2), "05");
    EXPECT_EQ(TextFormat::D(-5, 2), "-05");
    EXPECT_EQ(TextFormat::D(123, 2), "123");
    EXPECT_EQ(TextFormat::D(0, 3), "000");
    EXPECT_EQ(TextFormat::D(7, 0), "7");
    EXPECT_EQ(TextFormat::D(INT64_MIN, 2), "-9223372036854775808");
}

// ---- U_Probability ------------------------------------------------------------------------

TEST(U_ProbabilityTest, GetPrecentGvBounds) {
    Random r(8);
    // Repeated because each call is random: 0 and below must fail for every draw, 100 and above
    // must succeed for every draw.
    for (int i = 0; i < 2000; ++i) {
        EXPECT_FALSE(U_Probability::GetPrecentGv(0, &r));
        EXPECT_FALSE(U_Probability::GetPrecentGv(-10, &r));
        EXPECT_TRUE(U_Probability::GetPrecentGv(100, &r));
        EXPECT_TRUE(U_Probability::GetPrecentGv(150, &r));
    }
}

TEST(U_ProbabilityTest, GetPrecentGvFrequency) {
    Random r(9);
    struct Case {
        int percent;
    };
    // For 1 percent, 400 hits are expected in 40000 draws and the limit accepts roughly 335 to
    // 465. All cases share one generator, so changing their order changes the draws each one gets.
    for (Case c : {Case{1}, Case{30}, Case{50}, Case{99}}) {
        int yes = 0;
        constexpr int kDraws = 40000;
        for (int i = 0; i < kDraws; ++i) yes += U_Probability::GetPrecentGv(c.percent, &r) ? 1 : 0;
        const double p = c.percent / 100.0;
        EXPECT_LT(chiSquare({yes, kDraws - yes}, {p, 1.0 - p}), 10.83) << c.percent;
    }
}

TEST(U_ProbabilityTest, GetPrecentGvIsPercentAtLeastADrawFrom1To100) {
    // Replay the draw: the result is true exactly when percent ≥ Next(1, 101).
    Random a(10), b(10);
    for (int i = 0; i < 500; ++i) {
        // Runs through 0 to 100, both bounds included. b draws once per round, which keeps it in
        // step with a.
        const int percent = i % 101;
        EXPECT_EQ(U_Probability::GetPrecentGv(percent, &a), percent >= b.Next(1, 101));
    }
}

// An empty list gives 0, the same value as a choice of the first entry, so the caller has to tell
// the two apart. RandomChooseRatio returns −1 in this case.
TEST(U_ProbabilityTest, GetGvLevelEmptyIsZero) {
    Random r(11);
    EXPECT_EQ(U_Probability::GetGvLevel({}, &r), 0);
    EXPECT_EQ(U_Probability::GetGvLevel(std::vector<int>{}), 0);
}

TEST(U_ProbabilityTest, GetGvLevelDrawsZeroToSumInclusive) {
    // a ∈ 0…sum; index = first running sum ≥ a. With weights {w0, w1}, index 0
    // has probability (w0 + 1)/(sum + 1).
    struct Case {
        std::vector<int> weights;
        std::vector<double> p;
    };
    // For {3, 1}, a is one of 0 to 4 and the running sums are 3 and 4: 0 to 3 select index 0 and 4
    // selects index 1. For {0, 4}, a = 0 already meets the first sum of 0, so a leading zero
    // weight is still chosen one time in five.
    const Case cases[] = {
        {{3, 1}, {4.0 / 5, 1.0 / 5}},
        {{0, 4}, {1.0 / 5, 4.0 / 5}},
        {{1, 1, 1}, {2.0 / 4, 1.0 / 4, 1.0 / 4}},
    };
    Random r(12);
    for (const Case& c : cases) {
        std::vector<int> counts(c.weights.size(), 0);
        for (int i = 0; i < 40000; ++i) ++counts[static_cast<std::size_t>(U_Probability::GetGvLevel(c.weights, &r))];
        EXPECT_LT(chiSquare(counts, c.p), 13.82);  // df ≤ 2, p = 0.001
    }
    // With a sum of 0 the draw can only be 0, which the first running sum meets at once.
    for (int i = 0; i < 200; ++i) EXPECT_EQ(U_Probability::GetGvLevel({0, 0}, &r), 0);
}

TEST(U_ProbabilityTest, GetGvLevelReplaysItsDraw) {
    Random a(13), b(13);
    const std::vector<int> weights{2, 0, 5, 1};
    for (int i = 0; i < 500; ++i) {
        // The upper bound is exclusive and must be the sum of the weights plus 1, here 8 + 1. It
        // has to change along with them.
        const int a0 = b.Next(0, 9);
        int expected = 0, running = 0;
        for (std::size_t k = 0; k < weights.size(); ++k) {
            running += weights[k];
            // The running sums are 2, 2, 7 and 8, so draws of 0 to 2 give index 0, 3 to 7 give
            // index 2 and 8 gives index 3. Index 1 is not reached, as its sum equals the one
            // before it.
            if (running >= a0) {
                expected = static_cast<int>(k);
                break;
            }
        }
        EXPECT_EQ(U_Probability::GetGvLevel(weights, &a), expected);
    }
}

}  // namespace
