/*
 * Checks the easing curves against numbers computed independently of the engine. A table pins
 * ease01, which takes time as a fraction from 0 to 1, at chosen points, and a sweep over the kinds
 * checks both ends of each curve. The elastic curve is also compared with a formula written out
 * here, through evaluateEase, which takes elapsed time and a duration. The last test covers
 * overshoot beyond the 0 to 1 range and the conversion between kinds and their names.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/tween/Ease.h"

using eng::Ease;

namespace {

struct EaseCase {
    Ease ease;
    float t;
    float expected;
};

// Values from the formulas written out by hand (t = elapsed / duration).
const EaseCase kCases[] = {
    {Ease::Linear, 0.25f, 0.25f},
    {Ease::InSine, 0.5f, 1 - std::cos(0.25f * 3.14159265f)},
    {Ease::OutSine, 0.5f, std::sin(0.25f * 3.14159265f)},
    {Ease::InOutSine, 0.25f, -0.5f * (std::cos(0.25f * 3.14159265f) - 1)},
    {Ease::InQuad, 0.5f, 0.25f},
    {Ease::OutQuad, 0.5f, 0.75f},  // -t(t-2)
    {Ease::OutQuad, 0.25f, 0.4375f},
    {Ease::InOutQuad, 0.25f, 0.125f},  // 2t^2
    {Ease::InOutQuad, 0.75f, 0.875f},  // -1/2((2t-1)(2t-3)-1)
    {Ease::InCubic, 0.5f, 0.125f},
    {Ease::OutCubic, 0.5f, 0.875f},
    {Ease::InOutCubic, 0.25f, 0.0625f},
    {Ease::InOutCubic, 0.75f, 0.9375f},
    {Ease::InQuart, 0.5f, 0.0625f},
    {Ease::OutQuart, 0.5f, 0.9375f},
    {Ease::InOutQuart, 0.75f, 0.96875f},
    {Ease::InQuint, 0.5f, 0.03125f},
    {Ease::OutQuint, 0.5f, 0.96875f},
    {Ease::InOutQuint, 0.25f, 0.015625f},
    {Ease::InExpo, 0.0f, 0.0f},
    {Ease::InExpo, 0.5f, 0.03125f},  // 2^(10(t-1))
    {Ease::OutExpo, 0.5f, 0.96875f},
    {Ease::OutExpo, 1.0f, 1.0f},
    {Ease::InOutExpo, 0.25f, 0.015625f},
    {Ease::InCirc, 0.5f, 1 - std::sqrt(0.75f)},
    {Ease::OutCirc, 0.5f, std::sqrt(0.75f)},
    {Ease::InBack, 0.5f, 0.25f * (2.70158f * 0.5f - 1.70158f)},
    // OutBack: u^2((s+1)u+s)+1, u = t-1, s = 1.70158
    {Ease::OutBack, 0.5f, 0.25f * (2.70158f * -0.5f + 1.70158f) + 1},
    {Ease::OutBack, 0.8f, 0.04f * (2.70158f * -0.2f + 1.70158f) + 1},
    {Ease::OutBounce, 0.25f, 7.5625f * 0.0625f},
    {Ease::OutBounce, 0.5f, 7.5625f * (0.5f - 1.5f / 2.75f) * (0.5f - 1.5f / 2.75f) + 0.75f},
    {Ease::InBounce, 0.75f, 1 - 7.5625f * 0.0625f},
    {Ease::InOutBounce, 0.5f, 0.5f},
    {Ease::OutElastic, 0.0f, 0.0f},
    {Ease::OutElastic, 1.0f, 1.0f},
    {Ease::InElastic, 1.0f, 1.0f},
    // The in-out kinds between their ends, on both halves, and the bounces'
    // later arcs: values worked out by hand from the written formulas.
    {Ease::InOutSine, 0.75f, 0.8535534f},
    {Ease::InOutQuart, 0.25f, 0.0312500f},
    {Ease::InOutQuint, 0.75f, 0.9843750f},
    {Ease::InOutExpo, 0.75f, 0.9843750f},
    {Ease::InOutCirc, 0.25f, 0.0669873f},
    {Ease::InOutCirc, 0.75f, 0.9330127f},
    {Ease::InOutBack, 0.25f, -0.0996818f},
    {Ease::InOutBack, 0.75f, 1.0996818f},
    {Ease::InOutBounce, 0.25f, 0.1171875f},
    {Ease::InOutBounce, 0.9f, 0.9700000f},
    {Ease::InBounce, 0.4f, 0.2275000f},
    {Ease::OutBounce, 0.8f, 0.9400000f},
    {Ease::OutBounce, 0.95f, 0.9845312f},
    {Ease::InElastic, 0.6f, 0.0432675f},
    {Ease::InOutElastic, 0.3f, -0.0037156f},
    {Ease::InOutElastic, 0.65f, 0.9567325f},
};

// OutElastic with the default amplitude 1.70158 and period 0.3 of the duration.
float outElastic(float t, float dur) {
    // The period grows with the duration, so the curve makes the same number of swings however
    // long it lasts.
    const float a = 1.70158f, p = 0.3f * dur;
    // This shift makes the sine equal -1/a at t = 0, so the curve starts at a * (-1/a) + 1 = 0.
    // asin is defined only up to 1, so the formula needs an amplitude of at least 1.
    const float phi = p / (2 * 3.14159265f) * std::asin(1 / a);
    // t is the fraction of the duration: the decay uses it directly, while the sine needs elapsed
    // time, t * dur, to match p and phi.
    return a * std::pow(2.0f, -10 * t) * std::sin((t * dur - phi) * 2 * 3.14159265f / p) + 1;
}

}  // namespace

TEST(EaseTest, TableOfValues) {
    for (const auto& c : kCases) {
        // All rows share one assertion, so the trace is what tells which kind and time failed.
        SCOPED_TRACE(std::string(eng::easeName(c.ease)) + " t=" + std::to_string(c.t));
        EXPECT_NEAR(eng::ease01(c.ease, c.t), c.expected, 2e-6f);
    }
}

TEST(EaseTest, EveryEaseStartsAtZeroAndEndsAtOne) {
    // The sweep relies on the kinds being numbered without gaps from 0 to InOutBounce. A kind
    // numbered after InOutBounce would not be covered, here or in the name test below.
    for (int e = 0; e <= static_cast<int>(Ease::InOutBounce); ++e) {
        Ease ease = static_cast<Ease>(e);
        SCOPED_TRACE(eng::easeName(ease));
        // The start is held less tightly than the end: the written formula 2^(10(t-1)) still gives
        // 1/1024, about 0.00098, at t = 0, just inside 1e-3. The table holds InExpo to zero there
        // far more closely.
        EXPECT_NEAR(eng::ease01(ease, 0.0f), 0.0f, 1e-3f);
        EXPECT_NEAR(eng::ease01(ease, 1.0f), 1.0f, 1e-6f);
    }
}

TEST(EaseTest, OutElasticUsesAmplitudeAboveOneAndPeriodOfDuration) {
    for (float dur : {1.0f, 0.5f, 2.0f}) {
        for (float t : {0.1f, 0.25f, 0.6f}) {
            SCOPED_TRACE(std::to_string(dur) + " " + std::to_string(t));
            // The engine gets elapsed time and the reference gets the fraction, so for t = 0.25
            // and a duration of 2 the engine is asked about 0.5.
            EXPECT_NEAR(eng::evaluateEase(Ease::OutElastic, t * dur, dur), outElastic(t, dur), 1e-5f);
        }
    }
    // An amplitude below 1 is raised to 1 with a quarter-period shift (Penner's own form).
    float t = 0.25f, p = 0.3f;
    // With amplitude 1 the shift is a quarter period, where the sine is -1 at t = 0, so the curve
    // still starts at 0. At t = 0.25 the factor is 2^-2.5, about 0.177, and the sine is -0.5,
    // which gives about 0.912.
    float penner = std::pow(2.0f, -10 * t) * std::sin((t - p / 4) * 2 * 3.14159265f / p) + 1;
    // The last argument is the amplitude, 0.5; the period is left at its default.
    EXPECT_NEAR(eng::evaluateEase(Ease::OutElastic, t, 1, 0.5f), penner, 1e-5f);
}

TEST(EaseTest, BackOvershootsAndNamesRoundTrip) {
    // With the default overshoot OutBack reaches about 1.080 at 0.7, and InBack mirrors it with
    // about -0.080 at 0.3. An overshoot of 3 lifts the first to about 1.162.
    EXPECT_GT(eng::ease01(Ease::OutBack, 0.7f), 1.0f);
    EXPECT_LT(eng::ease01(Ease::InBack, 0.3f), 0.0f);
    // A bigger overshoot goes further.
    EXPECT_GT(eng::ease01(Ease::OutBack, 0.7f, 3.0f), eng::ease01(Ease::OutBack, 0.7f));
    for (int e = 0; e <= static_cast<int>(Ease::InOutBounce); ++e) {
        Ease out = Ease::Linear;
        ASSERT_TRUE(eng::easeFromName(eng::easeName(static_cast<Ease>(e)), out));
        EXPECT_EQ(static_cast<int>(out), e);
    }
    // An unknown name must report failure and leave the caller's value as it was, so a caller can
    // set a default beforehand.
    Ease keep = Ease::InQuad;
    EXPECT_FALSE(eng::easeFromName("Wobbly", keep));
    EXPECT_EQ(keep, Ease::InQuad);
}
