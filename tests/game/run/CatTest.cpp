// The cat's state machine driven by the real triggers: one appearance of
// each kind, refusals, interruptions, cancels, finds and the goal.
#include <gtest/gtest.h>

#include <cmath>

#include "game/run/DefaultShowFindTrigger.h"
#include "game/run/DefaultShowTrigger.h"
#include "game/run/EaseInShowTrigger.h"
#include "game/run/StopFeintTrigger.h"
#include "game/run/StopShowTrigger.h"
#include "tests/game/run/CharacterWorld.h"

namespace characters_test {
namespace {

// Plays the cat through simulated frames and checks its state, body height, visible look and angle
// at chosen moments. The fixture places a cat in the shared world, steps one frame and counts what
// the callbacks report; firstHide then brings the cat to the point where it accepts actions. Most
// tests create a trigger, hand it straight to BeginAction or CancelAction and advance the driver
// before looking. Each stepSeconds continues from the one before, so changing one step shifts the
// checks after it.
class CatTest : public CharacterWorld {
protected:
    // The base SetUp must run first: it creates the scene and the stub that makeCat hands the cat
    // to.
    void SetUp() override {
        CharacterWorld::SetUp();
        cat = makeCat();
        driver.step();
        cat->endCatActionCallback = [this] { ++ends; };
    }
    // The run's first hide, done.
    void firstHide() {
        // The first callback stays silent here and counts later, when a search ends without a
        // find. The second reports that the hide is done.
        cat->FirstHide([this] { ++notFounds; }, [this] { ++hidden; });
        driver.stepSeconds(0.55);
        // The exact count limits firstHide to one call per test. An ASSERT in a helper leaves just
        // the helper, so the calling test would still go on after a failure.
        ASSERT_EQ(hidden, 1);
    }
    template <class T>
    T* newTrigger() {
        // A trigger that has been used is refused afterwards, so a further action needs a fresh
        // one.
        return world.createObject("Trigger").addComponent<T>();
    }
    float bodyY() const { return cat->catBody->position().y; }
    bool shown(const eng::Ref<eng::SceneObject>& o) const { return o->activeSelf(); }

    Cat* cat = nullptr;
    int ends = 0, notFounds = 0, hidden = 0;
};

// Follows one appearance from start to rest: the rise ends at 2 s, the search lasts from 4 to 5 s,
// the question mark follows, and the sink is over at 8 s.
TEST_F(CatTest, ADefaultAppearanceTakesEightSecondsAndDetectsForOne) {
    firstHide();
    EXPECT_FLOAT_EQ(bodyY(), cat->hidePositionY);
    auto* t = newTrigger<DefaultShowTrigger>();
    cat->BeginAction(*t);
    EXPECT_TRUE(t->IdUsed());
    struct Mark {
        double at;
        CatState state;
        bool hideLook, searchLook, question;
    };
    // Most marks sit 0.1 s before or after a change, so a phase that becomes shorter or longer by
    // more than that fails. For example, 3.9 must still be Appear and 4.1 already Search.
    const Mark marks[] = {{1.9, CatState::Appear, true, false, false}, {2.1, CatState::Appear, false, true, false},
                          {3.9, CatState::Appear, false, true, false}, {4.1, CatState::Search, false, true, false},
                          {4.9, CatState::Search, false, true, false}, {5.1, CatState::NotFound, false, false, true},
                          {6.1, CatState::Hiding, true, false, false}, {7.9, CatState::Hiding, true, false, false},
                          {8.1, CatState::Hide, true, false, false}};
    double now = 0;
    for (const Mark& m : marks) {
        // Marks are absolute times, while the driver takes durations: from 1.9 to 2.1 it steps 0.2
        // s.
        driver.stepSeconds(m.at - now);
        now = m.at;
        SCOPED_TRACE(m.at);
        EXPECT_EQ(cat->catState, m.state);
        EXPECT_EQ(shown(cat->hideObject), m.hideLook);
        EXPECT_EQ(shown(cat->searchObject), m.searchLook);
        EXPECT_EQ(shown(cat->questionObject), m.question);
        // The exact comparison of doubles works because both sides come from the same literal.
        if (m.at == 2.1) {
            EXPECT_NEAR(bodyY(), cat->searchPositionY, 1e-3f);
        }
    }
    EXPECT_NEAR(bodyY(), cat->hidePositionY, 1e-3f);
    EXPECT_EQ(notFounds, 1);
    EXPECT_EQ(ends, 1);
}

TEST_F(CatTest, RisesOfTheOtherKindsTakeTheirTime) {
    struct Case {
        const char* kind;
        double rise;  // seconds until the light starts to settle
    };
    // Only the rise differs between kinds; what follows takes as long as in the default
    // appearance. EaseIn is looked at after 2.9, 3.1, 5.1 and 10.1 s: still rising, risen,
    // searching, and hidden again since about 9 s.
    for (const Case& c : {Case{"EaseIn", 3.0}, Case{"Stop", 5.0}}) {
        SCOPED_TRACE(c.kind);
        // Together with the state assignment this makes the cat ready for an action without the
        // first hide's wait, and gives both passes the same start.
        cat->ImmediateHide();
        cat->catState = CatState::Hide;
        // The cast gives the conditional a common base pointer type, since the two trigger classes
        // do not convert to each other. The std::string makes the comparison look at the text and
        // not at addresses.
        CatActionTrigger* t = std::string(c.kind) == "Stop"
                                  ? static_cast<CatActionTrigger*>(newTrigger<StopShowTrigger>())
                                  : newTrigger<EaseInShowTrigger>();
        cat->BeginAction(*t);
        driver.stepSeconds(c.rise - 0.1);
        EXPECT_FALSE(shown(cat->searchObject));
        driver.stepSeconds(0.2);
        EXPECT_TRUE(shown(cat->searchObject));
        EXPECT_NEAR(bodyY(), cat->searchPositionY, 1e-3f);
        driver.stepSeconds(2.0);
        EXPECT_EQ(cat->catState, CatState::Search);
        driver.stepSeconds(5.0);
        EXPECT_EQ(cat->catState, CatState::Hide);
    }
}

TEST_F(CatTest, TheStopRiseHaltsHalfway) {
    firstHide();
    cat->BeginAction(*newTrigger<StopShowTrigger>());
    driver.stepSeconds(1.05);
    const float half = cat->hidePositionY + (cat->searchPositionY - cat->hidePositionY) * 0.5f;
    EXPECT_NEAR(bodyY(), half, 1e-3f);
    // Now 3.85 s into the action, the body is where it was at 1.05 s, so it has paused in between
    // rather than just passed the midpoint.
    driver.stepSeconds(2.8);
    EXPECT_NEAR(bodyY(), half, 1e-3f);
}

TEST_F(CatTest, RequestsThatDoNotFitAreIgnored) {
    auto* t = newTrigger<DefaultShowTrigger>();
    // The state already reads Hide at this point, so Hide alone does not mean that the cat is
    // ready. The refusal must leave the trigger unused, because the same one is accepted further
    // down.
    cat->BeginAction(*t);  // during the first hide (not even started)
    EXPECT_EQ(cat->catState, CatState::Hide);
    EXPECT_FALSE(t->IdUsed());
    firstHide();
    auto* used = newTrigger<DefaultShowTrigger>();
    // Spending the trigger beforehand puts the reason for the refusal in the trigger, as the cat
    // itself is ready by now.
    used->Use();
    cat->BeginAction(*used);
    EXPECT_EQ(cat->catState, CatState::Hide);
    cat->BeginAction(*t);
    ASSERT_EQ(cat->catState, CatState::Appear);
    auto* busy = newTrigger<DefaultShowTrigger>();
    cat->BeginAction(*busy);  // Appear: busy
    EXPECT_FALSE(busy->IdUsed());
    auto* cancel = newTrigger<CatCancelTrigger>();
    cat->CancelAction(*cancel);  // not searching
    EXPECT_FALSE(cancel->IdUsed());
    EXPECT_EQ(cat->catState, CatState::Appear);
    driver.stepSeconds(4.1);
    ASSERT_EQ(cat->catState, CatState::Search);
    cat->BeginAction(*busy);  // Search: busy
    EXPECT_FALSE(busy->IdUsed());
}

TEST_F(CatTest, ANewActionInterruptsTheQuestionMarkAndTheSink) {
    firstHide();
    cat->BeginAction(*newTrigger<DefaultShowTrigger>());
    // 5.2 s falls inside the question mark, which starts at 5 s and is gone by 6.1 s.
    driver.stepSeconds(5.2);
    ASSERT_EQ(cat->catState, CatState::NotFound);
    auto* second = newTrigger<DefaultShowTrigger>();
    const float before = bodyY();
    cat->BeginAction(*second);
    EXPECT_EQ(cat->catState, CatState::Appear);
    EXPECT_FALSE(shown(cat->questionObject));
    EXPECT_TRUE(shown(cat->hideObject));
    EXPECT_NEAR(bodyY(), before, 1e-3f);  // the rise starts where the body is
    driver.stepSeconds(2.1);
    EXPECT_NEAR(bodyY(), cat->searchPositionY, 1e-3f);
    // Now interrupt the sink halfway down.
    driver.stepSeconds(4.0 + 1.0);
    ASSERT_EQ(cat->catState, CatState::Hiding);
    const float mid = bodyY();
    // The margins of 0.3 on both sides make sure that the body is really between its two rest
    // heights, so a jump to either would show below.
    EXPECT_LT(mid, cat->searchPositionY - 0.3f);
    EXPECT_GT(mid, cat->hidePositionY + 0.3f);
    cat->BeginAction(*newTrigger<DefaultShowTrigger>());
    driver.step();
    // One frame of the new rise has already passed, hence the wider tolerance than in the check
    // made without a step.
    EXPECT_NEAR(bodyY(), mid, 0.02f);
    driver.stepSeconds(2.1);
    EXPECT_NEAR(bodyY(), cat->searchPositionY, 1e-3f);
}

TEST_F(CatTest, AFeintNeverSearchesAndEndsHiddenWithTheAngleAtZero) {
    firstHide();
    // A nonzero angle beforehand, so that the zero at the end is the feint's doing and not a
    // leftover.
    cat->FindAngle(-30);
    auto* feint = newTrigger<StopFeintTrigger>();
    cat->BeginAction(*feint);
    bool searched = false;
    const float half = cat->hidePositionY + (cat->searchPositionY - cat->hidePositionY) * 0.5f;
    float highest = bodyY();
    // 310 frames are a little over 5 s at 60 frames a second, enough for the feint to finish.
    for (int i = 0; i < 60 * 5 + 10; ++i) {
        driver.step();
        // Sampled in every frame, because a short search in the middle would leave no mark on the
        // final state. The highest point is kept for the same reason.
        searched |= cat->IsSearching() || shown(cat->searchObject);
        highest = std::max(highest, bodyY());
        // Frame 240 is about 4 s in: the feint still counts as Appear, long after a default rise
        // would have ended.
        if (i == 60 * 4) {
            EXPECT_EQ(cat->catState, CatState::Appear);
        }
    }
    EXPECT_FALSE(searched);
    EXPECT_NEAR(highest, half, 1e-3f);
    EXPECT_EQ(cat->catState, CatState::Hide);
    EXPECT_FLOAT_EQ(cat->FindAngle(), 0.0f);
    EXPECT_NEAR(bodyY(), cat->hidePositionY, 1e-3f);
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(notFounds, 0);
    auto* next = newTrigger<DefaultShowTrigger>();
    cat->BeginAction(*next);
    EXPECT_EQ(cat->catState, CatState::Appear);
}

TEST_F(CatTest, ASweepGoesOutAndBackUntilItIsStopped) {
    struct Case {
        bool right;
        float first;
    };
    for (const Case& c : {Case{true, -45}, Case{false, 45}}) {
        SCOPED_TRACE(c.right);
        cat->ImmediateHide();
        cat->catState = CatState::Hide;
        // Starts away from zero so that the reset during the rise can be seen.
        cat->FindAngle(10);
        auto* t = newTrigger<DefaultShowFindTrigger>();
        t->isFirstMoveRight = c.right;
        cat->BeginAction(*t);
        driver.stepSeconds(2.1);
        EXPECT_FLOAT_EQ(cat->FindAngle(), 0.0f);  // the light's warm-up starts at initialFindAngle
        ASSERT_TRUE(driver.stepUntil([&] { return cat->IsSearching(); }, 200));
        // 1 s before the first turn, 45° at 45°/s, 3 s wait, 90° back in 2 s, 3 s wait...
        double reached = -1, left = -1, across = -1;
        const double dt = driver.frameTime();
        // Counting from 1 makes i * dt the time after the step: i = 120 is 2.0 s. Nine seconds
        // cover the last expected event at 7 s.
        for (int i = 1; i <= 60 * 9; ++i) {
            driver.step();
            const float a = cat->FindAngle();
            if (reached < 0 && std::fabs(a - c.first) < 1e-3f) reached = i * dt;
            // Leaving counts only once the first angle has been reached; otherwise the way out
            // would already match.
            if (reached > 0 && left < 0 && std::fabs(a - c.first) > 1e-3f) left = i * dt;
            // The far end is the first angle with its sign turned, so the sum is zero there: for
            // -45 it is +45.
            if (across < 0 && std::fabs(a + c.first) < 1e-3f) across = i * dt;
        }
        EXPECT_NEAR(reached, 2.0, 0.05);
        EXPECT_NEAR(left, 5.0, 0.08);
        EXPECT_NEAR(across, 7.0, 0.1);
        driver.stepSeconds(20);
        EXPECT_EQ(cat->catState, CatState::Search);  // never ends by itself
        // Beam and pupils follow the angle: negative turns them towards +x.
        cat->FindAngle(-30);
        // The new angle reaches the beam and the pupils with the next frame.
        driver.step();
        EXPECT_NEAR(cat->lightMask->rotation(), 30.0f, 1e-3f);
        EXPECT_GT(cat->blackEyes->localPosition().x, 0.0f);
        EXPECT_NEAR(cat->lightMaskRight->rotation(), 30.0f, 1e-3f);
        auto* cancel = newTrigger<CatCancelTrigger>();
        cat->CancelAction(*cancel);
        EXPECT_TRUE(cancel->IdUsed());
        EXPECT_EQ(cat->catState, CatState::NotFound);
        // One second of question mark and two of sinking make 3 s, with 0.1 s to spare.
        driver.stepSeconds(3.1);
        EXPECT_EQ(cat->catState, CatState::Hide);
        EXPECT_FLOAT_EQ(cat->FindAngle(), 0.0f);
    }
}

TEST_F(CatTest, ATurnToTheCurrentAngleEndsOneFrameLater) {
    auto* t = newTrigger<DefaultShowFindTrigger>();
    cat->FindAngle(12);
    int done = 0;
    // Calls the trigger's move directly, without an action around it. The sequence handle is of no
    // use here and is dropped.
    t->FindMove(
        *cat, 12, [](SequenceHandle) {}, [&] { ++done; });
    // The completion must not be called from inside FindMove, even when there is no distance to
    // cover.
    EXPECT_EQ(done, 0);
    driver.step();
    EXPECT_EQ(done, 1);
    EXPECT_FLOAT_EQ(cat->FindAngle(), 12.0f);
}

TEST_F(CatTest, AFindShowsTheFoundLookAndAContinueHidesAtOnceKeepingTheAngle) {
    firstHide();
    cat->BeginAction(*newTrigger<DefaultShowTrigger>());
    driver.stepSeconds(4.2);
    ASSERT_EQ(cat->catState, CatState::Search);
    cat->FindAngle(-20);
    cat->Found();
    EXPECT_EQ(cat->catState, CatState::Found);
    EXPECT_FALSE(cat->isEnableLight);
    EXPECT_TRUE(shown(cat->foundObject));
    EXPECT_FALSE(shown(cat->searchObject));
    EXPECT_FALSE(cat->handsAnimator->object().activeSelf());
    // From 4.2 to 7.2 s: a search still running would have passed through NotFound into Hiding.
    driver.stepSeconds(3);
    EXPECT_EQ(cat->catState, CatState::Found);  // the search sequence was stopped
    EXPECT_TRUE(cat->tailAnimator->isInState("Happy"));
    cat->Continue();
    EXPECT_EQ(cat->catState, CatState::Hiding);
    // No frame has been stepped since Continue, so the body was placed at its hidden height and
    // did not sink there.
    EXPECT_FLOAT_EQ(bodyY(), cat->hidePositionY);
    EXPECT_FALSE(shown(cat->foundObject));
    EXPECT_TRUE(shown(cat->hideObject));
    EXPECT_TRUE(cat->handsAnimator->object().activeSelf());
    // The animators need frames to follow the change; the looks checked above switch without one.
    driver.step(2);
    EXPECT_TRUE(cat->tailAnimator->isInState("Idle"));
    EXPECT_TRUE(cat->handsAnimator->isInState("Hidden"));
    driver.stepSeconds(3);
    EXPECT_EQ(cat->catState, CatState::Hiding);  // stays until the next action
    EXPECT_FLOAT_EQ(cat->FindAngle(), -20.0f);
    cat->BeginAction(*newTrigger<DefaultShowTrigger>());
    EXPECT_EQ(cat->catState, CatState::Appear);
    // A whole appearance later the angle is back at zero, so keeping it applies only until the
    // next action runs.
    driver.stepSeconds(8.1);
    EXPECT_FLOAT_EQ(cat->FindAngle(), 0.0f);
}

TEST_F(CatTest, TheGoalStopsTheSearchButKeepsItsState) {
    firstHide();
    cat->BeginAction(*newTrigger<DefaultShowTrigger>());
    driver.stepSeconds(4.2);
    ASSERT_EQ(cat->catState, CatState::Search);
    ASSERT_TRUE(cat->isEnableLight);
    cat->Goal();
    EXPECT_FALSE(cat->isEnableLight);
    // stepHearing first discards effects that have already started, so light sounds from before
    // the goal do not count.
    auto heard = stepHearing(120);
    EXPECT_EQ(std::count(heard.begin(), heard.end(), "catLight"), 0);
    // By now 6.2 s have passed since the action began, and NotFound was due at 5 s.
    EXPECT_EQ(cat->catState, CatState::Search);
}

TEST_F(CatTest, TheLightSoundStartsWithTheLightAndQuickens) {
    firstHide();
    cat->BeginAction(*newTrigger<DefaultShowTrigger>());
    driver.stepSeconds(2.05);
    std::vector<int> frames;
    bool enabledSeen = false;
    int firstEnabledFrame = -1;
    // Three seconds from 2.05 s on reach just past the end of the search at 5 s.
    for (int i = 0; i < 60 * 3; ++i) {
        driver.step();
        if (cat->isEnableLight && !enabledSeen) {
            enabledSeen = true;
            firstEnabledFrame = i;
        }
        // Asked in each frame, so that i is the frame in which the sound started.
        for (auto& n : newSounds())
            if (n == "catLight") frames.push_back(i);
    }
    // The checks below index the first two and the last two entries, so the list must be long
    // enough for them.
    ASSERT_GE(frames.size(), 6u);
    // The first one plays in the first beam shaping after the light came on.
    EXPECT_LE(frames.front() - firstEnabledFrame, 1);
    // Intervals shrink from 0.2 s towards 0.05 s over the warm-up.
    EXPECT_GT(frames[1] - frames[0], frames.back() - frames[frames.size() - 2]);
    // 0.05 s is three frames at 60 frames a second; the fourth allows for rounding to whole
    // frames.
    EXPECT_LE(frames.back() - frames[frames.size() - 2], 4);
    // And it stops with the search.
    auto after = stepHearing(60);
    EXPECT_EQ(std::count(after.begin(), after.end(), "catLight"), 0);
}

TEST_F(CatTest, HatsAndFaceItemsReplaceWhatTheirPivotsHeld) {
    cat->ChangeHeadgear(*row("Crown"));
    cat->ChangeFaceItem(*row("Glasses"));
    driver.step();
    cat->ChangeHeadgear(*row("TopHat"));
    driver.step();
    eng::SceneObject* hat = cat->headgearPivotArray[0].get();
    // Exactly one child shows that the crown was removed and not merely covered.
    ASSERT_EQ(hat->childCount(), 1u);
    EXPECT_EQ(hat->child(0)->name(), "Hat_TopHat");
    eng::SceneObject* face = cat->faceItemPivotArray[0].get();
    ASSERT_EQ(face->childCount(), 1u);
    EXPECT_EQ(face->child(0)->name(), "Face_Glasses");
    cat->ChangeFaceItem(*row("None"));
    driver.step();
    // None is a row with an object of its own, so taking the glasses off leaves one child on the
    // pivot, not zero.
    ASSERT_EQ(face->childCount(), 1u);
    EXPECT_EQ(face->child(0)->name(), "Face_None");
}

TEST_F(CatTest, TheActivityShowRisesAndStaysUp) {
    cat->ActivityShow();
    EXPECT_FALSE(cat->isFirstHide);
    EXPECT_EQ(cat->catState, CatState::Appear);
    driver.stepSeconds(2.1);
    EXPECT_NEAR(bodyY(), cat->searchPositionY, 1e-3f);
    // 7.1 s after the start a default appearance would be sinking already.
    driver.stepSeconds(5);
    EXPECT_EQ(cat->catState, CatState::Appear);
}

}  // namespace
}  // namespace characters_test
