// The home screen's daily unopened box, with the real skin sheet.
#include "tests/game/ui/DialogFixture.h"

#include "game/data/PrefsMgr.h"
#include "game/data/SkinSheetMgr.h"
#include "game/economy/PanelBox.h"
#include "game/economy/UnopenedBoxMgr.h"

namespace dialog_test {
namespace {

// Starts the unopened-box offer on a home screen and checks when a box appears and what claiming
// it does. SetUp clears the once-per-process flag and sets a stage at which some skins are earned.
// Each test then writes the daily flags, calls startHome() and waits for the box. The flags have
// to be set before startHome(), because the offer is decided as the home screen starts.
class Unopened : public DialogTest {
protected:
    void SetUp() override {
        DialogTest::SetUp();
        // This static survives the world, so without the reset the first test to start a home
        // screen would block the offer in all later ones.
        UnopenedBoxMgr::isChecked = false;
        DataMgr::Data().stage = 6;  // five levels cleared: some level skins are earned
    }
    void TearDown() override {
        UnopenedBoxMgr::isChecked = false;
        DialogTest::TearDown();
    }
    // The home screen starts with the offer on it.
    void startHome() {
        eng::SceneObject& o = world->createObject("UnopenedBox");
        o.addComponent<UnopenedBoxMgr>();
        frames(2);
    }
};

TEST_F(Unopened, TheOfferNeedsTodaysCalendarAndAnEarnedUnownedSkin) {
    struct Case {
        const char* what;
        int stage;
        bool calendarShown;
        bool offerShown;
        bool ownEverything;
        bool expectBox;
    };
    const Case cases[] = {
        {"calendar not shown yet today", 6, false, false, false, false},
        {"no level cleared", 1, true, false, false, false},
        {"already offered today", 6, true, true, false, false},
        {"every earned skin owned", 6, true, false, true, false},
        {"due", 6, true, false, false, true},
    };
    for (const auto& c : cases) {
        // Each later case needs a fresh fixture, since a home screen started once leaves the
        // process-wide flag set and would suppress the due offer.
        if (&c != &cases[0]) {
            TearDown();
            SetUp();
        }
        GameData& d = DataMgr::Data();
        d.stage = c.stage;
        PrefsMgr::SetFlag_Today_DateLogin_Showed(c.calendarShown);
        PrefsMgr::SetFlag_Today_UnopenedBox_Showed(c.offerShown);
        if (c.ownEverything) {
            // Grants just the skins whose condition is met at this stage, so earned skins exist
            // but none of them is unowned.
            for (auto& row : SkinSheetMgr::DataS()) {
                if (row->IsConditionEnough(d)) d.AddAvatar(*row);
            }
        }
        startHome();
        seconds(0.5);
        EXPECT_EQ(find<PanelBox>() != nullptr, c.expectBox) << c.what;
        // Showing the box sets the daily flag. When another condition blocks the offer the flag
        // stays unset, so the day's offer is not used up.
        EXPECT_EQ(PrefsMgr::Flag_Today_UnopenedBox_Showed(), c.offerShown || c.expectBox) << c.what;
        if (!c.expectBox) continue;
        PanelBox* box = find<PanelBox>();
        EXPECT_TRUE(box->skin->IsConditionEnough(d)) << c.what;
        EXPECT_FALSE(d.HasAvatar(*box->skin)) << c.what;
        EXPECT_EQ(box->textTitleShow->text(), "Surprise Box");
    }
}

TEST_F(Unopened, AClaimedBoxGrantsAndWearsTheSkinAndTheOfferComesOncePerProcess) {
    PrefsMgr::SetFlag_Today_DateLogin_Showed(true);
    startHome();
    seconds(0.5);
    PanelBox* box = find<PanelBox>();
    ASSERT_NE(box, nullptr);
    // Keeps the skin itself, because the box is gone by the time the later checks run.
    auto skin = box->skin;
    const int ads = DataMgr::Data().adCount;
    box->btnYes->click();
    frames(4);  // the simulated video pays
    EXPECT_TRUE(DataMgr::Data().HasAvatar(*skin));
    EXPECT_EQ(DataMgr::Data().adCount, ads + 1);
    EXPECT_EQ(adRequests("rvUnopenedBox"), 1);
    seconds(3);
    EXPECT_FALSE(loaded("PanelBox"));

    // Another home screen in the same process does not offer again, even when due.
    PrefsMgr::SetFlag_Today_UnopenedBox_Showed(false);
    // With the daily flag cleared, the process-wide flag is the only thing left that changed since
    // the first home screen, so it must be what holds the offer back.
    startHome();
    seconds(0.5);
    EXPECT_EQ(find<PanelBox>(), nullptr);
}

}  // namespace
}  // namespace dialog_test
