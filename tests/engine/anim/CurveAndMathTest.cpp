/*
 * Checks keyframe curves and small math helpers against numbers worked out by hand. The curve
 * tests cover sampling between keys, before the first and after the last, and key order after
 * insertion. The math tests step smoothDamp, which keeps its velocity in a variable the caller
 * passes back in on the next step, and then compare the simpler helpers through a table.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/anim/AnimationCurve.h"
#include "engine/anim/MathEx.h"

using eng::AnimationCurve;
using eng::CurveKey;
namespace mx = eng::mathex;

TEST(AnimationCurveTest, HermiteBetweenKeysAndHeldEnds) {
    AnimationCurve lin = AnimationCurve::linear(0, 0, 2, 4);
    AnimationCurve flat = AnimationCurve::easeInOut(0, 0, 1, 1);
    // The stepped key holds its value 1 right up to the next key, so 0.99 still gives 1 and time 1
    // jumps to 5.
    AnimationCurve stepped({CurveKey{0, 1, 0, AnimationCurve::kStepped}, CurveKey{1, 5}});
    struct Case {
        const AnimationCurve* curve;
        float t, expected;
    };
    const Case cases[] = {
        {&lin, -1, 0},        {&lin, 0.5f, 1},     {&lin, 1.5f, 3},
        {&lin, 3, 4},         {&flat, 0.5f, 0.5f}, {&flat, 0.25f, 0.15625f},  // 3t^2 - 2t^3
        {&stepped, 0.99f, 1}, {&stepped, 1, 5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.t);
        EXPECT_FLOAT_EQ(c.curve->evaluate(c.t), c.expected);
    }
    EXPECT_EQ(AnimationCurve().evaluate(3), 0.0f);
    EXPECT_EQ(AnimationCurve::constant(0, 1, 7).evaluate(0.3f), 7.0f);
}

TEST(AnimationCurveTest, KeysStaySortedAndExtremaComeFromKeys) {
    AnimationCurve c({CurveKey{1, -2}, CurveKey{0, 3}});
    EXPECT_EQ(c.keys().front().time, 0);
    EXPECT_EQ(c.addKey(0.5f, 9), 1u);
    EXPECT_EQ(c.length(), 3u);
    EXPECT_EQ(c.maxKeyValue(), 9);
    EXPECT_EQ(c.minKeyValue(), -2);
    EXPECT_EQ(c.startTime(), 0);
    EXPECT_EQ(c.endTime(), 1);
    EXPECT_EQ(AnimationCurve().maxKeyValue(), 0);
}

TEST(MathExTest, SmoothDampApproachesWithoutOvershoot) {
    float v = 0, x = 0;
    // 200 steps of 1/60 s are about 3.3 s, over twenty smoothing times, so x has settled.
    for (int i = 0; i < 200; ++i) x = mx::smoothDamp(x, 10, v, 0.15f, mx::kInfinity, 1.0f / 60);
    EXPECT_NEAR(x, 10, 1e-3);
    // One step by hand from the formula.
    float vel = 0;
    float st = 0.3f, dt = 0.1f, omega = 2 / st, k = omega * dt;
    float exp = 1 / (1 + k + 0.48f * k * k + 0.235f * k * k * k);
    float change = 0 - 5, temp = (0 + omega * change) * dt;
    float expected = 5 + (change + temp) * exp;
    EXPECT_FLOAT_EQ(mx::smoothDamp(0, 5, vel, st, mx::kInfinity, dt), expected);
    EXPECT_FLOAT_EQ(vel, (0 - omega * temp) * exp);
    // Moving fast enough to pass the target lands on it and stops.
    vel = 100;
    // By the formula above this step would reach about 5.3, well past 1, so the result is clamped
    // to the target and the velocity cleared.
    EXPECT_EQ(mx::smoothDamp(0, 1, vel, 0.3f, mx::kInfinity, 0.1f), 1.0f);
    EXPECT_EQ(vel, 0.0f);
    // The speed limit caps the change.
    vel = 0;
    // Speed 1 times smoothing time 1 limits the distance to 1, giving about 0.017; uncapped, the
    // step would be about 1.7.
    float limited = mx::smoothDamp(0, 100, vel, 1, 1, 0.1f);
    EXPECT_LT(limited, 0.2f);
}

TEST(MathExTest, RepeatPingPongLerpAndSign) {
    struct Case {
        float got, expected;
    };
    const Case cases[] = {
        {mx::repeat(5.5f, 2), 1.5f},
        {mx::repeat(-0.5f, 2), 1.5f},
        {mx::pingPong(3, 2), 1},
        {mx::pingPong(1.5f, 2), 1.5f},
        {mx::pingPong(4.5f, 2), 0.5f},
        {mx::lerp(0, 10, 1.5f), 10},
        {mx::lerpUnclamped(0, 10, 1.5f), 15},
        {mx::inverseLerp(2, 4, 3), 0.5f},
        {mx::inverseLerp(2, 2, 3), 0},
        {mx::sign(0), 1},
        {mx::sign(-2), -1},
        {mx::deltaAngle(350, 10), 20},
        {mx::deltaAngle(10, 350), -20},
        {mx::moveTowards(0, 1, 0.25f), 0.25f},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(i);
        EXPECT_FLOAT_EQ(cases[i].got, cases[i].expected);
    }
}
