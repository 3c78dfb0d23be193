// Dialogs that cannot come up: a scene file missing or broken, or a scene
// loaded without what its caller should have left in the cache. Each gives
// one clear error, the queue moves on and the screen below stays usable.
#include "tests/game/ui/DialogFixture.h"

#include <fstream>

#include "engine/resources/Resources.h"
#include "game/app/DialogPreview.h"
#include "game/economy/PanelBox.h"
#include "game/economy/PopupBuyProp.h"
#include "game/economy/PopupBuyPropArgs.h"
#include "game/economy/PopupRevival.h"
#include "game/economy/PopupRevivalArgs.h"
#include "tests/support/TestSupport.h"

namespace dialog_test {
namespace {

// Remembers the resource roots the game was launched with, so that a test can point the content
// elsewhere and still give the screen its files back. `ran` collects the names of the callbacks in
// the order they fire.
class BadInput : public DialogTest {
protected:
    void SetUp() override {
        DialogTest::SetUp();
        saved = eng::Resources::roots();
    }
    void TearDown() override {
        // Roots and cache are static and outlive the fixture, so both are put right for the next
        // test. Clearing the cache drops whatever was read from a test's temporary folder.
        eng::Resources::setRoots(saved);
        eng::Resources::clearCache();
        DialogTest::TearDown();
    }
    // The screen below still answers a tap.
    void expectUsableScreen() {
        // A test that froze time needs the scale back at 1 before this is called, because a scale
        // left at 0 counts here as an unusable screen.
        EXPECT_EQ(world->activeScene()->name(), "DevSetting");
        EXPECT_EQ(world->time().timeScale, 1.0f);
        const int before = DataMgr::Data().coin;
        button("DevSetting/Buttons/AddCoins")->click();
        EXPECT_EQ(DataMgr::Data().coin, before + 300);
    }
    std::vector<std::filesystem::path> saved;
    std::vector<std::string> ran;
};

TEST_F(BadInput, MissingDialogScenesAreReportedOnceAndTheQueueMovesOn) {
    // Content without any dialog scene (the screen is already up).
    eng::Resources::setRoots({testing_support::freshDir("empty")});
    SceneMgr::SetTimeScale(0);
    // All three dialogs are asked for in one go, so the later ones depend on the failed ones
    // before them letting go of the queue. No button ever appears, so each failure has to run its
    // caller's callback by itself.
    PopupRevival::ShowDialog([&] { ran.push_back("revival yes"); },
                             [&] {
                                 ran.push_back("revival no");
                                 SceneMgr::SetTimeScale(1);  // as the run's failure path does
                             });
    PanelBox::Show(
        EuOpenBoxType::level, skin(1005, "Calico", ObtainType::Level), nullptr,
        [&] {
            ran.push_back("box closed");
            return false;
        },
        false);
    PopupBuyProp::ShowDialog([&] { ran.push_back("prop closed"); }, [&] { ran.push_back("prop coin"); },
                             [&] { ran.push_back("prop ad"); });
    frames(3);
    // A dialog that cannot load counts as declined: its no or close callback runs, in queue order,
    // and the yes, coin and ad callbacks stay silent.
    EXPECT_EQ(ran, (std::vector<std::string>{"revival no", "box closed", "prop closed"}));
    EXPECT_EQ(errors.size(), 3u);
    EXPECT_EQ(errorsContaining("PopupRevival"), 1);
    EXPECT_EQ(errorsContaining("PanelBox"), 1);
    // The helper counts messages, so with three errors in all this means that each of them says
    // something is missing.
    EXPECT_EQ(errorsContaining("missing"), 3);
    EXPECT_FALSE(DialogManager::isShowing);
    eng::Resources::setRoots(saved);
    expectUsableScreen();
}

TEST_F(BadInput, ABrokenDialogSceneIsSkipped) {
    auto root = testing_support::freshDir("broken");
    std::filesystem::create_directories(root / "Scenes");
    // The file exists and is valid JSON; only the component type in it is unknown. That separates
    // this case from the missing file above.
    std::ofstream(root / "Scenes" / "PopupBuyProp.json")
        << R"({"objects": [{"name": "PopupBuyProp", "components": [{"type": "NoSuchComponent"}]}]})";
    auto roots = saved;
    // The broken folder goes in front so that its PopupBuyProp hides the real one, while
    // everything else is still found in the usual roots. The cache is cleared afterwards so that a
    // good copy read earlier cannot stand in for it.
    roots.insert(roots.begin(), root);
    eng::Resources::setRoots(roots);
    eng::Resources::clearCache();
    SceneMgr::SetTimeScale(0);
    PopupBuyProp::ShowDialog(
        [&] {
            ran.push_back("prop closed");
            SceneMgr::SetTimeScale(1);
        },
        nullptr, nullptr);
    int next = 0;
    // This entry loads no scene and only counts, so it stays the current dialog until HideDialog
    // is called by hand below.
    DialogManager::ShowDialog([&] { ++next; });
    frames(4);
    EXPECT_EQ(ran, (std::vector<std::string>{"prop closed"}));
    EXPECT_EQ(next, 1);
    EXPECT_EQ(errors.size(), 1u);  // the loader's, naming the file and the place
    EXPECT_EQ(errorsContaining("NoSuchComponent"), 1);
    DialogManager::HideDialog();
    expectUsableScreen();
}

TEST_F(BadInput, ADialogWhoseCacheTagsAreMissingClosesItselfAndTheQueueMovesOn) {
    struct Case {
        const char* what;
        GameScenes scene;
        const char* tag;  // named in the error
    };
    const Case cases[] = {
        {"revival", GameScenes::PopupRevival, PopupRevivalArgs::CacheTag},
        {"prop purchase", GameScenes::PopupBuyProp, PopupBuyPropArgs::CacheTag},
        {"skin box", GameScenes::PanelBox, PanelBoxArgs::CacheTag},
    };
    for (const auto& c : cases) {
        errors.clear();
        LocalCacheMgr::Clear();
        SceneMgr::SetTimeScale(0);  // frozen as for an offer
        const GameScenes scene = c.scene;
        // Queues the bare scene load without any Show call, so nothing has been saved under the
        // dialog's tag since the Clear above.
        DialogManager::ShowDialog([scene] { SceneMgr::Ins()->LoadSceneAdditive(scene, SceneType::Default); });
        int next = 0;
        DialogManager::ShowDialog([&] { ++next; });
        frames(5);
        EXPECT_EQ(errors.size(), 1u) << c.what;
        EXPECT_EQ(errorsContaining(c.tag), 1) << c.what;
        EXPECT_FALSE(loaded(std::string(GameScenesName(scene)).c_str())) << c.what;
        EXPECT_EQ(next, 1) << c.what;
        DialogManager::HideDialog();
        // The other two dialogs get no help here: expectUsableScreen wants a scale of 1, so they
        // must have unfrozen time themselves while closing.
        if (c.scene == GameScenes::PanelBox) SceneMgr::SetTimeScale(1);  // the box is no frozen offer
        expectUsableScreen();
    }
}

TEST_F(BadInput, ADialogTornDownWithItsScreenLetsGoOfTheQueueAndTheBackKey) {
    SceneMgr::SetTimeScale(0);
    PopupRevival::ShowDialog(nullptr, nullptr);
    // This kind of box is an overwrap dialog, held by OverwrapDialogManager and not by
    // DialogManager, which is why it can be up together with the revival offer.
    PanelBox::Show_WithoutButton(EuOpenBoxType::daily_Click, skin(1005, "Calico", ObtainType::Level), nullptr);
    frames(3);
    ASSERT_TRUE(loaded("PopupRevival") && loaded("PanelBox"));
    EXPECT_FALSE(BtnBackMgr::Ins()->isEnable);           // the box is opening
    SceneMgr::Ins()->LoadScene(GameScenes::DevSetting);  // a screen switch takes both away
    SceneMgr::SetTimeScale(1);
    frames(3);
    EXPECT_FALSE(loaded("PopupRevival"));
    EXPECT_FALSE(loaded("PanelBox"));
    // Both flags are static and outlive the scenes. If a destroyed dialog left one set, later
    // dialogs would wait for a close that never comes.
    EXPECT_FALSE(DialogManager::isShowing);
    EXPECT_FALSE(OverwrapDialogManager::isShowing);
    EXPECT_TRUE(BtnBackMgr::Ins()->isEnable);
    int opened = 0;
    DialogManager::ShowDialog([&] { ++opened; });
    // No frame is stepped before this check: with nothing showing, ShowDialog runs its callback at
    // once.
    EXPECT_EQ(opened, 1);
    DialogManager::HideDialog();
    // The message part is evaluated only when the expectation fails, so front() is not reached on
    // an empty list.
    EXPECT_TRUE(errors.empty()) << errors.front();
}

}  // namespace
}  // namespace dialog_test
