/*
 * Checks tweens of position, scale and rotation on scene objects, shakes, and killing the tweens
 * of one object. The tests set a start pose, step frames of 0.125 s and compare poses on the way
 * or at the end. The shake tests also read the offsets kept by the tweener behind the handle,
 * which depend on the seed.
 */
#include <cmath>

#include "engine/tween/ShakeTweener.h"
#include "engine/tween/TransformTweens.h"
#include "tests/engine/tween/TweenFixture.h"

using eng::Ease;
using eng::Vec3;

TEST_F(TweenTest, MovesAndScalesInWorldAndLocalSpace) {
    auto& parent = world->createObject("parent");
    parent.setPosition({10, 0, 0});
    auto& child = parent.createChild("child");
    // Tweens run in the order they were made: the parent scales, then the child moves.
    eng::scaleTo(parent, 2.0f, 0.5f).setEase(Ease::Linear);
    eng::moveTo(child, {20, 4, 0}, 0.5f).setEase(Ease::Linear);
    driver->step(4);
    EXPECT_FLOAT_EQ(parent.localScale().x, 2);
    EXPECT_FLOAT_EQ(parent.localScale().z, 2);
    // With the parent at x 10 and scale 2, the child ends at local (5, 2): 10 + 2 * 5 = 20 and 2 *
    // 2 = 4. Moving the child first would aim with the parent's scale of the frame before.
    EXPECT_NEAR(child.position().x, 20, 1e-4);
    EXPECT_NEAR(child.position().y, 4, 1e-4);

    auto& o = world->createObject("o");
    eng::localMoveYTo(o, 3, 0.25f).setEase(Ease::Linear);
    eng::localMoveXTo(o, -2, 0.25f).setEase(Ease::Linear);
    driver->step(2);
    EXPECT_EQ(o.localPosition(), (Vec3{-2, 3, 0}));
}

TEST_F(TweenTest, RotationsTakeTheShortWayUnlessAskedOtherwise) {
    struct Case {
        float from, to;
        eng::RotateMode mode;
        float half;  // angle half way
    };
    // Fast turns through the smaller angle without wrapping the value: 350 to 10 is +20, so half
    // way is 360, and 10 to 350 is -20, so half way is 0. FastBeyond360 keeps both full turns of
    // 720.
    const Case cases[] = {
        {350, 10, eng::RotateMode::Fast, 360},
        {10, 350, eng::RotateMode::Fast, 0},
        {0, 90, eng::RotateMode::Fast, 45},
        {0, 720, eng::RotateMode::FastBeyond360, 360},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.from) + " -> " + std::to_string(c.to));
        auto& o = world->createObject("r");
        o.setLocalRotation(c.from);
        eng::localRotateTo(o, c.to, 0.5f, c.mode).setEase(Ease::Linear);
        driver->step(2);
        EXPECT_FLOAT_EQ(o.localRotation(), c.half);
        driver->step(2);
        float d = std::fmod(o.localRotation() - c.to, 360.0f);
        EXPECT_NEAR(d, 0, 1e-3);
    }
}

TEST_F(TweenTest, ShakeStaysWithinStrengthFadesAndEndsAtTheStartAngle) {
    tweens->setSeed(42);
    auto& o = world->createObject("shaken");
    o.setLocalRotation(30);
    eng::Tween t = eng::shakeRotation(o, 1.0f, 20, 10, 90, true);
    auto* shake = static_cast<eng::ShakeTweener*>(t.core());
    // One second at 10 a second gives 10 segments; the last offset is 0 so that the shake ends
    // where it began.
    ASSERT_EQ(shake->offsets().size(), 10u);
    EXPECT_EQ(shake->offsets().back(), 0.0f);
    // Fading: segment i lasts (i + 1) / N of the whole, scaled to the duration.
    EXPECT_NEAR(shake->segmentEnds()[0], 1.0 / 55, 1e-9);
    EXPECT_DOUBLE_EQ(shake->segmentEnds().back(), 1.0);
    float maxDev = 0;
    for (int f = 0; f < 8; ++f) {
        driver->step();
        maxDev = std::max(maxDev, std::fabs(o.localRotation() - 30));
    }
    EXPECT_GT(maxDev, 0.0f);
    EXPECT_LE(maxDev, 20.0f);
    // The limit falls with the segment: 18 for segment 1, 2 for segment 9, plus a little room for
    // rounding.
    for (size_t i = 1; i < shake->offsets().size(); ++i) {
        EXPECT_LE(std::fabs(shake->offsets()[i]), 20.0f * (10 - i) / 10 + 1e-4f);
    }
    EXPECT_FALSE(t.isActive());
    EXPECT_EQ(o.localRotation(), 30.0f);
}

TEST_F(TweenTest, ShakesRepeatFromTheSameSeed) {
    auto offsetsFor = [&](uint64_t seed) {
        tweens->setSeed(seed);
        auto& o = world->createObject("s");
        eng::Tween t = eng::shakeRotation(o, 0.5f, 45, 20, 90, false);
        // auto makes a copy, so the offsets stay usable after the tween is killed.
        auto v = static_cast<eng::ShakeTweener*>(t.core())->offsets();
        t.kill();
        return v;
    };
    auto a = offsetsFor(7), b = offsetsFor(7), c = offsetsFor(8);
    EXPECT_EQ(a, b);
    EXPECT_NE(a, c);
    EXPECT_EQ(a.size(), 10u);
}

TEST_F(TweenTest, KillTweensOfAnObject) {
    auto& o = world->createObject("o");
    auto& other = world->createObject("other");
    eng::localMoveTo(o, {1, 0, 0}, 1);
    eng::scaleTo(o, 2.0f, 1);
    eng::Tween keep = eng::localMoveTo(other, {1, 0, 0}, 1);
    driver->step(4);
    EXPECT_TRUE(tweens->isTweening(&o));
    // true completes both tweens before they go, which is why x and scale reach their ends after
    // 0.5 s of 1 s.
    EXPECT_EQ(eng::killTweensOf(o, true), 2);
    EXPECT_FALSE(tweens->isTweening(&o));
    EXPECT_EQ(o.localPosition().x, 1.0f);
    EXPECT_EQ(o.localScale().x, 2.0f);
    EXPECT_TRUE(keep.isPlaying());
}
