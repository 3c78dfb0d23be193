/*
 * Checks how a sequence places child tweens, intervals and callbacks on one timeline and plays
 * them, including loops, nesting, kill and completion. The tests tween the float of small boxes or
 * the position of an object, add the tweens to a sequence and step the fixture's driver in frames
 * of known length. Values, callback order and handle states are then compared with numbers worked
 * out from the frame time.
 */
#include "engine/tween/Sequence.h"
#include "engine/tween/TransformTweens.h"
#include "tests/engine/tween/TweenFixture.h"

using eng::Ease;
using eng::LoopType;
using eng::Sequence;
using eng::Tween;

namespace {

struct Box {
    float v = 0;
};

// The getter and setter hold a reference to the box, so the box has to outlive any step that still
// drives this tween.
Tween linear(Box& b, float end, float dur) {
    return Tween::to([&b] { return b.v; }, [&b](float x) { b.v = x; }, end, dur).setEase(Ease::Linear);
}

}  // namespace

TEST_F(TweenTest, AppendedTweensFollowEachOtherAndContinueFromTheLastValue) {
    Box b;
    Sequence s = Sequence::create();
    s.append(linear(b, 4, 0.5f)).append(linear(b, 0, 0.25f));
    EXPECT_FLOAT_EQ(s.duration(), 0.75f);
    // With frames of 0.125 s the first tween adds 1 a frame up to 4. The second reads its start
    // value when its turn comes, so it falls from 4 by 2 a frame; a start read at creation would
    // be 0 and show no movement.
    const float expected[] = {1, 2, 3, 4, 2, 0};
    for (float e : expected) {
        driver->step();
        EXPECT_FLOAT_EQ(b.v, e);
    }
    EXPECT_FALSE(s.isActive());
}

TEST_F(TweenTest, JoinInsertIntervalsAndPlacement) {
    struct Case {
        const char* name;
        void (*build)(Sequence&, Box&, Box&);
        float duration;
        float aStart, bStart;  // first time each box moves away from 0
    };
    const Case cases[] = {
        {"join starts with the previous tween",
         [](Sequence& s, Box& a, Box& b) { s.append(linear(a, 1, 0.5f)).join(linear(b, 1, 0.25f)); }, 0.5f, 0, 0},
        {"join after an interval still joins the last tween",
         [](Sequence& s, Box& a, Box& b) {
             // The first tween runs from 0.25 to 0.5 and the interval stretches the end to 1.0,
             // yet the joined tween starts at 0.25, beside the last tween and not at the end.
             s.appendInterval(0.25f).append(linear(a, 1, 0.25f)).appendInterval(0.5f).join(linear(b, 1, 0.25f));
         },
         1.0f, 0.25f, 0.25f},
        {"insert at a time",
         [](Sequence& s, Box& a, Box& b) { s.append(linear(a, 1, 0.25f)).insert(0.5f, linear(b, 1, 0.25f)); }, 0.75f, 0,
         0.5f},
        {"prepend interval shifts everything",
         [](Sequence& s, Box& a, Box& b) {
             s.append(linear(a, 1, 0.25f)).append(linear(b, 1, 0.25f)).prependInterval(0.25f);
         },
         0.75f, 0.25f, 0.5f},
        {"a nested delay moves the tween later",
         [](Sequence& s, Box& a, Box& b) { s.append(linear(a, 1, 0.25f)).append(linear(b, 1, 0.25f).setDelay(0.25f)); },
         0.75f, 0, 0.5f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Box a, b;
        Sequence s = Sequence::create();
        c.build(s, a, b);
        EXPECT_FLOAT_EQ(s.duration(), c.duration);
        float aStart = -1, bStart = -1;
        const double t0 = world->time().time;
        for (int f = 0; f < 12; ++f) {
            // The time is taken before the step, so it is the start of the frame in which a box
            // first moves. A box due at 0.25 stays at 0 for two frames and moves in the third,
            // which starts at 0.25.
            float before = static_cast<float>(world->time().time - t0);
            driver->step();
            if (aStart < 0 && a.v > 0) aStart = before;
            if (bStart < 0 && b.v > 0) bStart = before;
        }
        EXPECT_FLOAT_EQ(aStart, c.aStart);
        EXPECT_FLOAT_EQ(bStart, c.bStart);
        EXPECT_EQ(a.v, 1.0f);
        EXPECT_EQ(b.v, 1.0f);
    }
}

TEST_F(TweenTest, LeftoverTimeCarriesIntoTheNextElement) {
    driver->setFrameTime(0.3125f);
    Box a, b;
    Sequence s = Sequence::create();
    s.append(linear(a, 1, 0.5f)).append(linear(b, 1, 0.5f));
    driver->step(2);  // 0.625 s: a is done and b has played 0.125 s
    EXPECT_EQ(a.v, 1.0f);
    // 0.125 / 0.5 = 0.25. Dropping the time left over when a ends at 0.5 would leave b at 0 here.
    EXPECT_EQ(b.v, 0.25f);
}

TEST_F(TweenTest, CallbacksFireInTimelineOrderOnce) {
    std::vector<std::string> order;
    Box a, b;
    Sequence s = Sequence::create();
    s.appendCallback([&] { order.push_back("start"); })
        .append(linear(a, 1, 0.25f).onComplete([&] { order.push_back("a done"); }))
        .appendCallback([&] { order.push_back("after a"); })
        .append(linear(b, 1, 0.25f).onStart([&] { order.push_back("b start"); }))
        .appendCallback([&] { order.push_back("end"); })
        .insertCallback(0.125f, [&] { order.push_back("at 0.125"); });
    s.onComplete([&] { order.push_back("sequence done"); });
    driver->step();
    // The inserted callback was added last but fires by its time, on the frame that ends exactly
    // at 0.125.
    EXPECT_EQ(order, (std::vector<std::string>{"start", "at 0.125"}));
    driver->step(10);
    EXPECT_EQ(order,
              (std::vector<std::string>{"start", "at 0.125", "a done", "after a", "b start", "end", "sequence done"}));
}

TEST_F(TweenTest, LoopingSequenceRestartsItsChildrenAndYoyoRunsBack) {
    Box a;
    Sequence restart = Sequence::create();
    int calls = 0;
    restart.append(linear(a, 2, 0.25f)).appendCallback([&] { ++calls; }).setLoops(-1);
    const float expected[] = {1, 2, 1, 2, 1, 2};
    for (float e : expected) {
        driver->step();
        EXPECT_FLOAT_EQ(a.v, e);
    }
    EXPECT_EQ(calls, 3);
    restart.kill();

    Box b;
    Sequence yoyo = Sequence::create();
    yoyo.append(linear(b, 2, 0.25f)).appendInterval(0.25f).setLoops(2, LoopType::Yoyo);
    // A pass is the tween plus the interval, four frames. Run backwards, the interval comes first,
    // so b stays at 2 through positions 0.375 and 0.25 and then falls to 1 and 0.
    const float back[] = {1, 2, 2, 2, 2, 2, 1, 0};
    for (float e : back) {
        driver->step();
        EXPECT_FLOAT_EQ(b.v, e);
    }
}

TEST_F(TweenTest, NestedYoyoTweenInsideAnEndlessSequence) {
    // A bounce: up and back three times, then a pause, forever.
    auto& badge = world->createObject("badge");
    badge.setLocalPosition({0, 0, 0});
    Sequence s = Sequence::create();
    s.append(eng::localMoveTo(badge, {0, 10, 0}, 0.25f).setRelative().setEase(Ease::Linear).setLoops(6, LoopType::Yoyo))
        .appendInterval(0.5f)
        .setLoops(-1);
    // Six loops of 0.25 s plus the pause of 0.5 s make 2.0 s; the endless outer loop is left out
    // of this figure.
    EXPECT_FLOAT_EQ(s.duration(false), 2.0f);
    driver->step();  // 0.125
    EXPECT_FLOAT_EQ(badge.localPosition().y, 5);
    driver->step();  // 0.25
    EXPECT_FLOAT_EQ(badge.localPosition().y, 10);
    driver->step(14);  // 2.0: one whole pass, back at the start
    EXPECT_FLOAT_EQ(badge.localPosition().y, 0);
    driver->step();  // the second pass moves relative to the first start, not upwards from 10
    EXPECT_FLOAT_EQ(badge.localPosition().y, 5);
}

TEST_F(TweenTest, SequenceKillCompleteAndLockedChildren) {
    Box a, b;
    std::vector<std::string> calls;
    Tween child = linear(b, 1, 0.5f);
    Sequence s = Sequence::create();
    s.append(linear(a, 1, 0.5f)).append(child).appendCallback([&] { calls.push_back("cb"); });
    s.onComplete([&] { calls.push_back("complete"); });
    driver->step();
    child.kill();  // a nested tween is driven by its sequence only
    EXPECT_TRUE(child.isActive());
    s.complete();
    EXPECT_EQ(a.v, 1.0f);
    EXPECT_EQ(b.v, 1.0f);
    EXPECT_EQ(calls, (std::vector<std::string>{"complete"}));  // passed callbacks are skipped
    EXPECT_FALSE(s.isActive());
    EXPECT_FALSE(child.isActive());

    // An endless nested loop plays once; a started tween cannot join.
    Box c;
    Tween started = linear(c, 1, 1);
    driver->step();
    Sequence t = Sequence::create();
    t.append(linear(c, 1, 0.25f).setLoops(-1)).append(started);
    // The endless child counts as one pass of 0.25 s and the tween that already ran a frame adds
    // nothing.
    EXPECT_FLOAT_EQ(t.duration(), 0.25f);
    EXPECT_GE(logged.size(), 2u);
}

TEST_F(TweenTest, SequenceDiesSilentlyWithAChildsTarget) {
    auto& obj = world->createObject("mover");
    Box a;
    bool called = false;
    Sequence s = Sequence::create();
    s.append(linear(a, 1, 0.25f)).append(eng::localMoveTo(obj, {5, 0, 0}, 0.5f)).appendCallback([&] { called = true; });
    s.onKill([&] { called = true; });
    // At 0.375 s the first child is done and the move is under way. The ten frames that follow the
    // destruction pass the planned end at 0.75 s, so a late callback would set the flag.
    driver->step(3);
    world->destroy(&obj);
    driver->step(10);
    EXPECT_FALSE(s.isActive());
    EXPECT_FALSE(called);
}

TEST_F(TweenTest, NestedSequenceCallbacksFireOnEveryPassOfItsParent) {
    int starts = 0, ends = 0;
    Box b;
    Sequence inner = Sequence::create();
    inner.appendCallback([&] { ++starts; }).append(linear(b, 1, 0.25f)).appendCallback([&] { ++ends; });
    Sequence outer = Sequence::create();
    outer.append(inner).setLoops(3);
    // Three passes of 0.25 s fill exactly six frames, so the last end callback falls due on the
    // sixth.
    driver->step(6);
    EXPECT_EQ(starts, 3);
    EXPECT_EQ(ends, 3);
    EXPECT_FALSE(outer.isActive());
}
