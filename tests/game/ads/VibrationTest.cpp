// Vibration on the tests' VM: the fake activity's "vibrator" service records
// what it is asked, and the API level is the double's Build.VERSION.SDK_INT.
#include <gtest/gtest.h>

#include "engine/java/JavaPort.h"
#include "game/ads/NativeUtils.h"
#include "game/ads/VibrationMgr.h"
#include "game/ui/OnClick_Btn.h"
#include "game/ui/VibrationSwitch.h"
#include "tests/game/ads/AdTestWorld.h"
#include "tests/support/TestJvm.h"

namespace {

using eng::JavaPort;

class VibrationTest : public AdTestWorld {
protected:
    void SetUp() override {
        AdTestWorld::SetUp();
        const std::string why = TestJvm::Start();
        if (!why.empty()) GTEST_FAIL() << why;
        // Both records are static on the Java side, so these two reads throw away what an earlier
        // test left.
        Taken();
        Asked();
    }
    void TearDown() override {
        // The level is shared by the whole VM, so it is put back for the tests that follow.
        SetApi(30);
        AdTestWorld::TearDown();
    }
    VibrationMgr* MakeMgr() {
        auto* v = world->createObject("VibrationMgr").addComponent<VibrationMgr>();
        // The frame lets the component start up before a test uses it.
        driver->step(1);
        return v;
    }
    static void SetApi(int level) { JavaPort::callStatic("android.os.Build$VERSION", "set", "(I)V", {level}); }
    static std::string Taken() {
        return eng::javaString(JavaPort::callStatic("android.os.Vibrator", "take", "()Ljava/lang/String;"));
    }
    // Counts how often the activity was asked for a service and starts again from zero, so a test
    // can tell "asked but silent" from "never asked".
    static int Asked() {
        return eng::javaInt(JavaPort::callStatic("com.hushrun.test.FakeActivity", "takeAsked", "()I"));
    }
};

TEST_F(VibrationTest, EachPatternPlaysTheEffectTheApiLevelAllows) {
    // The table covers the borders between levels: 25 takes a plain duration, 26 to 28 a one-shot
    // effect, and 29 upwards a predefined effect where the pattern has one. DoubleWeak and Triple
    // have none and stay one-shot even at 30. None and the unknown value 9 play nothing and report
    // no error.
    struct Case {
        int api;
        VibrationType type;
        const char* vibrated;
    } cases[] = {
        {30, VibrationType::Once, "vibrate(predefined(0))"},
        {30, VibrationType::OnceStrong, "vibrate(predefined(5))"},
        {30, VibrationType::OnceWeak, "vibrate(predefined(2))"},
        {30, VibrationType::DoubleStrong, "vibrate(predefined(1))"},
        {30, VibrationType::DoubleWeak, "vibrate(oneShot(100,-1))"},
        {30, VibrationType::Triple, "vibrate(oneShot(200,-1))"},
        {29, VibrationType::Once, "vibrate(predefined(0))"},
        {28, VibrationType::OnceStrong, "vibrate(oneShot(50,-1))"},
        {27, VibrationType::OnceWeak, "vibrate(oneShot(3,-1))"},
        {26, VibrationType::DoubleStrong, "vibrate(oneShot(80,-1))"},
        {25, VibrationType::OnceWeak, "vibrate(3)"},
        {25, VibrationType::Triple, "vibrate(200)"},
        {30, VibrationType::None, ""},
        {30, static_cast<VibrationType>(9), ""},
    };
    VibrationMgr* v = MakeMgr();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.api) + " / " + std::to_string(int(c.type)));
        SetApi(c.api);
        const long left = TestJvm::LocalRefsLeftBy([&] { v->PlayVibration(c.type); });
        // Reading empties the record, so each case sees only its own vibration.
        EXPECT_EQ(Taken(), c.vibrated);
        EXPECT_EQ(left, 0);
    }
    EXPECT_TRUE(errors.empty());
}

TEST_F(VibrationTest, SwitchedOffNothingReachesJavaAndTheSwitchIsKept) {
    VibrationMgr* v = MakeMgr();
    EXPECT_TRUE(v->IsEnable()) << "on unless switched off";
    v->SaveEnable(false);
    v->PlayVibrationOnce();
    v->PlayVibration(VibrationType::Triple);
    // Button feedback gets no manager passed in and must still obey the switch.
    OnClick_Btn::Feedback(int(VibrationType::OnceStrong));
    EXPECT_EQ(Asked(), 0) << "not even the vibrator service is asked for";
    EXPECT_EQ(Taken(), "");

    // The component is destroyed and built anew, so the switch can only come from storage.
    world->destroy(&v->object());
    driver->step(1);
    v = MakeMgr();
    EXPECT_FALSE(v->IsEnable()) << "the next launch reads the stored switch";
    v->SaveEnable(true);
    OnClick_Btn::Feedback(int(VibrationType::OnceWeak));  // a button with its configured pattern
    // Predefined effect 2 needs level 29 or higher. The test sets none itself and relies on the 30
    // that TearDown restores.
    EXPECT_EQ(Taken(), "vibrate(predefined(2))");

    // The settings popup writes the stored switch; the live manager follows at once.
    VibrationSwitch::SaveEnable(false);
    v->PlayVibrationOnce();
    EXPECT_EQ(Taken(), "");
}

TEST_F(VibrationTest, AJavaFailureReachesTheCallerWithEveryHandleReleased) {
    std::string message;
    const long left = TestJvm::LocalRefsLeftBy([&] {
        try {
            // Called without the manager in between. The effect name is looked up as a Java field,
            // so an unknown one raises NoSuchFieldError, which must arrive here as a C++
            // exception.
            NativeUtils::Vibrate("EFFECT_NO_SUCH", 10);
        } catch (const eng::JavaError& e) {
            message = e.what();
        }
    });
    EXPECT_NE(message.find("NoSuchFieldError"), std::string::npos) << message;
    EXPECT_FALSE(TestJvm::ExceptionPending());
    EXPECT_EQ(left, 0);
}

}  // namespace
