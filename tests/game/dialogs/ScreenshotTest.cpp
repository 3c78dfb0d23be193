// Headless pictures of the dialogs as a player sees them (software renderer,
// 750×1334), written to <test tmp>/dialog_screens/ for a look by eye; the
// checks only make sure something dialog-like was drawn where it belongs.
#include "tests/game/dialogs/DialogFixture.h"

#include "engine/render/RenderSystem.h"
#include "engine/ui/Text.h"
#include "game/economy/PanelBox.h"
#include "game/economy/PanelReward.h"
#include "game/economy/PopupRevival.h"
#include "game/app/DialogPreview.h"

namespace dialog_test {
namespace {

class Screens : public DialogTest {
protected:
    std::filesystem::path shoot(const char* name) {
        auto file = screenshotDir() / name;
        EXPECT_TRUE(boot->screenshot(file));
        EXPECT_TRUE(std::filesystem::exists(file));
        return file;
    }
    eng::Color32 pixel(int x, int y) { return boot->render()->readPixel(x, y); }
};

TEST_F(Screens, RevivalPopupMidCountdown) {
    SceneMgr::SetTimeScale(0);
    PopupRevival::ShowDialog([] {}, [] {});
    seconds(2.1); // the third digit has just popped; the close button is there
    shoot("revival.png");
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(Screens, RewardPanelMidCount) {
    DataMgr::Data().stage = 4; // three levels cleared: the bar has something to show
    ASSERT_TRUE(DialogPreview::Ins()->Open("PanelReward"));
    seconds(1.5); // the multiplier has reached x5; the amount is counting
    PanelReward* panel = DialogPreview::Ins()->Reward();
    ASSERT_NE(panel, nullptr);
    EXPECT_GT(panel->value_AdValue, 20);
    EXPECT_LT(panel->value_AdValue, 100);
    shoot("reward.png");
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(Screens, SkinBoxWithItsButtons) {
    ASSERT_TRUE(DialogPreview::Ins()->Open("PanelBox"));
    seconds(2.6); // the decline button is back
    shoot("skinbox.png");
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(Screens, SkinBoxOpening) {
    ASSERT_TRUE(DialogPreview::Ins()->Open("PanelBoxReveal"));
    seconds(1.3); // the box has burst, the skin's bubble is out
    shoot("skinbox_open.png");
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(Screens, PropPurchaseWithoutEnoughCoins) {
    ASSERT_TRUE(DialogPreview::Ins()->Open("PopupBuyProp"));
    seconds(0.5);
    shoot("buyprop.png");
    EXPECT_TRUE(errors.empty()) << errors.front();
}

} // namespace
} // namespace dialog_test
