// ArrayExtensions, DictionaryExtensions, QueueExtensions, BoolExtensions and
// RandomExtensions.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <list>
#include <map>
#include <queue>
#include <set>
#include <span>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <vector>

#include "game/util/ArrayExtensions.h"
#include "game/util/BoolExtensions.h"
#include "game/util/DictionaryExtensions.h"
#include "game/util/QueueExtensions.h"
#include "game/util/Random.h"
#include "game/util/RandomExtensions.h"

namespace {

template <class T, class C>
std::vector<T> drain(std::queue<T, C> q) {
    std::vector<T> out;
    while (!q.empty()) {
        out.push_back(q.front());
        q.pop();
    }
    return out;
}

// ---- ArrayExtensions ------------------------------------------------------------

TEST(ArrayExtensionsTest, RandomChooseIsTheElementAtNextSize) {
    // Seed 12345: Next(10) gives 5, 8, 2.
    std::array<int, 10> a{10, 11, 12, 13, 14, 15, 16, 17, 18, 19};
    int c[10] = {10, 11, 12, 13, 14, 15, 16, 17, 18, 19};
    std::vector<int> v(a.begin(), a.end());
    Random ra(12345), rc(12345), rs(12345);
    for (int expected : {15, 18, 12}) {
        EXPECT_EQ(ArrayExtensions::RandomChoose(a, &ra), expected);
        EXPECT_EQ(ArrayExtensions::RandomChoose(c, &rc), expected);
        EXPECT_EQ(ArrayExtensions::RandomChoose(std::span<int>(v), &rs), expected);
    }
}

TEST(ArrayExtensionsTest, RandomChooseReturnsAReference) {
    std::array<std::string, 3> a{"x", "y", "z"};
    Random r(1);
    std::string& s = ArrayExtensions::RandomChoose(a, &r);
    s = "changed";
    EXPECT_EQ(std::count(a.begin(), a.end(), "changed"), 1);
    const std::array<int, 2> ca{4, 4};
    EXPECT_EQ(ArrayExtensions::RandomChoose(ca), 4);
}

TEST(ArrayExtensionsTest, EmptyArrayThrows) {
    std::array<int, 0> empty{};
    EXPECT_THROW(ArrayExtensions::RandomChoose(empty), std::out_of_range);
    EXPECT_THROW(ArrayExtensions::RandomChoose(std::span<int>()), std::out_of_range);
}

TEST(ArrayExtensionsTest, WithoutGeneratorDoesNotAlwaysPickTheSame) {
    std::array<int, 64> a{};
    for (int i = 0; i < 64; ++i) a[static_cast<std::size_t>(i)] = i;
    std::set<int> seen;
    for (int i = 0; i < 40; ++i) seen.insert(ArrayExtensions::RandomChoose(a));
    EXPECT_GT(seen.size(), 1u);
}

// ---- DictionaryExtensions ---------------------------------------------------------

TEST(DictionaryExtensionsTest, GetOrDefault) {
    const std::map<std::string, int> m{{"a", 1}, {"b", 0}};
    EXPECT_EQ(DictionaryExtensions::GetOrDefault(m, "a", 9), 1);
    EXPECT_EQ(DictionaryExtensions::GetOrDefault(m, "b", 9), 0);  // a stored 0 is not the default
    EXPECT_EQ(DictionaryExtensions::GetOrDefault(m, "c", 9), 9);
    EXPECT_EQ(DictionaryExtensions::GetOrDefault(m, "c"), 0);

    std::unordered_map<int, std::string> u{{3, "three"}};
    EXPECT_EQ(DictionaryExtensions::GetOrDefault(u, 3, "none"), "three");
    EXPECT_EQ(DictionaryExtensions::GetOrDefault(u, 4, "none"), "none");
    EXPECT_EQ(DictionaryExtensions::GetOrDefault(u, 4), "");
    EXPECT_EQ(u.size(), 1u);  // nothing inserted
}

// ---- QueueExtensions ------------------------------------------------------------

TEST(QueueExtensionsTest, EnqueueEndPutsTheItemAtTheHead) {
    struct Case {
        std::vector<int> before;
        int item;
        std::vector<int> after;
    };
    const Case cases[] = {
        {{}, 7, {7}},
        {{1}, 0, {0, 1}},
        {{1, 2, 3}, 0, {0, 1, 2, 3}},
        {{5, 5}, 5, {5, 5, 5}},
    };
    for (const Case& c : cases) {
        std::queue<int> q;
        for (int v : c.before) q.push(v);
        QueueExtensions::EnqueueEnd(q, c.item);
        EXPECT_EQ(drain(q), c.after);
    }
}

TEST(QueueExtensionsTest, EnqueueEndWithConvertibleItemsAndOtherContainers) {
    std::queue<std::string> q;
    q.push("b");
    QueueExtensions::EnqueueEnd(q, "a");
    EXPECT_EQ(drain(q), (std::vector<std::string>{"a", "b"}));

    std::queue<int, std::list<int>> l;
    l.push(2);
    l.push(3);
    QueueExtensions::EnqueueEnd(l, 1);
    EXPECT_EQ(drain(l), (std::vector<int>{1, 2, 3}));
}

// ---- BoolExtensions ----------------------------------------------------------------

TEST(BoolExtensionsTest, ToIntAndToIntPlusMinus) {
    EXPECT_EQ(BoolExtensions::ToInt(true), 1);
    EXPECT_EQ(BoolExtensions::ToInt(false), 0);
    EXPECT_EQ(BoolExtensions::ToIntPlusMinus(true), 1);
    EXPECT_EQ(BoolExtensions::ToIntPlusMinus(false), -1);
    static_assert(BoolExtensions::ToInt(true) == 1 && BoolExtensions::ToIntPlusMinus(false) == -1);
}

// ---- RandomExtensions -------------------------------------------------------------

TEST(RandomExtensionsTest, NextFloatIsTheSingleDraw) {
    Random a(12345);
    EXPECT_EQ(RandomExtensions::NextFloat(a), 0.7438081502914429f);
    EXPECT_EQ(RandomExtensions::NextFloat(a), 0.13004553318023682f);
    Random r(3);
    for (int i = 0; i < 100000; ++i) {
        const float f = RandomExtensions::NextFloat(r);
        ASSERT_GE(f, 0.0f);
        ASSERT_LT(f, 1.0f);
    }
}

}  // namespace
