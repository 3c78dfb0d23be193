/*
 * Checks the two shared easing curves and the search for a curve's highest and lowest key. The
 * easing curves are sampled along 0 to 1 for their ends, their shape and their symmetry; the
 * extrema run as a table of key values, including a curve without keys.
 */
#include "game/timing/AnimationCurveExtensions.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

namespace {

TEST(AnimationCurveExtensions, SmoothCurvesEaseBetweenTheirEnds) {
    const eng::AnimationCurve& up = AnimationCurveExtensions::Smooth01();
    const eng::AnimationCurve& down = AnimationCurveExtensions::Smooth10();
    EXPECT_EQ(&up, &AnimationCurveExtensions::Smooth01()) << "shared";
    EXPECT_EQ(&down, &AnimationCurveExtensions::Smooth10()) << "shared";
    EXPECT_FLOAT_EQ(up.evaluate(0), 0);
    EXPECT_FLOAT_EQ(up.evaluate(1), 1);
    EXPECT_FLOAT_EQ(up.evaluate(0.5f), 0.5f);
    EXPECT_FLOAT_EQ(down.evaluate(0), 1);
    EXPECT_FLOAT_EQ(down.evaluate(1), 0);
    // Slow at both ends, rising all the way, and the two mirror each other.
    EXPECT_LT(up.evaluate(0.1f), 0.1f);
    EXPECT_GT(up.evaluate(0.9f), 0.9f);
    float last = 0;
    for (int i = 1; i <= 20; ++i) {
        float t = i / 20.0f;
        // Each sample must exceed the one before, so a flat stretch fails as well as a dip.
        EXPECT_GT(up.evaluate(t), last) << t;
        last = up.evaluate(t);
        EXPECT_NEAR(up.evaluate(t) + down.evaluate(t), 1.0f, 1e-6f) << t;
    }
    // At 0.25 this is 3 * 0.0625 - 2 * 0.015625 = 0.1875 - 0.03125 = 0.15625.
    EXPECT_NEAR(up.evaluate(0.25f), 0.15625f, 1e-6f);  // 3t² − 2t³
}

struct ExtremaCase {
    const char* name;
    std::vector<float> values;
    float max;
    float min;
};

class CurveExtremaTest : public ::testing::TestWithParam<ExtremaCase> {};

TEST_P(CurveExtremaTest, GetMaxAndGetMin) {
    std::vector<eng::CurveKey> keys;
    float t = 0;
    // Keys are placed at times 0, 1, 2 and so on; only their values matter for the extrema.
    for (float v : GetParam().values) keys.emplace_back(t++, v);
    eng::AnimationCurve curve(keys);
    EXPECT_EQ(AnimationCurveExtensions::GetMax(curve), GetParam().max);
    EXPECT_EQ(AnimationCurveExtensions::GetMin(curve), GetParam().min);
}

// The maximum never falls below 0, so -1 and -4 give 0. The minimum has no such floor, and without
// keys it is the largest float.
INSTANTIATE_TEST_SUITE_P(AnimationCurveExtensions, CurveExtremaTest,
                         ::testing::Values(ExtremaCase{"NoKeys", {}, 0, std::numeric_limits<float>::max()},
                                           ExtremaCase{"Mixed", {1, -2, 3, 0.5f}, 3, -2},
                                           ExtremaCase{"AllNegativeMaxIsZero", {-1, -4}, 0, -4},
                                           ExtremaCase{"OneKey", {2.5f}, 2.5f, 2.5f}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
