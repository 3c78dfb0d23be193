/*
 * Checks the timing of single tweens: easing, delay, loops, pausing, time scales, completion and
 * the callbacks that go with them. The tests tween a float, step the driver by whole frames and
 * compare the value with one worked out by hand. Several step on after the end to show that a
 * finished or killed tween changes nothing more.
 */
#include <stdexcept>

#include "engine/core/Component.h"
#include "engine/tween/Tween.h"
#include "tests/engine/tween/TweenFixture.h"

using eng::Ease;
using eng::LoopType;
using eng::Tween;

namespace {

struct Box {
    float v = 0;
};

// The box is held by reference and has to outlive the steps that drive the tween. The handle may
// be dropped, since the tween runs without it.
Tween tweenOf(Box& b, float end, float dur) {
    return Tween::to([&b] { return b.v; }, [&b](float x) { b.v = x; }, end, dur);
}

}  // namespace

TEST_F(TweenTest, DefaultEaseIsOutQuad) {
    Box b;
    tweenOf(b, 10, 1);
    driver->step(4);             // 0.5 s
    EXPECT_FLOAT_EQ(b.v, 7.5f);  // 10 * -t(t-2) at t = 0.5
    driver->step(2);
    // At 0.75 s the curve gives 1 - 0.25 * 0.25 = 0.9375.
    EXPECT_FLOAT_EQ(b.v, 10 * 0.9375f);
}

TEST_F(TweenTest, OneSecondAt60FpsCompletesOnTheFrameTimeReachesOne) {
    driver->setFrameTime(1.0f / 60.0f);  // 60 such frames add up to just over 1 s
    Box b;
    int completes = 0;
    Tween t = tweenOf(b, 10, 1).setEase(Ease::Linear).onComplete([&] { ++completes; });
    driver->step(59);
    EXPECT_TRUE(t.isPlaying());
    EXPECT_LT(b.v, 10.0f);
    EXPECT_EQ(completes, 0);
    driver->step(1);
    EXPECT_EQ(completes, 1);
    // The overshoot of the last frame is cut off, so the end value is exact.
    EXPECT_EQ(b.v, 10.0f);
    EXPECT_FALSE(t.isActive());  // killed automatically
    driver->step(5);
    EXPECT_EQ(completes, 1);
}

TEST_F(TweenTest, YoyoLoopsRunEveryOtherPassBackwards) {
    Box b;
    int steps = 0, completes = 0;
    tweenOf(b, 8, 0.5f)
        .setEase(Ease::Linear)
        .setLoops(3, LoopType::Yoyo)
        .onStepComplete([&] { ++steps; })
        .onComplete([&] { ++completes; });
    // 1/8 s frames: up 0..8, down 8..0, up again.
    const float expected[] = {2, 4, 6, 8, 6, 4, 2, 0, 2, 4, 6, 8};
    for (float e : expected) {
        driver->step();
        EXPECT_FLOAT_EQ(b.v, e);
    }
    EXPECT_EQ(steps, 3);
    EXPECT_EQ(completes, 1);
}

TEST_F(TweenTest, RestartLoopsAndEndlessLoops) {
    Box b;
    tweenOf(b, 4, 0.25f).setEase(Ease::Linear).setLoops(2, LoopType::Restart);
    // The frame that ends a pass shows the end value 4; the jump back to 0 happens inside the next
    // frame, which shows 2.
    const float expected[] = {2, 4, 2, 4};
    for (float e : expected) {
        driver->step();
        EXPECT_FLOAT_EQ(b.v, e);
    }

    Box c;
    int steps = 0;
    Tween endless = tweenOf(c, 1, 0.25f).setLoops(-1).onStepComplete([&] { ++steps; });
    driver->step(40);
    EXPECT_TRUE(endless.isPlaying());
    EXPECT_EQ(steps, 20);
    endless.complete();  // ignored: endless loops never complete
    EXPECT_TRUE(endless.isPlaying());
}

TEST_F(TweenTest, DelayRunsOnceAndItsLeftoverCarriesIntoTheTween) {
    driver->setFrameTime(0.3125f);
    Box b;
    Tween t = tweenOf(b, 10, 1).setEase(Ease::Linear).setDelay(0.25f).setLoops(2);
    driver->step();  // 0.25 delay + 0.0625 played
    EXPECT_EQ(t.elapsed(), 0.0625f);
    EXPECT_EQ(b.v, 0.625f);
    driver->step(3);  // exactly 1 s played: the end of the first loop
    EXPECT_EQ(b.v, 10.0f);
    // On the exact boundary the tween still counts as in its first loop, so it shows 10 and not
    // the start of the second.
    EXPECT_EQ(t.completedLoops(), 0);
    driver->step();  // into the second loop without a second delay
    // 0.3125 s into the second loop; a second delay would leave 0.0625 s and a value of 0.625.
    EXPECT_EQ(b.v, 3.125f);
    EXPECT_EQ(t.completedLoops(), 1);
}

TEST_F(TweenTest, KillCompleteAndKillWithCompleteCallbacks) {
    struct Case {
        const char* name;
        int action;  // 0 kill, 1 kill(true), 2 complete
        float value;
        std::vector<std::string> calls;
    };
    const Case cases[] = {
        {"kill leaves the value and skips OnComplete", 0, 7.5f, {"kill"}},
        {"kill(true) completes first", 1, 10, {"complete", "kill"}},
        {"complete jumps to the end", 2, 10, {"complete", "kill"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Box b;
        std::vector<std::string> calls;
        Tween t =
            tweenOf(b, 10, 1).onComplete([&] { calls.push_back("complete"); }).onKill([&] { calls.push_back("kill"); });
        driver->step(4);
        if (c.action == 0) t.kill();
        if (c.action == 1) t.kill(true);
        if (c.action == 2) t.complete();
        EXPECT_FLOAT_EQ(b.v, c.value);
        EXPECT_EQ(calls, c.calls);
        EXPECT_FALSE(t.isActive());
        driver->step(10);
        EXPECT_FLOAT_EQ(b.v, c.value);
        EXPECT_EQ(calls, c.calls);
    }
}

TEST_F(TweenTest, TargetDestroyedMidTweenKillsItSilently) {
    auto& obj = world->createObject("target");
    auto* comp = obj.addComponent<eng::Component>();
    auto ref = comp->ref();
    float seen = 0;
    bool called = false;
    // The ref as first argument ties the tween to the component. The lambdas keep copies of the
    // ref, and the setter fails the test if it runs after the component is gone.
    Tween t = Tween::to(
                  ref, [ref] { return ref ? 0.0f : -1.0f; },
                  [ref, &seen](float v) {
                      ASSERT_TRUE(ref.alive());
                      seen = v;
                  },
                  1.0f, 1.0f)
                  .onComplete([&] { called = true; })
                  .onKill([&] { called = true; });
    driver->step(2);
    EXPECT_GT(seen, 0.0f);
    world->destroy(&obj);
    driver->step();  // destroyed at the end of this frame
    driver->step(10);
    EXPECT_FALSE(t.isActive());
    EXPECT_FALSE(called);
    EXPECT_EQ(tweens->activeCount(), 0u);
}

TEST_F(TweenTest, UnscaledTweenRunsWhileTimeIsFrozen) {
    world->setTimeScale(0);
    Box scaled, unscaled;
    tweenOf(scaled, 1, 0.5f).setEase(Ease::Linear);
    tweenOf(unscaled, 1, 0.5f).setEase(Ease::Linear).setUpdate(true);
    driver->step(2);
    EXPECT_EQ(scaled.v, 0.0f);
    EXPECT_FLOAT_EQ(unscaled.v, 0.5f);
    // At scale 2 a frame gives the scaled tween 0.25 s, half its length, while the unscaled one
    // gets 0.125 s, a quarter.
    world->setTimeScale(2);
    driver->step();
    EXPECT_FLOAT_EQ(scaled.v, 0.5f);
    EXPECT_FLOAT_EQ(unscaled.v, 0.75f);
}

TEST_F(TweenTest, RelativeEndPauseAndTimeScale) {
    Box b{5};
    // Relative makes 2 a distance from the start value 5, so the end is 7 and half way is 6.
    Tween t = tweenOf(b, 2, 0.5f).setEase(Ease::Linear).setRelative();
    driver->step(2);
    EXPECT_FLOAT_EQ(b.v, 6);
    t.pause();
    driver->step(4);
    EXPECT_FLOAT_EQ(b.v, 6);
    EXPECT_FALSE(t.isPlaying());
    t.play();
    driver->step(2);
    EXPECT_FLOAT_EQ(b.v, 7);

    Box fast;
    tweenOf(fast, 1, 1).setEase(Ease::Linear).setTimeScale(2);
    driver->step(2);
    EXPECT_FLOAT_EQ(fast.v, 0.5f);
}

TEST_F(TweenTest, TweensMadeByCallbacksStartNextFrameAndThrowingCallbacksAreContained) {
    Box a, b;
    // The new tween does not share the frame in which it was made: b is still 0 after the first
    // step and at 0.125 / 0.25 = 0.5 after the second.
    tweenOf(a, 1, 0.125f).setEase(Ease::Linear).onComplete([&] { tweenOf(b, 1, 0.25f).setEase(Ease::Linear); });
    driver->step();
    EXPECT_EQ(a.v, 1.0f);
    EXPECT_EQ(b.v, 0.0f);
    driver->step();
    EXPECT_FLOAT_EQ(b.v, 0.5f);

    Box c;
    // The exception does not leave step: the tween is killed and the message goes to the log.
    Tween bad = tweenOf(c, 1, 1).onUpdate([] { throw std::runtime_error("boom"); });
    driver->step();
    EXPECT_FALSE(bad.isActive());
    ASSERT_FALSE(logged.empty());
    EXPECT_NE(logged.back().find("boom"), std::string::npos);
}

TEST_F(TweenTest, NoneHandleAndRestart) {
    Tween none;
    none.kill();
    none.complete();
    EXPECT_FALSE(none.isActive());
    EXPECT_FALSE(none.isPlaying());

    Box b;
    int completes = 0;
    // Without automatic killing the finished tween stays active, so restart can play it again and
    // complete it a second time.
    Tween t = tweenOf(b, 1, 0.25f).setEase(Ease::Linear).setAutoKill(false).onComplete([&] { ++completes; });
    driver->step(2);
    EXPECT_TRUE(t.isActive());
    EXPECT_TRUE(t.isComplete());
    t.restart();
    // restart writes the start value at once, before a frame runs.
    EXPECT_EQ(b.v, 0.0f);
    driver->step();
    EXPECT_FLOAT_EQ(b.v, 0.5f);
    driver->step();
    EXPECT_EQ(completes, 2);
}
