// StringExtensions: ToIntList and CompareVersion.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "game/util/StringExtensions.h"

namespace {

TEST(StringExtensionsTest, ToIntList) {
    struct Case {
        const char* text;
        std::vector<int> list;
    };
    const Case cases[] = {
        {"", {}},
        {"42", {42}},
        {"1,2,3", {1, 2, 3}},
        {"3,7,12", {3, 7, 12}},
        {"-1,+2,0", {-1, 2, 0}},
        {" 7 , 8 ", {7, 8}},
        {"007", {7}},
        {"2147483647,-2147483648", {2147483647, -2147483648}},
    };
    for (const Case& c : cases) EXPECT_EQ(StringExtensions::ToIntList(c.text), c.list) << c.text;
}

TEST(StringExtensionsTest, ToIntListRejectsPiecesThatAreNotNumbers) {
    for (const char* bad : {"1,,2", "1,", ",1", "a", "1,b", "1.5", " ", "+", "-", "1 2", "0x10"})
        EXPECT_THROW(StringExtensions::ToIntList(bad), std::invalid_argument) << bad;
    for (const char* big : {"2147483648", "-2147483649", "1,99999999999999999999999"})
        EXPECT_THROW(StringExtensions::ToIntList(big), std::out_of_range) << big;
}

TEST(StringExtensionsTest, CompareVersionEqual) {
    struct Case {
        const char *a, *b;
    };
    const Case cases[] = {
        {"1.0.0", "1.0.0"}, {"", ""}, {"1.2", "1.02"}, {"1.2.3", "01.002.03"}, {"1.a", "1.a"}, {"10", "10"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(StringExtensions::CompareVersion(c.a, c.b), 0) << c.a << " vs " << c.b;
        EXPECT_EQ(StringExtensions::CompareVersion(c.b, c.a), 0) << c.b << " vs " << c.a;
    }
}

TEST(StringExtensionsTest, CompareVersionDifferent) {
    struct Case {
        const char *a, *b;
        int result;
    };
    const Case cases[] = {
        {"1.2", "1.10", -8},                          // numbers, not text
        {"2.0", "1.9", 1},                            // the first differing part decides
        {"1.0.5", "1.1.0", -1}, {"1.0.1", "1.0", 1},  // more parts: the difference of the counts
        {"1.0", "1.0.0", -1},   {"1.a", "1.b", -1},   // parts that are not numbers compare as text
        {"1.b", "1.a", 1},      {"3", "", 1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(StringExtensions::CompareVersion(c.a, c.b), c.result) << c.a << " vs " << c.b;
        EXPECT_EQ(StringExtensions::CompareVersion(c.b, c.a), -c.result) << c.b << " vs " << c.a;
    }
}

TEST(StringExtensionsTest, CompareVersionClampsHugeDifferences) {
    EXPECT_GT(StringExtensions::CompareVersion("99999999999", "0"), 0);
    EXPECT_LT(StringExtensions::CompareVersion("0", "99999999999"), 0);
}

}  // namespace
