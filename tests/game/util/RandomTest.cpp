// Random: golden draws for fixed seeds (the same on every platform and
// compiler; the values were computed by an independent implementation of
// SplitMix64 + xoshiro256** + modulo-with-rejection), ranges and errors.
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <set>
#include <stdexcept>
#include <vector>

#include "game/util/Random.h"

namespace {

// Checks a seeded generator at two levels: the raw 64-bit words, and the integers and fractions
// derived from them. Exact sequences pin the output for chosen seeds, while long loops check range
// limits, the mean and evenness. Other tests keep two generators in step to show that copies
// continue alike and that zero-width ranges consume no word. The rest cover rejected ranges,
// unseeded construction and the holder that either borrows a generator or owns one.
TEST(RandomTest, GoldenRawWordsForSeed12345) {
    Random r(12345);
    EXPECT_EQ(r.NextUInt64(), 0xbe6a36374160d49bull);
    EXPECT_EQ(r.NextUInt64(), 0x214aaa0637a688c6ull);
    EXPECT_EQ(r.NextUInt64(), 0xf69d16de9954d388ull);
    EXPECT_EQ(r.NextUInt64(), 0x0c60048c4e96e033ull);
}

TEST(RandomTest, GoldenRawWordsForSeed0) {
    Random r(0);
    EXPECT_EQ(r.NextUInt64(), 0x99ec5f36cb75f2b4ull);
    EXPECT_EQ(r.NextUInt64(), 0xbf6e1f784956452aull);
}

TEST(RandomTest, NextUInt32IsTheUpperHalf) {
    Random a(12345);
    Random b(12345);
    // For this seed the first word is 0xbe6a36374160d49b, so the 32-bit draw is 0xbe6a3637. Both
    // generators must be fresh, since each call moves its generator on by one word.
    EXPECT_EQ(a.NextUInt32(), static_cast<std::uint32_t>(b.NextUInt64() >> 32));
}

TEST(RandomTest, GoldenIntegerDraws) {
    {
        Random r(12345);
        std::vector<int> got;
        for (int i = 0; i < 5; ++i) got.push_back(r.Next());
        // These follow from the upper 32 bits of each raw word, reduced modulo INT_MAX. The first
        // is 0xbe6a3637 = 3194631735, minus 2147483647 gives 1047148088; the second, 0x214aaa06 =
        // 558541318, is already below the bound and stays as it is.
        EXPECT_EQ(got, (std::vector<int>{1047148088, 558541318, 1990006495, 207619212, 237008559}));
    }
    {
        Random r(12345);
        std::vector<int> got;
        for (int i = 0; i < 10; ++i) got.push_back(r.Next(10));
        EXPECT_EQ(got, (std::vector<int>{5, 8, 2, 2, 6, 6, 7, 3, 2, 8}));
    }
    {
        Random r(12345);
        std::vector<int> got;
        for (int i = 0; i < 10; ++i) got.push_back(r.Next(-5, 5));
        // The same draws as Next(10) above, moved by the lower bound: 5, 8 and 2 become 0, 3 and
        // -3.
        EXPECT_EQ(got, (std::vector<int>{0, 3, -3, -3, 1, 1, 2, -2, -3, 3}));
    }
    {
        Random r(7);
        std::vector<int> got;
        // The width of this range is 2^32 - 1, which does not fit in an int, so it must be
        // computed in a wider or unsigned type.
        for (int i = 0; i < 3; ++i) got.push_back(r.Next(INT_MIN, INT_MAX));
        EXPECT_EQ(got, (std::vector<int>{861469431, -950256234, 1458688841}));
    }
}

TEST(RandomTest, NegativeIntSeedIsTheSameAsItsUnsignedImage) {
    Random r(-1);
    // Converting -1 to an unsigned 64-bit value sets every bit, so a negative int seed has to be
    // sign-extended and not cut to 32 bits first.
    Random u(UINT64_MAX);
    std::vector<int> got;
    for (int i = 0; i < 5; ++i) {
        const int v = r.Next(100);
        got.push_back(v);
        EXPECT_EQ(v, u.Next(100));
    }
    EXPECT_EQ(got, (std::vector<int>{53, 68, 92, 14, 13}));
}

TEST(RandomTest, GoldenFloatDraws) {
    {
        Random r(12345);
        EXPECT_EQ(r.NextDouble(), 0.7438081631565894);
        EXPECT_EQ(r.NextDouble(), 0.13004553462783452);
        EXPECT_EQ(r.NextDouble(), 0.9633344930128545);
    }
    {
        Random r(12345);
        EXPECT_EQ(r.NextSingle(), 0.7438081502914429f);
        EXPECT_EQ(r.NextSingle(), 0.13004553318023682f);
        // The fraction is cut off, not rounded: the double from the same word is 0.96333449...,
        // and the nearest float would be one step higher. Rounding up could also turn a draw just
        // below 1 into 1.0f.
        EXPECT_EQ(r.NextSingle(), 0.9633344411849976f);
    }
}

TEST(RandomTest, SameSeedSameSequenceDifferentSeedDifferentSequence) {
    Random a(2024), b(2024), c(2025);
    bool anyDifferent = false;
    for (int i = 0; i < 100; ++i) {
        const int va = a.Next(1000);
        EXPECT_EQ(va, b.Next(1000));
        // Once a difference is found, the || skips the call, so c stops drawing. That is harmless
        // because c is not compared again.
        anyDifferent = anyDifferent || va != c.Next(1000);
    }
    EXPECT_TRUE(anyDifferent);
}

TEST(RandomTest, CopiesContinueIdentically) {
    Random a(5);
    a.Next();
    // The copy is taken after a draw, so it must carry over the current state and not restart from
    // the seed.
    Random b = a;
    for (int i = 0; i < 20; ++i) EXPECT_EQ(a.NextUInt64(), b.NextUInt64());
}

TEST(RandomTest, DefaultConstructedGeneratorsAreEntropySeeded) {
    std::set<std::uint64_t> firsts;
    for (int i = 0; i < 50; ++i) firsts.insert(Random().NextUInt64());
    EXPECT_EQ(firsts.size(), 50u);
    EXPECT_NE(Random::EntropySeed(), Random::EntropySeed());
}

TEST(RandomTest, DegenerateRangesGiveTheLowerBound) {
    Random r(1);
    EXPECT_EQ(r.Next(0), 0);
    EXPECT_EQ(r.Next(1), 0);
    EXPECT_EQ(r.Next(5, 5), 5);
    // The upper bound is exclusive, so the range from -3 to -2 holds the single value -3.
    EXPECT_EQ(r.Next(-3, -2), -3);
    EXPECT_EQ(r.NextInt64(9, 9), 9);
}

TEST(RandomTest, DegenerateRangesDoNotDraw) {
    Random a(3), b(3);
    a.Next(0);
    a.Next(4, 4);
    a.NextInt64(-1, -1);
    // An empty range has its answer fixed in advance, so it must not use up a word; otherwise
    // later draws would depend on whether such a range had occurred.
    EXPECT_EQ(a.NextUInt64(), b.NextUInt64());
}

TEST(RandomTest, InvalidRangesThrow) {
    Random r(1);
    EXPECT_THROW(r.Next(-1), std::invalid_argument);
    // Only a reversed range is an error; equal bounds are valid and return the bound itself.
    EXPECT_THROW(r.Next(3, 2), std::invalid_argument);
    EXPECT_THROW(r.NextInt64(3, 2), std::invalid_argument);
}

TEST(RandomTest, IntegerDrawsStayInTheirHalfOpenRanges) {
    struct Case {
        int lo, hi;
    };
    const Case cases[] = {{0, 1},
                          {0, 2},
                          {0, 3},
                          {-5, 5},
                          {1, 101},
                          {INT_MIN, INT_MAX},
                          {INT_MIN, INT_MIN + 2},
                          {INT_MAX - 3, INT_MAX},
                          {-1000000, 1000000}};
    Random r(77);
    for (const Case& c : cases) {
        bool sawLo = false, sawTop = false;
        for (int i = 0; i < 5000; ++i) {
            const int v = r.Next(c.lo, c.hi);
            ASSERT_GE(v, c.lo) << c.lo << ".." << c.hi;
            ASSERT_LT(v, c.hi) << c.lo << ".." << c.hi;
            sawLo = sawLo || v == c.lo;
            sawTop = sawTop || v == c.hi - 1;
        }
        // The subtraction is done in long long because INT_MAX - INT_MIN overflows an int. Both
        // ends are demanded only for widths up to 100, where 5000 draws miss a given value with a
        // chance of about 0.99 to the power of 5000; in wide ranges the ends may well never
        // appear.
        if (static_cast<long long>(c.hi) - c.lo <= 100) {
            EXPECT_TRUE(sawLo) << c.lo << ".." << c.hi;
            EXPECT_TRUE(sawTop) << c.lo << ".." << c.hi;
        }
    }
    for (int i = 0; i < 5000; ++i) {
        const int v = r.Next();
        ASSERT_GE(v, 0);
        ASSERT_LT(v, INT_MAX);
        const int w = r.Next(7);
        ASSERT_GE(w, 0);
        ASSERT_LT(w, 7);
    }
}

TEST(RandomTest, Int64DrawsStayInTheirRanges) {
    Random r(78);
    for (int i = 0; i < 5000; ++i) {
        const std::int64_t v = r.NextInt64(-3'000'000'000'000LL, 5'000'000'000'000LL);
        ASSERT_GE(v, -3'000'000'000'000LL);
        ASSERT_LT(v, 5'000'000'000'000LL);
        const std::int64_t w = r.NextInt64(INT64_MIN, INT64_MAX);
        // No lower check is needed, as no int64 value lies below INT64_MIN.
        ASSERT_LT(w, INT64_MAX);
    }
}

TEST(RandomTest, FloatDrawsAreInTheUnitInterval) {
    Random r(79);
    double sum = 0.0;
    for (int i = 0; i < 100000; ++i) {
        const double d = r.NextDouble();
        ASSERT_GE(d, 0.0);
        ASSERT_LT(d, 1.0);
        const float f = r.NextSingle();
        ASSERT_GE(f, 0.0f);
        ASSERT_LT(f, 1.0f);
        sum += d;
    }
    // The mean of 100000 uniform draws has a standard deviation of about 0.0009, so a tolerance of
    // 0.01 leaves ample room while still catching a skewed scale.
    EXPECT_NEAR(sum / 100000.0, 0.5, 0.01);
}

TEST(RandomTest, SmallBoundsAreUniform) {
    // Chi-square over 6 buckets (5 degrees of freedom; 20.5 is p = 0.001).
    Random r(80);
    constexpr int kDraws = 60000;
    int counts[6] = {};
    for (int i = 0; i < kDraws; ++i) ++counts[r.Next(6)];
    double chi = 0.0;
    for (int c : counts) {
        const double e = kDraws / 6.0;
        chi += (c - e) * (c - e) / e;
    }
    EXPECT_LT(chi, 20.5);
}

TEST(RandomTest, OrFreshUsesTheGivenGeneratorOrOwnsOne) {
    Random mine(4);
    Random::OrFresh given(&mine);
    // Dereferencing the holder must lead to the caller's own object, so that draws made through it
    // advance that generator and not a copy.
    EXPECT_EQ(&*given, &mine);
    Random::OrFresh fresh(nullptr);
    EXPECT_NE(&*fresh, &mine);
    (void)fresh->Next(10);
}

}  // namespace
