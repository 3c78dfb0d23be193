// The developer screen that opens each dialog by hand, and the launcher's
// request for one dialog by name.
#include "tests/game/ui/DialogFixture.h"

#include "game/app/DialogPreview.h"
#include "game/data/DataClock.h"
#include "game/data/PackedTime.h"
#include "game/economy/PanelBox.h"
#include "game/economy/PanelReward.h"
#include "game/economy/PopupBuyProp.h"
#include "game/economy/PopupRevival.h"
#include "game/home/MenuActivity.h"
#include "game/home/MenuDateLogin.h"
#include "game/home/MenuShop.h"
#include "game/home/PanelEntranceGift.h"
#include "game/home/PopupDateLoginDetail.h"

namespace dialog_test {
namespace {

using Preview = DialogTest;

// Each case clicks one button on the developer screen, gives it three frames, checks the result,
// then reloads the screen so the next button can be found again. All cases share one world, so
// whatever a dialog leaves behind has to be cleared between them.
TEST_F(Preview, EveryButtonOfTheScreenOpensItsDialog) {
    struct Case {
        const char* button;
        std::function<bool(eng::World&)> open;
    };
    // The order of the two clock rows matters, because the offset adds up and is not cleared
    // between cases. ClockHour leaves 3600 seconds, and ClockDay adds 24 hours on top, which gives
    // the 25 * 3600 seconds expected. Swapped or run alone, the day row would fail.
    const Case cases[] = {
        {"Revival", [](eng::World& w) { return w.findFirst<PopupRevival>() != nullptr; }},
        {"BuyProp", [](eng::World& w) { return w.findFirst<PopupBuyProp>() != nullptr; }},
        {"Reward", [](eng::World&) { return DialogPreview::Ins()->Reward() != nullptr; }},
        {"RewardSurvival", [](eng::World&) { return DialogPreview::Ins()->Reward() != nullptr; }},
        {"Box", [](eng::World& w) { return w.findFirst<PanelBox>() != nullptr; }},
        {"BoxReveal", [](eng::World& w) { return w.findFirst<PanelBox>() != nullptr; }},
        {"Calendar", [](eng::World& w) { return w.findFirst<MenuDateLogin>() != nullptr; }},
        {"DateProgress", [](eng::World& w) { return w.findFirst<PopupDateLoginDetail>() != nullptr; }},
        {"EntranceGift", [](eng::World&) { return PanelEntranceGift::instance.get() != nullptr; }},
        {"Activity", [](eng::World& w) { return w.findFirst<MenuActivity>() != nullptr; }},
        {"Shop", [](eng::World& w) { return w.findFirst<MenuShop>() != nullptr; }},
        {"ClockHour", [](eng::World&) { return DataClock::OffsetTicks() == 3600 * PackedTime::TicksPerSecond; }},
        {"ClockDay", [](eng::World&) { return DataClock::OffsetTicks() == 25 * 3600 * PackedTime::TicksPerSecond; }},
    };
    for (const auto& c : cases) {
        button(std::string("DevSetting/Buttons/") + c.button)->click();
        frames(3);
        EXPECT_TRUE(c.open(*world)) << c.button;
        // Close it the way a player would leave it, or tear the screen down.
        SceneMgr::Ins()->LoadScene(GameScenes::DevSetting);
        // Queue state and the time scale outlive a scene change. A dialog still marked as showing
        // would hold back the next one, and PopupRevival leaves the time scale at 0.
        resetQueues();
        SceneMgr::SetTimeScale(1);
        frames(3);
    }
    EXPECT_TRUE(errors.empty()) << errors.front();
    EXPECT_FALSE(DialogPreview::Ins()->Open("NoSuchDialog"));
    EXPECT_EQ(DialogPreview::Names().size(), 15u);
    // The clock offset is static, so adding its own negative brings it back to zero for later
    // tests.
    DataClock::AddOffsetTicks(-DataClock::OffsetTicks());
}

TEST(PreviewRequest, TheLauncherCanAskForOneDialogOverTheDeveloperScreen) {
    resetQueues();
    // Keeps SceneMgr from loading Home when it is created, so DevSetting stays the active scene.
    // The flag is static and has to be set back at the end.
    SceneMgr::loadHomeOnCreate = false;
    {
        eng::World world;
        GameBootOptions options;
        options.offscreen = true;
        GameBoot boot(world, options);
        ASSERT_TRUE(boot.launch());
        DialogPreview::Request("PopupRevival");
        eng::HeadlessDriver driver(world);
        driver.step(8);
        ASSERT_NE(world.activeScene(), nullptr);
        EXPECT_EQ(world.activeScene()->name(), "DevSetting");
        EXPECT_NE(world.findFirst<PopupRevival>(), nullptr);
        EXPECT_EQ(world.findObject("DialogPreviewRequest"), nullptr);  // done, gone
        EXPECT_EQ(world.time().timeScale, 0.0f);                       // frozen as in a run
        // The time scale is 0 here, so the popup's closing cannot depend on scaled time. Once it
        // is gone, the scale must be back at 1.
        driver.stepSeconds(9.5);
        EXPECT_EQ(world.findFirst<PopupRevival>(), nullptr);
        EXPECT_EQ(world.time().timeScale, 1.0f);
    }
    SceneMgr::loadHomeOnCreate = true;
    resetQueues();
}

}  // namespace
}  // namespace dialog_test
