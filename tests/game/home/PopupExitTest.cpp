// The quit confirmation on the real Home screen, opened by the back key, and
// the dialog queues letting go of a dialog whose scene never comes up.
#include "tests/game/ui/DialogFixture.h"

#include <fstream>

#include "engine/input/InputSystem.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Text.h"
#include "game/data/StorageMgr.h"
#include "game/economy/PopupRevival.h"
#include "game/home/PopupExit.h"
#include "game/ui/DialogScene.h"
#include "game/ui/LanguageMgr.h"
#include "tests/support/TestSupport.h"

namespace dialog_test {
namespace {

class ExitPopup : public DialogTest {
protected:
    void SetUp() override {
        DialogTest::SetUp();
        SceneMgr::Ins()->LoadScene(GameScenes::Home);
        frames(3);
        ASSERT_EQ(world->activeScene()->name(), "Home");
        errors.clear();
    }
    void backKey() {
        boot->input()->pressKey(eng::Key::Escape);
        frames();
        boot->input()->releaseKey(eng::Key::Escape);
        frames(3);
    }
    PopupExit* popup() const { return find<PopupExit>(); }
};

TEST_F(ExitPopup, TheBackKeyOnHomeAsksWhetherToQuitAndTheBackKeyAgainHidesIt) {
    backKey();
    ASSERT_TRUE(loaded("PopupExit")) << (errors.empty() ? "" : errors.front());
    ASSERT_NE(popup(), nullptr);
    EXPECT_TRUE(shown("PopupExit/Panel"));
    EXPECT_EQ(popup()->textTitle->text(), LanguageMgr::GetWordUI("exitTitle"));
    EXPECT_EQ(popup()->textInfo->text(), "Are you sure you want to quit?");
    EXPECT_EQ(popup()->textYes->text(), LanguageMgr::GetWordUI("exitYes"));
    EXPECT_EQ(popup()->textNo->text(), LanguageMgr::GetWordUI("exitNo"));
    EXPECT_TRUE(DialogManager::isShowing);

    backKey();
    EXPECT_FALSE(loaded("PopupExit"));
    EXPECT_FALSE(DialogManager::isShowing);
    EXPECT_FALSE(SceneMgr::Ins()->Exists(GameScenes::PopupExit));
    EXPECT_EQ(events("popExit", "exit"), 0);

    // The next offer of a run comes up: the queue was let go.
    SceneMgr::SetTimeScale(0);
    int declined = 0;
    PopupRevival::ShowDialog(nullptr, [&] { ++declined; });
    frames(3);
    EXPECT_TRUE(loaded("PopupRevival"));
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(ExitPopup, CancelAndCloseHideItYesSavesAndAsksTheEngineToQuit) {
    for (const char* button : {"PopupExit/Panel/BtnNo", "PopupExit/Panel/BtnClose"}) {
        backKey();
        ASSERT_TRUE(loaded("PopupExit")) << button;
        this->button(button)->click();
        frames(3);
        EXPECT_FALSE(loaded("PopupExit")) << button;
        EXPECT_FALSE(DialogManager::isShowing) << button;
        EXPECT_TRUE(BtnBackMgr::Ins()->backActionStack.empty()) << button;
    }
    EXPECT_EQ(events("popExit", "cancel"), 2);

    backKey();
    // A screen switch under it keeps it: it only leaves by closing.
    SceneMgr::Ins()->LoadScene(GameScenes::DevSetting);
    frames(3);
    ASSERT_TRUE(loaded("PopupExit"));
    DataMgr::Data().coin = 4321;  // changed and not yet saved
    button("PopupExit/Panel/BtnYes")->click();
    EXPECT_EQ(events("popExit", "exit"), 1);
    EXPECT_TRUE(world->quitRequested());
    DataMgr::UnloadForTests();
    EXPECT_EQ(DataMgr::Data().coin, 4321);  // read back from the save file
    EXPECT_TRUE(errors.empty()) << errors.front();
}

// Each way a dialog's scene can fail to come up releases its queue, with one
// error, and a failure noticed late never releases the dialog after it.
TEST_F(ExitPopup, ADialogSceneThatCannotLoadByAnyPathReleasesItsQueueWithOneError) {
    auto root = testing_support::freshDir("dialogs");
    std::filesystem::create_directories(root / "Scenes");
    std::ofstream(root / "Scenes" / "PopupActivity.json") << R"({"objects": [{"name": "Cut")";
    auto saved = eng::Resources::roots();
    auto roots = saved;
    roots.insert(roots.begin(), root);
    eng::Resources::setRoots(roots);
    eng::Resources::clearCache();

    struct Case {
        const char* what;
        bool overlay;  // opened on the skin-box queue
        bool direct;   // the opener loads through the scene manager itself
        GameScenes scene;
        bool hidesAtOnce;  // the opener tells the queue it is done before the failure shows
    };
    const Case cases[] = {
        {"a missing scene loaded directly", false, true, GameScenes::PopupPurchase, false},
        {"a truncated scene loaded directly", false, true, GameScenes::PopupActivity, false},
        {"a missing scene through the dialog scene", false, false, GameScenes::PopupPurchase, false},
        {"a truncated scene through the dialog scene", false, false, GameScenes::PopupActivity, false},
        {"a missing scene on the overlay queue", true, true, GameScenes::PopupPurchase, false},
        {"a failure after its dialog has moved on", false, true, GameScenes::PopupPurchase, true},
    };
    for (const auto& c : cases) {
        errors.clear();
        resetQueues();
        const GameScenes scene = c.scene;
        const bool direct = c.direct, hides = c.hidesAtOnce;
        auto open = [scene, direct, hides] {
            if (direct)
                SceneMgr::Ins()->LoadSceneAdditive(scene, SceneType::Default);
            else
                DialogScene::Open(scene, SceneType::Default, nullptr);
            if (hides) DialogManager::HideDialog();
        };
        // Two dialogs wait behind it; the first of them holds the queue once it opens.
        int second = 0, third = 0;
        auto openSecond = [&second] { ++second; };
        auto openThird = [&third] { ++third; };
        if (c.overlay) {
            for (auto& o :
                 {std::function<void()>(open), std::function<void()>(openSecond), std::function<void()>(openThird)})
                OverwrapDialogManager::ShowDialog(o, OverwrapDialogCategory::Other);
        } else {
            for (auto& o :
                 {std::function<void()>(open), std::function<void()>(openSecond), std::function<void()>(openThird)})
                DialogManager::ShowDialog(o);
        }
        frames(4);
        EXPECT_EQ(second, 1) << c.what;
        EXPECT_EQ(third, 0) << c.what;
        EXPECT_EQ(errors.size(), 1u) << c.what;
        EXPECT_TRUE(c.overlay ? OverwrapDialogManager::isShowing : DialogManager::isShowing) << c.what;
        EXPECT_FALSE(loaded(std::string(GameScenesName(scene)).c_str())) << c.what;
    }
    eng::Resources::setRoots(saved);
    eng::Resources::clearCache();
}

}  // namespace
}  // namespace dialog_test
