// Click sound and vibration of buttons and toggles on a real screen.
#include "tests/game/ui/DialogFixture.h"

#include "engine/ui/Image.h"
#include "engine/ui/Toggle.h"
#include "game/ui/IVibrationPlayer.h"
#include "game/ui/OnClick_Btn.h"
#include "game/ui/OnClick_Toggle.h"
#include "game/ui/SoundMgr.h"

namespace dialog_test {
namespace {

// Stands in for the device's vibrator: it only writes down what it was asked.
struct Vibrations : IVibrationPlayer {
    // Holds the requests in call order, so comparing the whole vector also catches a second or a
    // wrong vibration.
    std::vector<std::string> calls;
    void PlayVibrationOnce() override { calls.push_back("once"); }
    void PlayVibrationOnceStrong() override { calls.push_back("once strong"); }
    void PlayVibrationOnceWeak() override { calls.push_back("once weak"); }
    void PlayVibrationDoubleStrong() override { calls.push_back("double strong"); }
    void PlayVibrationDoubleWeak() override { calls.push_back("double weak"); }
    void PlayVibrationTriple() override { calls.push_back("triple"); }
};

class ClickFeedback : public DialogTest {
protected:
    void SetUp() override {
        DialogTest::SetUp();
        IVibrationPlayer::Set(&vibrations);
    }
    void TearDown() override {
        // The player is a member of this fixture and was registered by address, so it has to be
        // withdrawn before the fixture is destroyed.
        IVibrationPlayer::Clear(&vibrations);
        DialogTest::TearDown();
    }
    int clickSounds() const {
        int n = 0;
        // Counts the sound sources whose name contains clickButton. The list may already hold some
        // from earlier clicks, so the tests compare the count before and after and do not expect a
        // fixed number.
        for (auto& p : SoundMgr::Ins()->seSourceList) n += p.name.find("clickButton") != std::string::npos;
        return n;
    }
    Vibrations vibrations;
};

TEST_F(ClickFeedback, AButtonClicksAndVibratesWithItsPattern) {
    // The number is the vibrationType set on the component, the text is what the recording player
    // writes down: type 4, for example, must end in PlayVibrationDoubleStrong and nothing else.
    const std::pair<int, const char*> cases[] = {{1, "once"},          {2, "once strong"}, {3, "once weak"},
                                                 {4, "double strong"}, {5, "double weak"}, {6, "triple"}};
    for (auto [type, expected] : cases) {
        vibrations.calls.clear();
        const int before = clickSounds();
        auto& o = world->createObject("Btn");
        o.addComponent<eng::Image>();
        auto* b = o.addComponent<eng::Button>();
        o.addComponent<OnClick_Btn>()->vibrationType = type;
        b->click();
        EXPECT_EQ(clickSounds(), before + 1) << expected;
        EXPECT_EQ(vibrations.calls, (std::vector<std::string>{expected}));
        world->destroy(&o);
        frames();
    }
    vibrations.calls.clear();
    // A real button of the screen, to show that a click without a vibration type leaves the player
    // alone.
    button("DevSetting/Buttons/AddCoins")->click();  // no vibration set on the screen's buttons
    EXPECT_TRUE(vibrations.calls.empty());
}

TEST_F(ClickFeedback, AToggleGivesFeedbackOnlyWhenItTurnsOn) {
    auto& o = world->createObject("Switch");
    o.addComponent<eng::Image>();
    auto* t = o.addComponent<eng::Toggle>();
    // Starts switched off without telling listeners, so that the setIsOn(true) below is a real
    // change and the only source of the feedback counted.
    t->setIsOnWithoutNotify(false);
    o.addComponent<OnClick_Toggle>()->vibrationType = 1;
    const int before = clickSounds();
    t->setIsOn(true);
    EXPECT_EQ(clickSounds(), before + 1);
    EXPECT_EQ(vibrations.calls, (std::vector<std::string>{"once"}));
    t->setIsOn(false);
    // Switching off adds neither a sound nor a vibration: both counts stay where switching on left
    // them.
    EXPECT_EQ(clickSounds(), before + 1);
    EXPECT_EQ(vibrations.calls.size(), 1u);
}

}  // namespace
}  // namespace dialog_test
