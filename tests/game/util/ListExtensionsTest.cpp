// ListExtensions: access shortcuts, shuffle, uniform and weighted choice
// (choice algorithms and their edge cases).
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <numeric>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "game/util/ChooseData.h"
#include "game/util/ListExtensions.h"
#include "game/util/Random.h"

namespace {

// Exercises list helpers for element access, shuffling, uniform choice and weighted choice on
// small hand-made lists. Rows get ids equal to their positions, so a result can be checked by id
// against the weight table that built it. Each seeded test owns its generators, and expected
// sequences hold only while the helpers make the same draws in the same order. Two generators with
// one seed serve as a probe: if one is passed to a helper and both still give the same next word,
// the helper drew nothing. Distribution tests count many picks and compare a chi-square sum with a
// fixed bound.
struct Row : ChooseData {
    Row(int id_, float ratio_) : id(id_) { ratio = ratio_; }
    int id;
};

// Ids count up from 0 in argument order, so rows({0, 2}) gives id 0 with weight 0 and id 1 with
// weight 2. Several tests rely on this to use an id as an index into the list or into a counter
// array.
std::vector<Row> rows(std::initializer_list<float> ratios) {
    std::vector<Row> out;
    int id = 0;
    for (float r : ratios) out.emplace_back(id++, r);
    return out;
}

std::vector<int> ids(const std::vector<Row>& list) {
    std::vector<int> out;
    for (const Row& r : list) out.push_back(r.id);
    return out;
}

// Each value equals its index, so a picked value also tells which position was picked, and
// range(n) is the sorted form any permutation must return to. n must not be negative, because the
// cast to size_t would turn it into a huge length.
std::vector<int> range(int n) {
    std::vector<int> v(static_cast<std::size_t>(n));
    std::iota(v.begin(), v.end(), 0);
    return v;
}

// Chi-square of observed counts against expected weights.
double chiSquare(const std::vector<int>& counts, const std::vector<double>& weights) {
    const double total = std::accumulate(counts.begin(), counts.end(), 0.0);
    const double wsum = std::accumulate(weights.begin(), weights.end(), 0.0);
    double chi = 0.0;
    for (std::size_t i = 0; i < counts.size(); ++i) {
        // Weights need not add up to 1, as they are scaled by their sum here. Each must be
        // positive, since e is the divisor below, and there must be at least as many weights as
        // counts. For counts {20, 20} and weights {3, 1}, e is 30 and then 10, so chi is 100/30 +
        // 100/10, about 13.3.
        const double e = total * weights[i] / wsum;
        chi += (counts[i] - e) * (counts[i] - e) / e;
    }
    return chi;
}

// ---- access -----------------------------------------------------------------

TEST(ListExtensionsTest, HeadFrontBackTailEmpty) {
    struct Case {
        std::vector<int> list;
        int head, back;
        std::vector<int> tail;
    };
    // The one-element list is the edge case: head and back are the same element and the tail is
    // empty.
    const Case cases[] = {
        {{7}, 7, 7, {}},
        {{1, 2}, 1, 2, {2}},
        {{4, 5, 6, 7}, 4, 7, {5, 6, 7}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ListExtensions::Head(c.list), c.head);
        EXPECT_EQ(ListExtensions::Front(c.list), c.head);
        EXPECT_EQ(ListExtensions::Back(c.list), c.back);
        EXPECT_EQ(ListExtensions::Tail(c.list), c.tail);
        EXPECT_FALSE(ListExtensions::Empty(c.list));
    }
    EXPECT_TRUE(ListExtensions::Empty(std::vector<int>{}));
}

TEST(ListExtensionsTest, AccessReturnsReferencesIntoTheList) {
    std::vector<std::string> list{"a", "b", "c"};
    ListExtensions::Head(list) = "x";
    ListExtensions::Back(list) += "!";
    // The writes made through Head and Back must show up in the list itself, which they would not
    // if either returned a copy.
    EXPECT_EQ(list, (std::vector<std::string>{"x", "b", "c!"}));
    EXPECT_EQ(&ListExtensions::Front(list), &list[0]);
    // Going through a const reference selects const access, which must also give the address of
    // the stored element and not of a temporary.
    const auto& clist = list;
    EXPECT_EQ(&ListExtensions::Back(clist), &list[2]);
}

TEST(ListExtensionsTest, TailIsANewListAndLeavesTheOriginal) {
    std::vector<int> list{1, 2, 3};
    auto tail = ListExtensions::Tail(list);
    tail[0] = 99;
    // Writing 99 into the tail must not reach element 1 of the source, so the tail has to hold its
    // own copies.
    EXPECT_EQ(list, (std::vector<int>{1, 2, 3}));
    // Unlike Head, Front and Back, Tail accepts an empty list and gives an empty one back.
    EXPECT_TRUE(ListExtensions::Tail(std::vector<int>{}).empty());
}

TEST(ListExtensionsTest, AccessOnAnEmptyListThrows) {
    std::vector<int> empty;
    EXPECT_THROW(ListExtensions::Head(empty), std::out_of_range);
    EXPECT_THROW(ListExtensions::Front(empty), std::out_of_range);
    EXPECT_THROW(ListExtensions::Back(empty), std::out_of_range);
    const std::vector<int>& cempty = empty;
    EXPECT_THROW(ListExtensions::Head(cempty), std::out_of_range);
    EXPECT_THROW(ListExtensions::Back(cempty), std::out_of_range);
}

// std::vector<bool> packs its elements and hands out proxy objects instead of bool&, so an
// accessor whose return type is fixed as T& would not compile for it.
TEST(ListExtensionsTest, WorksForVectorOfBool) {
    std::vector<bool> flags{true, false};
    EXPECT_TRUE(ListExtensions::Head(flags));
    EXPECT_FALSE(ListExtensions::Back(flags));
}

// ---- shuffle -----------------------------------------------------------------

TEST(ListExtensionsTest, ShuffleGoldenForSeed42) {
    Random r(42);
    auto list = range(10);
    ListExtensions::Shuffle(list, &r);
    // The order fits a Fisher-Yates pass from the back: seed 42 gives Next(10) = 8 and then
    // Next(9) = 2, and the list ends in 2, 8. Walking from the front would be just as uniform but
    // would break this expectation.
    EXPECT_EQ(list, (std::vector<int>{3, 6, 0, 1, 4, 5, 7, 9, 2, 8}));
}

TEST(ListExtensionsTest, ShuffleReturnsTheSameListAsAPermutation) {
    Random r(1);
    auto list = range(50);
    auto& result = ListExtensions::Shuffle(list, &r);
    // Comparing addresses shows that the shuffle works in place and returns its argument, which
    // lets calls be chained.
    EXPECT_EQ(&result, &list);
    auto sorted = list;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, range(50));
    // A fixed seed makes this check repeatable; with a random seed, the unchanged order would be a
    // possible, if very rare, result.
    EXPECT_NE(list, range(50));
}

TEST(ListExtensionsTest, ShuffleOfTinyListsDoesNotDraw) {
    Random a(9), b(9);
    std::vector<int> empty, one{5};
    ListExtensions::Shuffle(empty, &a);
    ListExtensions::Shuffle(one, &a);
    EXPECT_TRUE(empty.empty());
    EXPECT_EQ(one, std::vector<int>{5});
    // Only a was passed to Shuffle, so equal next words mean that lists of zero or one element
    // left its state untouched. A needless draw here would shift every later result of a shared
    // generator.
    EXPECT_EQ(a.NextUInt64(), b.NextUInt64());
}

TEST(ListExtensionsTest, ShuffleIsUniformOverPermutationsOfThree) {
    Random r(11);
    std::map<std::vector<int>, int> counts;
    constexpr int kDraws = 60000;
    for (int i = 0; i < kDraws; ++i) {
        auto list = range(3);
        ++counts[ListExtensions::Shuffle(list, &r)];
    }
    // All 3! = 6 orders must have turned up before the statistic is taken, because the map holds
    // only orders that were seen. An order that never came would otherwise drop out of the sum
    // instead of raising it. Each is expected 60000 / 6 = 10000 times.
    ASSERT_EQ(counts.size(), 6u);
    std::vector<int> observed;
    for (auto& [perm, n] : counts) observed.push_back(n);
    EXPECT_LT(chiSquare(observed, std::vector<double>(6, 1.0)), 20.5);  // df 5, p = 0.001
}

TEST(ListExtensionsTest, ShuffleWithoutGeneratorStillPermutes) {
    auto list = range(20);
    ListExtensions::Shuffle(list);
    // Without a seed the resulting order cannot be predicted, so sorting first reduces the check
    // to the contents: nothing lost and nothing duplicated.
    std::sort(list.begin(), list.end());
    EXPECT_EQ(list, range(20));
}

// ---- uniform choice -------------------------------------------------------------

TEST(ListExtensionsTest, RandomChooseIsTheElementAtNextCount) {
    Random r(12345);  // Next(10) gives 5, 8, 2, …
    const std::vector<std::string> list{"a", "b", "c", "d", "e", "f", "g", "h", "i", "j"};
    // The draws 5, 8 and 2 are used directly as zero-based indexes, which gives "f", "i" and "c".
    // One draw is spent per choice.
    EXPECT_EQ(ListExtensions::RandomChoose(list, &r), "f");
    EXPECT_EQ(ListExtensions::RandomChoose(list, &r), "i");
    EXPECT_EQ(ListExtensions::RandomChoose(list, &r), "c");
}

TEST(ListExtensionsTest, RandomChooseReturnsAReferenceIntoTheList) {
    Random r(3);
    std::vector<int> list{1, 2, 3};
    int& chosen = ListExtensions::RandomChoose(list, &r);
    // The address must fall inside the list's own storage, from data() up to but not including
    // data() + size(), which a returned copy would not satisfy.
    EXPECT_GE(&chosen, list.data());
    EXPECT_LT(&chosen, list.data() + list.size());
}

TEST(ListExtensionsTest, RandomChooseOnAnEmptyListThrows) {
    std::vector<int> empty;
    Random r(1);
    EXPECT_THROW(ListExtensions::RandomChoose(empty, &r), std::out_of_range);
    // An empty list throws with or without a generator, as there is no element a reference could
    // refer to. The overload that takes a count returns an empty list instead.
    EXPECT_THROW(ListExtensions::RandomChoose(empty), std::out_of_range);
}

TEST(ListExtensionsTest, RandomChooseWithoutGeneratorDoesNotAlwaysPickTheSame) {
    const auto list = range(100);
    std::set<int> seen;
    for (int i = 0; i < 50; ++i) seen.insert(ListExtensions::RandomChoose(list));
    // With 100 equally likely elements, 50 independent picks all agree with a chance of 100 to the
    // power of -49, so more than one value is expected even though no seed is fixed.
    EXPECT_GT(seen.size(), 1u);
}

TEST(ListExtensionsTest, RandomChooseCountEdgeCases) {
    const auto list = range(5);
    Random r(1);
    // Zero and negative counts both mean "nothing" and are not treated as errors.
    EXPECT_TRUE(ListExtensions::RandomChoose(list, 0, &r).empty());
    EXPECT_TRUE(ListExtensions::RandomChoose(list, -3, &r).empty());
    // More than the list holds: all elements in list order.
    EXPECT_EQ(ListExtensions::RandomChoose(list, 6, &r), list);
    EXPECT_EQ(ListExtensions::RandomChoose(list, 100, &r), list);
    EXPECT_TRUE(ListExtensions::RandomChoose(std::vector<int>{}, 1, &r).empty());
    EXPECT_TRUE(ListExtensions::RandomChoose(std::vector<int>{}, 0, &r).empty());
}

TEST(ListExtensionsTest, RandomChooseCountBeyondTheListDoesNotDraw) {
    Random a(8), b(8);
    (void)ListExtensions::RandomChoose(range(3), 4, &a);
    (void)ListExtensions::RandomChoose(range(3), 0, &a);
    // Neither call needs a random decision: a count of 4 exceeds the 3 elements and a count of 0
    // asks for none. The generator must therefore still be in step with its untouched twin.
    EXPECT_EQ(a.NextUInt64(), b.NextUInt64());
}

TEST(ListExtensionsTest, RandomChooseCountGoldenPickOrder) {
    // Seed 42: Next(10) = 8, then Next(9) on the rest = 2, then Next(8) = 3.
    Random r(42);
    // The result keeps the order of picking, so 8 stands before 2 and 3 and is not sorted back
    // into list order.
    EXPECT_EQ(ListExtensions::RandomChoose(range(10), 3, &r), (std::vector<int>{8, 2, 3}));
}

TEST(ListExtensionsTest, RandomChooseCountGivesDistinctElements) {
    Random r(5);
    const auto list = range(30);
    // 29 and 30 sit on either side of the full size. A count equal to the size still goes through
    // picking, while only a larger count returns the list as it stands.
    for (int count : {1, 2, 10, 29, 30}) {
        auto picked = ListExtensions::RandomChoose(list, count, &r);
        ASSERT_EQ(picked.size(), static_cast<std::size_t>(count));
        std::set<int> unique(picked.begin(), picked.end());
        EXPECT_EQ(unique.size(), picked.size());
    }
    // The whole list by count = size is a permutation in pick order.
    auto all = ListExtensions::RandomChoose(list, 30, &r);
    std::sort(all.begin(), all.end());
    EXPECT_EQ(all, list);
}

TEST(ListExtensionsTest, RandomChooseCountLeavesTheListUnchanged) {
    const auto list = range(10);
    auto copy = list;
    Random r(2);
    (void)ListExtensions::RandomChoose(copy, 4, &r);
    EXPECT_EQ(copy, list);
}

// ---- weighted choice ---------------------------------------------------------------

TEST(ListExtensionsTest, RandomChooseRatioGoldenForSeed2024) {
    const auto list = rows({1, 2, 3, 4});
    Random r(2024);
    std::vector<int> got;
    for (int i = 0; i < 12; ++i) got.push_back(ListExtensions::RandomChooseRatio(list, &r)->id);
    // Ids 0 to 3 weigh 1 to 4 out of a total of 10. The sequence depends on both the generator and
    // the way a draw is mapped to a row, so a change to either shows up here.
    EXPECT_EQ(got, (std::vector<int>{0, 3, 0, 1, 3, 1, 2, 1, 2, 0, 3, 3}));
}

TEST(ListExtensionsTest, RandomChooseRatioAllZeroOrEmptyIsNoElement) {
    Random r(1);
    for (int i = 0; i < 100; ++i) {
        // The list is a temporary that dies with the statement, so the returned pointer may only
        // be compared with null and not kept.
        EXPECT_EQ(ListExtensions::RandomChooseRatio(rows({0, 0, 0}), &r), nullptr);
        EXPECT_EQ(ListExtensions::RandomChooseRatioIndex(rows({0}), &r), -1);
    }
    EXPECT_EQ(ListExtensions::RandomChooseRatio(std::vector<Row>{}, &r), nullptr);
    EXPECT_EQ(ListExtensions::RandomChooseRatioIndex(std::vector<Row>{}, &r), -1);
}

TEST(ListExtensionsTest, RandomChooseRatioNeverPicksAZeroWeightWhileAnotherIsPositive) {
    struct Case {
        std::vector<Row> list;
        // Ids of the rows with positive weight; a zero-weight row at the start, in the middle or
        // at the end of the list must not be chosen.
        std::set<int> allowed;
    };
    const Case cases[] = {
        {rows({0, 1}), {1}},         {rows({1, 0}), {0}}, {rows({0, 1, 0, 2, 0}), {1, 3}},
        {rows({0, 0, 0.001f}), {2}}, {rows({5}), {0}},
    };
    Random r(17);
    for (const Case& c : cases) {
        for (int i = 0; i < 2000; ++i) {
            const Row* chosen = ListExtensions::RandomChooseRatio(c.list, &r);
            ASSERT_NE(chosen, nullptr);
            ASSERT_TRUE(c.allowed.count(chosen->id)) << chosen->id;
        }
    }
}

TEST(ListExtensionsTest, RandomChooseRatioFollowsTheWeights) {
    struct Case {
        std::vector<float> weights;
    };
    const Case cases[] = {{{1, 2, 3, 4}}, {{3, 1}}, {{0.25f, 0.25f, 0.5f}}, {{10, 1, 1}}};
    Random r(2025);
    for (const Case& c : cases) {
        std::vector<Row> list;
        for (std::size_t i = 0; i < c.weights.size(); ++i) list.emplace_back(static_cast<int>(i), c.weights[i]);
        std::vector<int> counts(c.weights.size(), 0);
        for (int i = 0; i < 40000; ++i)
            ++counts[static_cast<std::size_t>(ListExtensions::RandomChooseRatio(list, &r)->id)];
        std::vector<double> w(c.weights.begin(), c.weights.end());
        // p = 0.001 bounds for 1…3 degrees of freedom.
        const double bound[] = {0.0, 10.83, 13.82, 16.27};
        EXPECT_LT(chiSquare(counts, w), bound[c.weights.size() - 1]);
    }
}

TEST(ListExtensionsTest, RandomChooseRatioPointsIntoTheList) {
    auto list = rows({1, 1, 1});
    Random r(3);
    Row* chosen = ListExtensions::RandomChooseRatio(list, &r);
    ASSERT_NE(chosen, nullptr);
    // Works because rows() makes the id equal to the index, so the id leads back to the element
    // whose address is expected.
    EXPECT_EQ(chosen, &list[static_cast<std::size_t>(chosen->id)]);
    const auto& clist = list;
    const Row* cchosen = ListExtensions::RandomChooseRatio(clist, &r);
    EXPECT_EQ(cchosen, &list[static_cast<std::size_t>(cchosen->id)]);
}

TEST(ListExtensionsTest, RandomChooseRatioOverPointersToRows) {
    auto storage = rows({0, 2, 0, 1});
    std::vector<Row*> pointers;
    // These addresses stay valid only while storage does not grow or reallocate, so it must not be
    // changed after this point.
    for (Row& row : storage) pointers.push_back(&row);
    std::vector<const Row*> constPointers(pointers.begin(), pointers.end());

    // Each list form has its own generator with the same seed. Sharing one would give each call a
    // different draw, and the results could not be compared.
    Random a(2024), b(2024), c(2024);
    for (int i = 0; i < 200; ++i) {
        Row* p = ListExtensions::RandomChooseRatio(pointers, &a);
        const Row* q = ListExtensions::RandomChooseRatio(constPointers, &b);
        const Row* v = ListExtensions::RandomChooseRatio(storage, &c);
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p, q);
        EXPECT_EQ(p, v);  // the same draws whether rows are held by value or by pointer
        EXPECT_TRUE(p->id == 1 || p->id == 3);
    }
}

TEST(ListExtensionsTest, RandomChooseRatioOverSharedPointers) {
    std::vector<std::shared_ptr<Row>> list{std::make_shared<Row>(0, 0.0f), std::make_shared<Row>(1, 1.0f)};
    Random r(4);
    // For a list of smart pointers the chosen element comes back as a shared_ptr, and "no element"
    // is an empty one.
    std::shared_ptr<Row> chosen = ListExtensions::RandomChooseRatio(list, &r);
    ASSERT_TRUE(chosen);
    EXPECT_EQ(chosen->id, 1);
    std::vector<std::shared_ptr<Row>> zeros{std::make_shared<Row>(0, 0.0f)};
    EXPECT_EQ(ListExtensions::RandomChooseRatio(zeros, &r), nullptr);
}

TEST(ListExtensionsTest, NullPointersWeighNothing) {
    Row only(7, 1.0f);
    // Null entries on both sides of the only row check that they are skipped and neither chosen
    // nor dereferenced. If every entry is null, the result is the same as for all-zero weights.
    std::vector<Row*> list{nullptr, &only, nullptr};
    Random r(5);
    for (int i = 0; i < 100; ++i) EXPECT_EQ(ListExtensions::RandomChooseRatio(list, &r), &only);
    std::vector<Row*> nulls{nullptr, nullptr};
    EXPECT_EQ(ListExtensions::RandomChooseRatio(nulls, &r), nullptr);
}

TEST(ListExtensionsTest, RandomChooseRatioIsDeterministicForASeed) {
    const auto list = rows({0.5f, 1.5f, 2.0f, 0.0f, 3.0f});
    Random a(99), b(99);
    for (int i = 0; i < 500; ++i)
        EXPECT_EQ(ListExtensions::RandomChooseRatioIndex(list, &a), ListExtensions::RandomChooseRatioIndex(list, &b));
}

TEST(ListExtensionsTest, RandomChooseRatioWithoutGenerator) {
    const auto list = rows({1, 1, 1, 1});
    std::set<int> seen;
    for (int i = 0; i < 60; ++i) seen.insert(ListExtensions::RandomChooseRatio(list)->id);
    // Four equal weights make 60 identical picks practically impossible (4 to the power of -59),
    // so this holds without a fixed seed.
    EXPECT_GT(seen.size(), 1u);
    EXPECT_EQ(ListExtensions::RandomChooseRatio(rows({0, 0})), nullptr);
}

TEST(ListExtensionsTest, RandomChooseRatioCountGolden) {
    Random r(2024);
    // Seed and weights match the single-choice sequence above, and the first pick is 0 there too.
    // The second pick is made among the remaining weights 2, 3 and 4.
    EXPECT_EQ(ids(ListExtensions::RandomChooseRatio(rows({1, 2, 3, 4}), 2, &r)), (std::vector<int>{0, 3}));
}

TEST(ListExtensionsTest, RandomChooseRatioCountEdgeCases) {
    Random r(6);
    // Fewer elements than count: the list itself, zero weights included, in order.
    EXPECT_EQ(ids(ListExtensions::RandomChooseRatio(rows({0, 1, 0}), 4, &r)), (std::vector<int>{0, 1, 2}));
    EXPECT_TRUE(ListExtensions::RandomChooseRatio(rows({1, 1}), 0, &r).empty());
    EXPECT_TRUE(ListExtensions::RandomChooseRatio(rows({1, 1}), -1, &r).empty());
    EXPECT_TRUE(ListExtensions::RandomChooseRatio(std::vector<Row>{}, 0, &r).empty());
    // Once only zero weights remain nothing more can be chosen: the result stops short.
    for (int i = 0; i < 200; ++i) {
        auto picked = ids(ListExtensions::RandomChooseRatio(rows({1, 0, 2, 0}), 3, &r));
        std::sort(picked.begin(), picked.end());
        EXPECT_EQ(picked, (std::vector<int>{0, 2}));
    }
    // Two of three rows is not more than the list holds, so real picking takes place and finds no
    // positive weight. Compare the count of 4 above, where the shortcut returns zero-weight rows
    // as well.
    EXPECT_TRUE(ListExtensions::RandomChooseRatio(rows({0, 0, 0}), 2, &r).empty());
}

TEST(ListExtensionsTest, RandomChooseRatioCountGivesDistinctElementsInPickOrder) {
    Random r(7);
    const auto list = rows({1, 2, 3, 4, 5, 6});
    for (int i = 0; i < 200; ++i) {
        auto picked = ids(ListExtensions::RandomChooseRatio(list, 4, &r));
        ASSERT_EQ(picked.size(), 4u);
        // A set drops duplicates, so a size of 4 proves that no row was picked twice within one
        // call.
        EXPECT_EQ(std::set<int>(picked.begin(), picked.end()).size(), 4u);
    }
    auto all = ids(ListExtensions::RandomChooseRatio(list, 6, &r));
    std::sort(all.begin(), all.end());
    EXPECT_EQ(all, (std::vector<int>{0, 1, 2, 3, 4, 5}));
}

TEST(ListExtensionsTest, RandomChooseRatioCountFirstPickFollowsTheWeights) {
    // The first pick of each call is a plain weighted choice; the heavy row
    // should lead about 3 times in 4.
    Random r(8);
    const auto list = rows({3, 1});
    std::vector<int> counts(2, 0);
    for (int i = 0; i < 20000; ++i)
        ++counts[static_cast<std::size_t>(ListExtensions::RandomChooseRatio(list, 2, &r)[0].id)];
    // Of 20000 calls, 15000 are expected to lead with row 0 and 5000 with row 1; 10.83 is the p =
    // 0.001 bound for one degree of freedom.
    EXPECT_LT(chiSquare(counts, {3.0, 1.0}), 10.83);
}

TEST(ListExtensionsTest, RandomChooseRatioCountOverPointers) {
    auto storage = rows({1, 0, 1});
    std::vector<Row*> pointers{&storage[0], &storage[1], &storage[2]};
    Random r(9);
    auto picked = ListExtensions::RandomChooseRatio(pointers, 2, &r);
    ASSERT_EQ(picked.size(), 2u);
    // Pick order between two equal weights depends on the draws, so the pointers are compared as a
    // set. The zero-weight row in the middle must be absent.
    std::set<Row*> got(picked.begin(), picked.end());
    EXPECT_EQ(got, (std::set<Row*>{&storage[0], &storage[2]}));
}

}  // namespace
