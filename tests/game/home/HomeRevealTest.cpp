// The home screen as a new player meets it: entrance groups revealed one run
// at a time with their focuses, kept across a restart; survival unlocked by
// passing level 10 or by a video; the mode switch; the progress strip and the
// entrance column's height.
#include "tests/game/home/HomeFixture.h"

#include "engine/resources/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "game/data/PrefsMgr.h"
#include "game/home/EntranceUnlock.h"
#include "game/home/HomeEntranceSize.h"
#include "game/home/LevelGroup.h"
#include "game/home/LevelGroupItem.h"
#include "game/home/PanelSwitchModeNew.h"
#include "game/ui/C_Focus.h"

namespace home_test {
namespace {

// Object names under FocusUI, in the order focusShowing() tries them. A focus missing from this
// list would go unnoticed by the checks that nothing is focused.
const char* const kFocuses[] = {"FocusSkin",     "FocusSignIn",     "FocusShop",         "FocusEntranceGift",
                                "FocusActivity", "FocusSwitchMode", "FocusUnlockByLevel"};

class HomeReveal : public HomeTest {
protected:
    std::string focusShowing() const {
        // If two focuses were up at once, the earlier one in kFocuses would be reported. The empty
        // string means none is up.
        for (const char* f : kFocuses) {
            if (shown(std::string("FocusUI/") + f)) return f;
        }
        return "";
    }
    bool interactable(const std::string& path) const {
        // A missing object or one without a Button gives false, the same as a button that is
        // switched off.
        eng::SceneObject* o = object(path);
        auto* b = o ? o->getComponent<eng::Button>() : nullptr;
        return b && b->interactable();
    }
    // Taps start, and comes home again once the run's screen is up.
    void startRunAndComeHome() {
        // Read before the tap, so the check below proves that one tap on start counts as exactly
        // one run.
        const int clicks = PrefsMgr::CountClickGo();
        tap(*object("UI/BtnStart"));
        ASSERT_TRUE(until([&] { return activeScene() == "Gaming_Level"; }, 60)) << errorText();
        EXPECT_EQ(PrefsMgr::CountClickGo(), clicks + 1);
        // Straight home from the first stage's frozen tutorial: the run's own
        // ways home leave the clock running, so do the same.
        SceneMgr::SetTimeScale(1);
        SceneMgr::Ins()->LoadScene(GameScenes::Home);
        ASSERT_TRUE(atHome());
        frames(2);
    }
    // Waits for `name` to come up, then for it to close by itself.
    void expectFocusThenClose(const char* name, double within = 1.0) {
        // `within` is in seconds and becomes frames at 60 a second plus two spare: the default 1.0
        // allows 62 frames.
        ASSERT_TRUE(until([&] { return focusShowing() == name; }, int(within * 60) + 2))
            << "got '" << focusShowing() << "'";
        // Waits for this focus to go, not for an empty screen, so it also ends when the next focus
        // takes over at once. The limit of 360 frames is longer than the longest focus checked
        // here, the mode switch's five seconds.
        ASSERT_TRUE(until([&] { return focusShowing() != name; }, 6 * 60)) << name;
    }
    eng::Vec2 anchored(const std::string& path) const {
        // Dereferences the lookup without a check, so the path must exist.
        return eng::RectTransform::of(*object(path))->anchoredPosition();
    }
};

TEST_F(HomeReveal, FiveRunsRevealTheEntranceGroupsInOrderEachWithItsFocusAndARestartKeepsThem) {
    launch();
    // Gives a reveal that should not happen time to start before the groups are checked as hidden.
    frames(30);
    // Fresh: the start button and the strip only.
    for (const char* hidden : {"UI/BottomBar/BtnSkin", "UI/Column/BtnDateSignIn", "UI/Side/BtnShop",
                               "UI/Side/BtnEntranceGift", "UI/Column/BtnActivity", "UI/SwitchMode"}) {
        EXPECT_FALSE(shown(hidden)) << hidden;
    }
    // The bar waits 500 units below its place; after the first run the same value must be 0.
    EXPECT_EQ(anchored("UI/BottomBar").y, -500);
    EXPECT_TRUE(shown("UI/BtnStart"));
    EXPECT_TRUE(shown("UI/Menu/PanelLevel/LevelGroup"));
    EXPECT_EQ(focusShowing(), "");

    // Run 1: the bottom bar slides up, a focus on skins, then on the calendar, then the mode switch slides in.
    startRunAndComeHome();
    // A group's buttons stay off while its reveal is playing and are checked as on once it has
    // ended.
    EXPECT_FALSE(interactable("UI/BottomBar/BtnSkin"));
    expectFocusThenClose("FocusSkin");
    expectFocusThenClose("FocusSignIn");
    EXPECT_TRUE(shown("UI/SwitchMode"));
    // The comparison is exact, so the slide has to land on 0 itself within 60 frames, not merely
    // come near it.
    ASSERT_TRUE(until([&] { return anchored("UI/SwitchMode").x == 0; }, 60));
    EXPECT_TRUE(interactable("UI/BottomBar/BtnSkin"));
    EXPECT_TRUE(interactable("UI/Column/BtnDateSignIn"));
    EXPECT_EQ(anchored("UI/BottomBar").y, 0);
    // The stored flag marks the first reveal as done. The shop staying hidden shows that one visit
    // reveals one group only.
    EXPECT_TRUE(PrefsMgr::Unlock_1());
    EXPECT_FALSE(shown("UI/Side/BtnShop"));

    // Run 2: shop slides in to x 400 with its focus, then the gift to x -20 with its own.
    startRunAndComeHome();
    expectFocusThenClose("FocusShop");
    EXPECT_EQ(anchored("UI/Side/BtnShop").x, 400);
    expectFocusThenClose("FocusEntranceGift");
    EXPECT_EQ(anchored("UI/Side/BtnEntranceGift").x, -20);
    EXPECT_TRUE(interactable("UI/Side/BtnShop") && interactable("UI/Side/BtnEntranceGift"));
    EXPECT_FALSE(shown("UI/Column/BtnActivity"));

    // Run 3: the activity, focused a moment after the screen comes up.
    startRunAndComeHome();
    EXPECT_TRUE(shown("UI/Column/BtnActivity"));
    EXPECT_FALSE(interactable("UI/Column/BtnActivity"));
    expectFocusThenClose("FocusActivity");
    EXPECT_TRUE(interactable("UI/Column/BtnActivity"));

    // Run 4: the mode switch, five seconds; its buttons wait for it.
    startRunAndComeHome();
    ASSERT_TRUE(until([&] { return focusShowing() == "FocusSwitchMode"; }, 10));
    EXPECT_FALSE(interactable("UI/SwitchMode/BtnSurvivalUnlock"));
    // The two waits bracket the five seconds: the focus is still up after 4.5 and gone after 4.5 +
    // 0.7 = 5.2.
    seconds(4.5);
    EXPECT_EQ(focusShowing(), "FocusSwitchMode");
    seconds(0.7);
    EXPECT_EQ(focusShowing(), "");
    EXPECT_TRUE(interactable("UI/SwitchMode/BtnSurvivalUnlock"));
    EXPECT_TRUE(PrefsMgr::Unlock_4());

    // Run 5 and a restart: everything as it was, nothing focused.
    startRunAndComeHome();
    // Visit 0 looks at home after the fifth run. The relaunch at its end makes visit 1 repeat the
    // same checks on stored data alone.
    for (int visit = 0; visit < 2; ++visit) {
        seconds(1);
        EXPECT_EQ(focusShowing(), "") << visit;
        for (const char* on :
             {"UI/BottomBar/BtnSkin", "UI/BottomBar/BtnSetting", "UI/Column/BtnDateSignIn", "UI/Side/BtnShop",
              "UI/Side/BtnEntranceGift", "UI/Column/BtnActivity", "UI/SwitchMode"}) {
            EXPECT_TRUE(shown(on)) << on << " visit " << visit;
        }
        if (visit == 0) relaunch();
    }
    // Five taps on start, read after the restart: the count was stored and the relaunch added
    // nothing to it.
    EXPECT_EQ(PrefsMgr::CountClickGo(), 5);
    EXPECT_TRUE(errors.empty()) << errorText();
}

TEST_F(HomeReveal, GroupsOneToThreeShowWithoutAnimationOnceTheirFlagsAreSet) {
    // Seeded before launch() so that home finds the state of a player whose reveals are all behind
    // them.
    PrefsMgr::SetCountClickGo(3);
    for (auto set : {PrefsMgr::SetUnlock_1, PrefsMgr::SetUnlock_2, PrefsMgr::SetUnlock_3, PrefsMgr::SetUnlock_4})
        set(true);
    launch();
    // One frame is too short for a slide, so the final positions below show that the groups were
    // placed directly.
    frames(1);
    EXPECT_EQ(anchored("UI/BottomBar").y, 0);
    EXPECT_EQ(anchored("UI/Side/BtnShop").x, 400);
    EXPECT_EQ(anchored("UI/SwitchMode").x, 0);
    for (const char* on : {"UI/BottomBar/BtnSkin", "UI/Side/BtnShop", "UI/Column/BtnActivity", "UI/SwitchMode"}) {
        EXPECT_TRUE(shown(on)) << on;
        // The mode switch is a panel whose buttons are its children, so interactable() on the
        // panel's own path would not tell anything.
        if (std::string(on) != "UI/SwitchMode") {
            EXPECT_TRUE(interactable(on)) << on;
        }
    }
    // Long enough for a delayed focus to appear, as the activity's does a moment after the screen
    // comes up.
    seconds(3);
    EXPECT_EQ(focusShowing(), "");
    EXPECT_FALSE(find<EntranceUnlock>()->IsRevealing());
}

TEST_F(HomeReveal, TheFourthRevealIsSkippedWhenSurvivalIsAlreadyUnlocked) {
    // Four runs with flags 1 to 3 set and 4 unset is the state in which the fourth reveal is due;
    // unlocked survival is the one thing that holds it back.
    PrefsMgr::SetCountClickGo(4);
    for (auto set : {PrefsMgr::SetUnlock_1, PrefsMgr::SetUnlock_2, PrefsMgr::SetUnlock_3}) set(true);
    PrefsMgr::SetIsSurvivalUnlocked(true);
    launch();
    seconds(2);
    EXPECT_EQ(focusShowing(), "");
    // Skipping the reveal does not mark it as done: the flag stays unset.
    EXPECT_FALSE(PrefsMgr::Unlock_4());
    EXPECT_TRUE(shown("UI/SwitchMode/BtnSurvival"));
    EXPECT_FALSE(shown("UI/SwitchMode/BtnSurvivalUnlock"));
}

TEST_F(HomeReveal, PassingLevelTenUnlocksSurvivalWithItsFocusAndNeverAsksForAVideo) {
    PrefsMgr::SetCountClickGo(5);
    // The stage is the one to play next, so 11 means level 10 is passed. It is saved before the
    // launch so that the game starts from a stored record.
    DataMgr::Data().stage = 11;
    DataMgr::SaveAll();
    launch();
    // The unlock is already recorded when launch() returns, before its focus is waited for.
    EXPECT_TRUE(PrefsMgr::IsSurvivalUnlocked());
    ASSERT_TRUE(until([&] { return focusShowing() == "FocusUnlockByLevel"; }, 10));
    EXPECT_TRUE(shown("UI/SwitchMode/BtnSurvival"));
    EXPECT_FALSE(shown("UI/SwitchMode/BtnSurvivalUnlock"));
    seconds(3);
    EXPECT_EQ(focusShowing(), "");
    // No request with this reason was logged, so the unlock came from the level alone.
    EXPECT_EQ(adRequests("rvUnlockSurvival"), 0);
    // Once only: the next visit has nothing to unlock.
    relaunch();
    seconds(1);
    EXPECT_EQ(focusShowing(), "");
}

TEST_F(HomeReveal, AVideoUnlocksSurvivalOnAFreshInstallAndTheSwitchStartsTheOtherModesRun) {
    // With every reveal already done, no focus comes up over the switch while the test taps it.
    PrefsMgr::SetCountClickGo(5);
    for (auto set : {PrefsMgr::SetUnlock_1, PrefsMgr::SetUnlock_2, PrefsMgr::SetUnlock_3, PrefsMgr::SetUnlock_4})
        set(true);
    launch();
    frames(5);
    EXPECT_FALSE(PrefsMgr::IsSurvivalUnlocked());
    ASSERT_TRUE(shown("UI/SwitchMode/BtnSurvivalUnlock"));
    EXPECT_TRUE(shown("UI/SwitchMode/BtnSurvivalUnlock/NeedLevel10"));
    // Kept to compare against, so the check is that this one video added exactly one to the count.
    const int ads = DataMgr::Data().adCount;
    tap(*object("UI/SwitchMode/BtnSurvivalUnlock"));
    // The simulated video pays out; home comes back in survival mode.
    ASSERT_TRUE(until([&] { return PrefsMgr::IsInSurvival(); }, 600)) << errorText();
    ASSERT_TRUE(atHome());
    frames(3);
    EXPECT_TRUE(PrefsMgr::IsSurvivalUnlocked());
    EXPECT_EQ(DataMgr::Data().adCount, ads + 1);
    EXPECT_EQ(adRequests("rvUnlockSurvival"), 1);
    EXPECT_TRUE(shown("UI/Menu/PanelSurvival"));
    EXPECT_FALSE(shown("UI/Menu/PanelLevel"));
    EXPECT_TRUE(shown("UI/BtnStartSurvival"));
    EXPECT_FALSE(shown("UI/BtnStart"));

    // Level from survival: the switch reloads home in level mode.
    tap(*object("UI/SwitchMode/BtnLevel"));
    // Two waits are needed: the stored mode says that the tap was taken, while atHome() and the
    // extra frames let the screen settle before its panels are checked.
    ASSERT_TRUE(until([&] { return !PrefsMgr::IsInSurvival(); }, 10));
    ASSERT_TRUE(atHome());
    frames(3);
    EXPECT_TRUE(shown("UI/BtnStart"));
    EXPECT_TRUE(shown("UI/Menu/PanelLevel"));
    // And back to survival, whose start button starts the survival run.
    tap(*object("UI/SwitchMode/BtnSurvival"));
    ASSERT_TRUE(until([&] { return PrefsMgr::IsInSurvival(); }, 10));
    ASSERT_TRUE(atHome());
    frames(3);
    // Survival runs raise the same counter as level runs, so it is read again just before the tap.
    const int clicks = PrefsMgr::CountClickGo();
    tap(*object("UI/BtnStartSurvival"));
    EXPECT_EQ(PrefsMgr::CountClickGo(), clicks + 1);
    EXPECT_EQ(events("home_click", "start_survival"), 1);
    // resolve() gives an empty result when the scene file does not exist. The click checks above
    // have run by then; only the wait for the scene is left out.
    if (eng::Resources::resolve("Scenes/Gaming_Survival", {".json"}).empty()) GTEST_SKIP() << "no survival scene yet";
    ASSERT_TRUE(until([&] { return activeScene() == "Gaming_Survival"; }, 60)) << errorText();
}

// The plainer switch, built beside the scene's own: one button to the other
// mode, the video unlock in place of survival while it is locked.
TEST_F(HomeReveal, ThePlainerModeSwitchOffersTheOtherModeOnly) {
    PrefsMgr::SetCountClickGo(5);
    for (auto set : {PrefsMgr::SetUnlock_1, PrefsMgr::SetUnlock_2, PrefsMgr::SetUnlock_3, PrefsMgr::SetUnlock_4})
        set(true);
    launch();
    // The first two fields are the stored state to set, the other three say which buttons must
    // then be active.
    struct Case {
        bool unlocked, inSurvival;
        bool level, survival, unlock;
    };
    // Locked in level mode offers the video unlock, unlocked in level mode offers survival, and
    // survival mode offers level. Exactly one button is expected each time.
    for (Case c : {Case{false, false, false, false, true}, Case{true, false, false, true, false},
                   Case{true, true, true, false, false}}) {
        PrefsMgr::SetIsSurvivalUnlocked(c.unlocked);
        PrefsMgr::SetIsInSurvival(c.inSurvival);
        eng::SceneObject& panel = object("UI")->createChild("SwitchNew");
        // Switched off while it is put together and on again only after its three button
        // references are set, so the component does not start up half wired.
        panel.setActive(false);
        panel.addComponent<eng::RectTransform>()->setSizeDelta({400, 100});
        auto* sw = panel.addComponent<PanelSwitchModeNew>();
        // At 120 wide and 130 apart, neighbours leave a gap of 10: the left one ends at -70 and
        // the middle one starts at -60. A tap on a middle therefore lands on one button only.
        auto button = [&](const char* name, float x) {
            eng::SceneObject& b = panel.createChild(name);
            auto* rt = b.addComponent<eng::RectTransform>();
            rt->setSizeDelta({120, 80});
            rt->setAnchoredPosition({x, 0});
            b.addComponent<eng::Image>();
            return b.addComponent<eng::Button>()->ref<eng::Button>();
        };
        sw->btnLevel = button("Level", -130);
        sw->btnSurvival = button("Survival", 0);
        sw->btnSurvival_Unlock = button("Unlock", 130);
        panel.setActive(true);
        frames(2);
        EXPECT_EQ(sw->btnLevel->object().activeSelf(), c.level) << c.unlocked << c.inSurvival;
        EXPECT_EQ(sw->btnSurvival->object().activeSelf(), c.survival) << c.unlocked << c.inSurvival;
        EXPECT_EQ(sw->btnSurvival_Unlock->object().activeSelf(), c.unlock) << c.unlocked << c.inSurvival;
        // Only this case taps, and the tap reloads home. The other cases remove their panel by
        // hand, and step a frame, so the next one starts with a fresh "SwitchNew".
        if (c.inSurvival) {
            tap(sw->btnLevel->object());
            ASSERT_TRUE(until([&] { return !PrefsMgr::IsInSurvival(); }, 10));
            EXPECT_EQ(events("home_click", "switchLevelModel"), 1);
            ASSERT_TRUE(atHome());
        } else {
            world->destroy(&panel);
            frames();
        }
    }
}

TEST_F(HomeReveal, TheProgressStripShowsTheTenStagesAroundTheRecordsStage) {
    struct Case {
        int stage, first;
        float fill;
    };
    // The strip starts at the first stage of the current block of ten: 1 for stage 1, 11 for both
    // 11 and 20. The fill is 0 on a block's first stage; at stage 20, nine stages further on, it
    // is 490.5, or 54.5 a stage.
    for (Case c : {Case{1, 1, 0}, Case{11, 11, 0}, Case{20, 11, 490.5f}}) {
        DataMgr::Data().stage = c.stage;
        DataMgr::SaveAll();
        // Only the first case has no world yet. Later ones must relaunch, so that the old world is
        // taken down and the record just saved is loaded again.
        if (world)
            relaunch();
        else
            launch();
        frames(2);
        LevelGroup* strip = find<LevelGroup>();
        ASSERT_TRUE(strip);
        for (size_t k = 0; k < strip->items.size(); ++k) {
            EXPECT_EQ(strip->items[k]->stage, c.first + int(k)) << c.stage;
        }
        EXPECT_FLOAT_EQ(strip->rectProcess->sizeDelta().x, c.fill) << c.stage;
    }
}

// Uses a bare world without the fixture, since the column's height depends on its layout and
// children, not on the game.
TEST(HomeEntranceColumn, IsThePaddingPlusItsEntrancesAndTheSpacingBetweenThem) {
    eng::World world;
    eng::Scene& scene = world.createScene("Column");
    world.setActiveScene(&scene);
    eng::SceneObject& column = world.createObject("Column");
    column.addComponent<eng::RectTransform>()->setSizeDelta({120, 10});
    auto* layout = column.addComponent<eng::VerticalLayoutGroup>();
    layout->setPadding({0, 0, 10, 6});
    layout->setSpacing(12.5f);
    auto* size = column.addComponent<HomeEntranceSize>();
    std::vector<eng::SceneObject*> entrances;
    for (int i = 0; i < 3; ++i) {
        entrances.push_back(&column.createChild("Entrance" + std::to_string(i)));
        entrances.back()->addComponent<eng::RectTransform>();
    }
    struct Case {
        int shown;
        float height;
    };
    // Padding alone is 10 + 6 = 16. One entrance adds 50 and no spacing; three add 3 x 50 = 150
    // and two gaps of 12.5 = 25, which makes 191. The 50 comes from the component's side: the test
    // gives the entrances no size.
    for (Case c : {Case{0, 16}, Case{1, 16 + 50}, Case{3, 16 + 25 + 150}}) {
        // Entrances that are switched off must add neither height nor spacing. UpdateSize() is
        // called directly, so no frame has to be stepped.
        for (int i = 0; i < 3; ++i) entrances[size_t(i)]->setActive(i < c.shown);
        size->UpdateSize();
        EXPECT_FLOAT_EQ(eng::RectTransform::of(column)->sizeDelta().y, c.height) << c.shown;
        // Only the height may change; the width stays as it was set above.
        EXPECT_FLOAT_EQ(eng::RectTransform::of(column)->sizeDelta().x, 120);
    }
}

}  // namespace
}  // namespace home_test
