// The tutorial focus on the real home screen: its timed close and callback,
// a release that comes too early, a focus without a target, and taps that
// reach the control only through the hole.
#include "tests/game/home/HomeFixture.h"

#include "game/data/PrefsMgr.h"
#include "game/ui/C_Focus.h"

namespace home_test {
namespace {

class Focus : public HomeTest {
protected:
    void SetUp() override {
        HomeTest::SetUp();
        PrefsMgr::SetCountClickGo(5);
        for (auto set : {PrefsMgr::SetUnlock_1, PrefsMgr::SetUnlock_2, PrefsMgr::SetUnlock_3, PrefsMgr::SetUnlock_4}) {
            set(true);
        }
        launch();
        frames(5);
        focus = object("FocusUI/FocusSkin")->getComponent<C_Focus>();
        ASSERT_TRUE(focus);
    }
    // Steps until `t` seconds of game time have passed since `from`.
    void stepTo(double from, double t) {
        while (world->time().time - from < t - 1e-6) frames();
    }
    C_Focus* focus = nullptr;
};

TEST_F(Focus, AReleaseBeforeItsDelayIsIgnoredAndItClosesByItselfAFifthOfASecondLaterWithItsCallback) {
    int calls = 0;
    const double t0 = world->time().time;
    focus->FocusFor(2.5f, [&] { ++calls; });
    frames();
    EXPECT_TRUE(focus->IsShowing());
    stepTo(t0, 1.0);
    // The hole has shrunk onto the button (half of 120 units each way).
    EXPECT_NEAR(focus->HoleHalfSize().x, 60, 3);
    EXPECT_NEAR(focus->HoleHalfSize().y, 60, 3);
    input().tap({375, 500});
    frames(2);
    EXPECT_TRUE(focus->IsShowing());
    stepTo(t0, 2.45);
    EXPECT_TRUE(focus->IsShowing());
    EXPECT_EQ(calls, 0);
    stepTo(t0, 2.55);  // closing: it goes off 0.1 s after the close
    EXPECT_TRUE(focus->IsShowing());
    stepTo(t0, 2.65);
    EXPECT_FALSE(focus->IsShowing());
    EXPECT_EQ(calls, 1);
    seconds(3);
    EXPECT_EQ(calls, 1);
}

TEST_F(Focus, OnceAllowedTheNextReleaseClosesIt) {
    int calls = 0;
    focus->SetTarget(
        1.0f, EuFocusShape::rectangle, "", [&] { ++calls; }, EuFocusCloseType::auto_, 5.0f, false, false);
    seconds(1.2);
    input().tap({375, 500});
    seconds(0.2);
    EXPECT_FALSE(focus->IsShowing());
    EXPECT_EQ(calls, 1);
}

TEST_F(Focus, WithoutATargetItDoesNothingAndNeverCallsBack) {
    int calls = 0;
    focus->rectTarget.reset();
    focus->FocusFor(2.5f, [&] { ++calls; });
    frames();
    EXPECT_FALSE(focus->IsShowing());
    seconds(3);
    EXPECT_EQ(calls, 0);
}

TEST_F(Focus, ATapOutsideTheHoleReachesNothingAndOneOnTheButtonPressesIt) {
    focus->FocusFor(2.5f, nullptr);
    frames(30);
    const int clicks = PrefsMgr::CountClickGo();
    tap(*object("UI/BtnStart"));
    frames(10);
    EXPECT_EQ(activeScene(), "Home");
    EXPECT_EQ(PrefsMgr::CountClickGo(), clicks);
    tap(*object("UI/BottomBar/BtnSetting"));
    frames(10);
    EXPECT_EQ(world->findScene("PopupSettings"), nullptr);

    tap(*object("UI/BottomBar/BtnSkin"));
    EXPECT_TRUE(until([&] { return world->findScene("MenuSkin") != nullptr; }, 60)) << errorText();
    EXPECT_EQ(events("home_click", "skin"), 1);
}

}  // namespace
}  // namespace home_test
