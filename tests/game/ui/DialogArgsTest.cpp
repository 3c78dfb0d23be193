// What a caller hands a dialog travels as one struct of the dialog's own under
// one cache tag; a value of another type under that tag is an error that the
// dialog survives by closing, never a set of made-up callbacks.
#include "tests/game/ui/DialogFixture.h"

#include "engine/ui/Text.h"
#include "game/economy/PanelBox.h"
#include "game/economy/PanelBoxArgs.h"
#include "game/economy/PopupBuyProp.h"
#include "game/economy/PopupBuyPropArgs.h"
#include "game/economy/PopupRevival.h"
#include "game/economy/PopupRevivalArgs.h"

namespace dialog_test {
namespace {

// Makes callbacks that write their own name into `ran`, so a test can tell which ones ran and in
// which order.
class DialogArgs : public DialogTest {
protected:
    std::function<void()> note(const char* what) {
        // Only the pointer to the name is captured, so pass string literals. The callback also
        // refers to the fixture, which outlives the dialogs because TearDown destroys the world
        // first.
        return [this, what] { ran.push_back(what); };
    }
    std::vector<std::string> ran;
};

TEST_F(DialogArgs, EachDialogReadsTheStructItsShowLeft) {
    SceneMgr::SetTimeScale(0);
    PopupRevival::ShowDialog(note("revival yes"), note("revival no"));
    frames(2);
    {
        // The dialog has been up for two frames and its struct can still be found, so reading the
        // arguments does not take them out of the cache.
        std::optional<PopupRevivalArgs> args = LocalCacheMgr::FindArgs<PopupRevivalArgs>();
        ASSERT_TRUE(args && args->yesCallback && args->noCallback);
        // Called straight from the struct, past the dialog, to prove that it is the callback
        // passed to ShowDialog. The dialog knows nothing of it and stays open, so BtnYes can then
        // run the other one in the regular way.
        args->noCallback();
        ASSERT_NE(find<PopupRevival>(), nullptr);
        find<PopupRevival>()->BtnYes();
        frames(3);
    }
    EXPECT_EQ(ran, (std::vector<std::string>{"revival no", "revival yes"}));

    ran.clear();
    PopupBuyProp::ShowDialog(note("prop close"), note("prop coin"), note("prop ad"));
    frames(2);
    {
        std::optional<PopupBuyPropArgs> args = LocalCacheMgr::FindArgs<PopupBuyPropArgs>();
        ASSERT_TRUE(args && args->close && args->buyCoin && args->buyAd);
        args->buyCoin();
        args->buyAd();
        ASSERT_NE(find<PopupBuyProp>(), nullptr);
        // The two buying callbacks were called directly, but the close callback has to come from
        // the dialog itself when the back key shuts it.
        BtnBackMgr::Ins()->OnBackKey();
        frames(3);
    }
    EXPECT_EQ(ran, (std::vector<std::string>{"prop coin", "prop ad", "prop close"}));
    SceneMgr::SetTimeScale(1);

    int closes = 0;
    auto calico = skin(1005, "Calico", ObtainType::Level, 10);
    // The callback that does nothing is there so that yesCallback is set; the null passed to
    // Show_WithoutButton further down must arrive as an empty one.
    PanelBox::Show(
        EuOpenBoxType::survival, calico, [](PanelBox::ResultCallback) {},
        [&] {
            ++closes;
            return false;
        },
        true);
    frames(2);
    {
        std::optional<PanelBoxArgs> args = LocalCacheMgr::FindArgs<PanelBoxArgs>();
        ASSERT_TRUE(args);
        EXPECT_EQ(args->boxType, EuOpenBoxType::survival);
        // Shared pointers compare by address, so this asks for the very same skin object and not
        // for an equal copy.
        EXPECT_EQ(args->skin, calico);
        EXPECT_TRUE(args->yesCallback);
        EXPECT_TRUE(args->isOverwrap);
        EXPECT_FALSE(args->isGet);
        PanelBox* box = find<PanelBox>();
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->skin, calico);
        EXPECT_TRUE(box->isOverwrap);
        EXPECT_FALSE(box->isGet);
        EXPECT_EQ(box->nameTextArray[0]->text(), "Calico");
        BtnBackMgr::Ins()->OnBackKey();
        frames(4);
    }
    EXPECT_EQ(closes, 1);
    EXPECT_FALSE(OverwrapDialogManager::isShowing);

    PanelBox::Show_WithoutButton(EuOpenBoxType::daily_Click, calico, nullptr);
    // Read without stepping a frame: the struct is already in the cache when Show_WithoutButton
    // returns.
    std::optional<PanelBoxArgs> args = LocalCacheMgr::FindArgs<PanelBoxArgs>();
    ASSERT_TRUE(args);
    EXPECT_EQ(args->boxType, EuOpenBoxType::daily_Click);
    EXPECT_TRUE(args->isGet && args->isOverwrap);
    EXPECT_FALSE(args->yesCallback);
    EXPECT_TRUE(errors.empty()) << errors.front();
}

// Each case plants a value of the wrong type, loads the scene and expects the dialog to close
// itself. The planted callbacks are named "wrong ..." so that any use of them shows up in `ran`.
TEST_F(DialogArgs, AnotherTypeUnderADialogsTagIsReportedAndTheDialogClosesWithoutRunningIt) {
    struct Case {
        const char* what;
        GameScenes scene;
        const char* tag;
        std::function<void()> storeWrong;  // a mix-up: another dialog's struct under this tag
    };
    const Case cases[] = {
        {"revival", GameScenes::PopupRevival, PopupRevivalArgs::CacheTag,
         [&] {
             LocalCacheMgr::Save(PopupRevivalArgs::CacheTag,
                                 PopupBuyPropArgs{note("wrong close"), note("wrong coin"), note("wrong ad")});
         }},
        {"prop purchase", GameScenes::PopupBuyProp, PopupBuyPropArgs::CacheTag,
         [&] {
             LocalCacheMgr::Save(PopupBuyPropArgs::CacheTag, PopupRevivalArgs{note("wrong yes"), note("wrong no")});
         }},
        {"skin box", GameScenes::PanelBox, PanelBoxArgs::CacheTag,
         [&] { LocalCacheMgr::Save(PanelBoxArgs::CacheTag, skin(1005, "Calico", ObtainType::Level)); }},
    };
    for (const auto& c : cases) {
        errors.clear();
        ran.clear();
        LocalCacheMgr::Clear();
        c.storeWrong();
        SceneMgr::SetTimeScale(0);
        const GameScenes scene = c.scene;
        DialogManager::ShowDialog([scene] { SceneMgr::Ins()->LoadSceneAdditive(scene, SceneType::Default); });
        int next = 0;
        DialogManager::ShowDialog([&] { ++next; });
        frames(5);
        // An ASSERT because errors[0] is read next. The order matters too: the cache complains
        // about the type first, then the dialog about its lacking arguments.
        ASSERT_EQ(errors.size(), 2u) << c.what;  // the cache's and the dialog's
        EXPECT_NE(errors[0].find(std::string("'") + c.tag + "' holds a "), std::string::npos) << errors[0];
        EXPECT_EQ(errorsContaining(c.tag), 2) << c.what;
        EXPECT_TRUE(ran.empty()) << c.what << ": ran " << ran.front();
        EXPECT_FALSE(loaded(std::string(GameScenesName(scene)).c_str())) << c.what;
        // The counting entry ran, so the failed dialog has released the queue. That entry has no
        // scene that could close it, hence the HideDialog that follows.
        EXPECT_EQ(next, 1) << c.what;
        DialogManager::HideDialog();
        SceneMgr::SetTimeScale(1);
    }
}

}  // namespace
}  // namespace dialog_test
