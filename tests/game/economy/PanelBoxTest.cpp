// The skin box in its own scene, opened through both dialog queues.
#include "tests/game/ui/DialogFixture.h"

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ads/AdMgr.h"
#include "game/data/PrefsMgr.h"
#include "game/economy/PanelBox.h"
#include "game/economy/Wipes_PanelBox.h"

namespace dialog_test {
namespace {

// Holds what the box tests share: a level skin, a count of closings and the close callback. The
// callback's result decides who removes the box scene: false lets the box unload itself, true
// leaves that to the caller's own scene switch.
class Box : public DialogTest {
protected:
    PanelBox* box() const { return find<PanelBox>(); }
    std::shared_ptr<const SkinData> calico = skin(1005, "Calico", ObtainType::Level, 10);
    int closes = 0;
    PanelBox::Callback onClose = [this] {
        ++closes;
        return false;
    };
};

TEST_F(Box, ARevealOnlyBoxOpensAboveADialogIgnoresTheBackKeyAndClosesWhenItsAnimationEnds) {
    int generic = 0;
    // Counts back presses that reach the generic action. It must stay at 0, which shows that a
    // press during the opening is swallowed and not passed on to the screen below.
    BtnBackMgr::SetGenericAction([&] { ++generic; });
    // Ordinary dialogs and reveal-only boxes go through separate managers, each with its own
    // isShowing flag. That is why the box can open while this dialog stays up, and why only the
    // box's flag drops at the end.
    DialogManager::ShowDialog([] {});  // an ordinary dialog is on screen
    PanelBox::Show_WithoutButton(EuOpenBoxType::date_Click, skin(1003, "Snowball", ObtainType::Date, 3), onClose);
    frames(2);
    PanelBox* b = box();
    ASSERT_NE(b, nullptr);
    EXPECT_TRUE(errors.empty()) << errors.front();
    // With no button to wait for, the skin counts as claimed and the box as closing from the
    // start, while the opening animation still plays.
    EXPECT_TRUE(b->isGet);
    EXPECT_TRUE(b->isHiding);
    EXPECT_FALSE(shown("PanelBox/BtnYes"));
    EXPECT_FALSE(shown("PanelBox/BtnNo"));
    EXPECT_FALSE(shown("PanelBox/Content/FirstTitle"));
    EXPECT_FALSE(shown("PanelBox/Content/BubbleBefore"));
    EXPECT_EQ(b->presentBox->sprite(), b->presentBoxSpriteArray[1]);  // a login-calendar skin's box
    EXPECT_EQ(b->textTitleShow->text(), "Login Reward");
    EXPECT_EQ(b->nameTextArray[0]->text(), "Snowball");
    EXPECT_TRUE(b->boxAnimation->isInState("Open"));

    seconds(1.2);
    EXPECT_TRUE(shown("PanelBox/Content/BubbleAfter"));
    EXPECT_TRUE(shown("PanelBox/Content/TitleGet"));
    BtnBackMgr::Ins()->OnBackKey();  // disabled while it opens
    frames(2);
    EXPECT_EQ(closes, 0);
    EXPECT_EQ(generic, 0);
    EXPECT_TRUE(loaded("PanelBox"));

    seconds(1.4);  // the opening animation ends
    frames(3);
    EXPECT_EQ(closes, 1);
    EXPECT_FALSE(loaded("PanelBox"));
    EXPECT_FALSE(OverwrapDialogManager::isShowing);
    EXPECT_TRUE(DialogManager::isShowing);  // the ordinary dialog is still there
    EXPECT_TRUE(BtnBackMgr::Ins()->isEnable);
}

TEST_F(Box, AClaimThatDoesNotPayLeavesTheBoxClosedWithBothButtons) {
    // The answers are kept instead of called at once, so the test decides when a claim ends and
    // whether it paid.
    std::vector<PanelBox::ResultCallback> answers;
    PanelBox::Show(
        EuOpenBoxType::level, calico, [&](PanelBox::ResultCallback r) { answers.push_back(r); }, onClose, false);
    frames(2);
    ASSERT_NE(box(), nullptr);
    // The decline button stays hidden for the first 2 s, so the wait has to be a little longer.
    seconds(2.2);
    EXPECT_TRUE(shown("PanelBox/BtnYes"));
    EXPECT_TRUE(shown("PanelBox/BtnNo"));  // back after its 2 s
    EXPECT_EQ(box()->textTitleShow->text(), "New Skin!");
    EXPECT_EQ(box()->textYes->text(), "Claim");
    EXPECT_EQ(box()->textNo->text(), "No, thanks");

    button("PanelBox/BtnYes")->click();
    ASSERT_EQ(answers.size(), 1u);
    answers[0](false);
    frames(5);
    // After an unpaid claim the box is back in its idle state with both buttons within 5 frames;
    // the decline button does not wait its 2 s again, and the claim can be retried.
    EXPECT_FALSE(box()->isHiding);
    EXPECT_TRUE(box()->boxAnimation->isInState("Idle"));
    EXPECT_TRUE(shown("PanelBox/BtnYes"));
    EXPECT_TRUE(shown("PanelBox/BtnNo"));

    button("PanelBox/BtnYes")->click();
    ASSERT_EQ(answers.size(), 2u);
    answers[1](true);
    // These checks come before any frame is stepped, so the paid answer itself must lock the box
    // and the back key. Otherwise a press in the same frame could still close it.
    EXPECT_TRUE(box()->isHiding);
    EXPECT_FALSE(BtnBackMgr::Ins()->isEnable);
    EXPECT_FALSE(shown("PanelBox/Content/BubbleBefore"));
    button("PanelBox/BtnNo")->click();  // inert while opening
    frames(2);
    EXPECT_TRUE(box()->boxAnimation->isInState("Open"));
    seconds(2.6);
    frames(3);
    EXPECT_EQ(closes, 1);
    EXPECT_FALSE(loaded("PanelBox"));
    EXPECT_FALSE(DialogManager::isShowing);
    // The event counts presses of the claim button, not payments, so the unpaid try is included.
    EXPECT_EQ(events("popupSkinBox", "rvClaim"), 2);
}

TEST_F(Box, DeclinesAreCountedWithTheRewardPanelsAndEveryThirdShowsAnInterstitial) {
    int expected = 0;
    for (int count : {0, 1, 2, 3, 4, 5}) {
        // Sets the stored count before each box, so every pass tests one known step. Counts 2 and
        // 5 make the third and sixth decline, and the requests, which add up over the passes, end
        // at 2.
        PrefsMgr::SetCountNoThanks(count);
        PanelBox::Show(
            EuOpenBoxType::survival, calico, [](PanelBox::ResultCallback r) { r(false); }, onClose, true);
        frames(2);
        seconds(2.1);
        ASSERT_TRUE(shown("PanelBox/BtnNo"));
        button("PanelBox/BtnNo")->click();
        if ((count + 1) % 3 == 0) ++expected;
        EXPECT_EQ(PrefsMgr::CountNoThanks(), count + 1);
        EXPECT_EQ(adRequests("ivBox"), expected) << "decline " << count + 1;
        frames(4);
        EXPECT_FALSE(loaded("PanelBox"));
    }
    EXPECT_EQ(closes, 6);
    EXPECT_EQ(events("popupSkinBox", "noThanks"), 6);
}

TEST_F(Box, BoxesWaitForEachOtherAndEachShowsItsOwnOpening) {
    // Both boxes are requested before a frame runs, so the second has to wait with its own type,
    // skin and callbacks until the first has closed.
    PanelBox::Show(
        EuOpenBoxType::unopenedBox, calico, [](PanelBox::ResultCallback) {}, onClose, false);
    PanelBox::Show(
        EuOpenBoxType::level, skin(4010, "Princess", ObtainType::GiftBox), [](PanelBox::ResultCallback) {}, onClose,
        false);
    frames(2);
    ASSERT_EQ(world->findAll<PanelBox>().size(), 1u);
    EXPECT_EQ(box()->textTitleShow->text(), "Surprise Box");  // the first box's own title
    // A box with buttons can be left with the back key, unlike the reveal-only one, and that also
    // runs its close callback.
    BtnBackMgr::Ins()->OnBackKey();
    frames(4);
    EXPECT_EQ(closes, 1);
    ASSERT_NE(box(), nullptr);
    EXPECT_EQ(box()->textTitleShow->text(), "New Skin!");
    // The title follows the opening type, but the box picture follows how the skin is obtained:
    // this one opens as a level box and still shows the gift-box picture.
    EXPECT_EQ(box()->presentBox->sprite(), box()->presentBoxSpriteArray[2]);  // a gift-box skin's box
    EXPECT_EQ(box()->nameTextArray[0]->text(), "Princess");
}

TEST_F(Box, ACallerThatLeavesTheSceneKeepsTheBoxSceneForItsSwitch) {
    // Returning true tells the box not to unload itself, because the scene switch started here
    // already removes it. The manager's flag must drop all the same.
    PanelBox::Show_WithoutButton(EuOpenBoxType::activity, calico, [this] {
        ++closes;
        SceneMgr::Ins()->LoadScene(GameScenes::DevSetting);
        return true;
    });
    seconds(3);
    frames(3);
    EXPECT_EQ(closes, 1);
    EXPECT_FALSE(loaded("PanelBox"));  // gone with the screen switch, not by itself
    EXPECT_FALSE(OverwrapDialogManager::isShowing);
}

TEST_F(Box, TheGleamSweepsDownThreeSecondsAfterTheBoxComesUpAndThenEverySoOften) {
    PanelBox::Show(
        EuOpenBoxType::level, calico, [](PanelBox::ResultCallback) {}, onClose, false);
    frames(2);
    auto* wipes = find<Wipes_PanelBox>();
    ASSERT_NE(wipes, nullptr);
    auto y = [&] { return wipes->lightRect->anchoredPosition().y; };
    // The gleam rests at 300 and first moves 3 s after the box comes up, so this stops just short
    // of the start.
    seconds(2.9);
    EXPECT_FLOAT_EQ(y(), 300);
    float lowest = y();
    for (int f = 0; f < 72; ++f) {  // 1.2 s: down past the screen's bottom and back
        frames();
        lowest = std::min(lowest, y());
    }
    // The position is read once per frame and the gleam moves fast, so the lowest reading can miss
    // the turning point by a little; hence the wide tolerance.
    EXPECT_NEAR(lowest, -1334, 30);
    EXPECT_NEAR(y(), 300, 1);
    seconds(4.5);  // resting
    EXPECT_NEAR(y(), 300, 1);
    // The rest lasted through the 4.5 s above, so the next sweep has to begin within this 0.9 s
    // and already be below 0.
    seconds(0.9);  // the next sweep is under way
    EXPECT_LT(y(), 0);
}

}  // namespace
}  // namespace dialog_test
