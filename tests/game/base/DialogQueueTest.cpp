// The two dialog queues and the back-key stack.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/time/HeadlessDriver.h"
#include "game/base/DialogManager.h"
#include "game/base/OverwrapDialogManager.h"
#include "game/ui/BtnBackMgr.h"

namespace {

// Both queues are static, so they are reset before and after each test. The reset afterwards also
// drops waiting openers, which hold a pointer to this fixture.
class DialogQueue : public ::testing::Test {
protected:
    void SetUp() override {
        DialogManager::ResetAll();
        OverwrapDialogManager::ResetAll();
    }
    void TearDown() override { SetUp(); }

    // The returned opener just records its name and never hides itself, so its dialog counts as
    // showing until the test calls HideDialog. The name is copied because the opener may run much
    // later.
    std::function<void()> opener(const std::string& name) {
        return [this, name] { opened.push_back(name); };
    }
    std::vector<std::string> opened;
};

struct QueueStep {
    char op;           // 's' ShowDialog, 'f' ShowDialogFastest, 'h' HideDialog
    const char* name;  // the dialog shown (s, f)
};

// One script of calls against a fresh queue. The expected list holds just the dialogs that opened,
// so one still waiting at the end is missing from it.
struct QueueCase {
    const char* what;
    std::vector<QueueStep> steps;
    std::vector<std::string> opened;  // in the order they opened
    bool showingAtEnd;
};

// Take the steps A, B, fastest C, hide, hide. A opens at once and B waits, then C is put ahead of
// B. The first hide opens C and the second opens B, giving A, C, B with B still showing.
TEST_F(DialogQueue, OpensOneDialogAtATimeAndTheFastestJumpsAhead) {
    const QueueCase cases[] = {
        {"a second dialog waits for the first to hide", {{'s', "A"}, {'s', "B"}}, {"A"}, true},
        {"hiding the first opens the second; hiding that idles",
         {{'s', "A"}, {'s', "B"}, {'h', ""}, {'h', ""}},
         {"A", "B"},
         false},
        {"queued in order", {{'s', "A"}, {'s', "B"}, {'s', "C"}, {'h', ""}, {'h', ""}}, {"A", "B", "C"}, true},
        {"the fastest goes before those already waiting",
         {{'s', "A"}, {'s', "B"}, {'f', "C"}, {'h', ""}, {'h', ""}},
         {"A", "C", "B"},
         true},
        {"the fastest on an idle queue opens at once", {{'f', "A"}, {'s', "B"}}, {"A"}, true},
        {"a hide on an idle queue changes nothing", {{'h', ""}, {'s', "A"}}, {"A"}, true},
    };
    for (const auto& c : cases) {
        // The cases share one static queue, so it is reset by hand here; a dialog left showing by
        // the previous case would make the next one's first dialog wait.
        SetUp();
        opened.clear();
        for (const auto& s : c.steps) {
            if (s.op == 's') DialogManager::ShowDialog(opener(s.name));
            if (s.op == 'f') DialogManager::ShowDialogFastest(opener(s.name));
            if (s.op == 'h') DialogManager::HideDialog();
        }
        EXPECT_EQ(opened, c.opened) << c.what;
        EXPECT_EQ(DialogManager::isShowing, c.showingAtEnd) << c.what;
    }
}

// RemoveAllCallback empties the waiting list but leaves isShowing set, so C waits behind A instead
// of opening. ResetAll drops C and clears the flag as well, which is why D opens at once and the
// result is A, D.
TEST_F(DialogQueue, ResetAndRemoveDropWaitingOpeners) {
    DialogManager::ShowDialog(opener("A"));
    DialogManager::ShowDialog(opener("B"));
    EXPECT_TRUE(DialogManager::ExistsDialog());
    DialogManager::RemoveAllCallback();
    EXPECT_FALSE(DialogManager::ExistsDialog());
    EXPECT_TRUE(DialogManager::isShowing);  // the dialog on screen stays
    DialogManager::ShowDialog(opener("C"));
    DialogManager::ResetAll();
    EXPECT_FALSE(DialogManager::isShowing);
    DialogManager::ShowDialog(opener("D"));
    EXPECT_EQ(opened, (std::vector<std::string>{"A", "D"}));
}

TEST_F(DialogQueue, TheOverlayQueueIsIndependent) {
    DialogManager::ShowDialog(opener("dialog"));
    OverwrapDialogManager::ShowDialog(opener("box 1"), OverwrapDialogCategory::Other);
    OverwrapDialogManager::ShowDialog(opener("box 2"), OverwrapDialogCategory::Other);
    OverwrapDialogManager::ShowDialogFastest(opener("box 3"), OverwrapDialogCategory::Other);
    EXPECT_EQ(opened, (std::vector<std::string>{"dialog", "box 1"}));
    // Box 3 was queued as the fastest, so it opens before box 2. Box 2 is still waiting at the end
    // of the test, which is what ExistsDialog reports there.
    OverwrapDialogManager::HideDialog();
    EXPECT_EQ(opened.back(), "box 3");
    EXPECT_TRUE(DialogManager::isShowing);
    DialogManager::HideDialog();
    EXPECT_FALSE(DialogManager::isShowing);
    EXPECT_TRUE(OverwrapDialogManager::isShowing);
    EXPECT_TRUE(OverwrapDialogManager::ExistsDialog());
}

// A single HideDialog has to get past the broken opener: it closes A, logs the exception as one
// error and goes on to C. If the queue stopped at the failure, C would wait for a hide that no
// dialog on screen could trigger.
TEST_F(DialogQueue, AnOpenerThatThrowsIsReportedAndTheQueueMovesOn) {
    int errors = 0;
    // The comparison adds 1 for an error and 0 for any other level. The previous sink is put back
    // before the checks, since this one refers to a local.
    auto old = eng::Log::setSink([&](eng::LogLevel l, const std::string&) { errors += l == eng::LogLevel::Error; });
    DialogManager::ShowDialog(opener("A"));
    DialogManager::ShowDialog([] { throw std::runtime_error("scene broken"); });
    DialogManager::ShowDialog(opener("C"));
    DialogManager::HideDialog();  // the broken one fails, C opens in its place
    eng::Log::setSink(old);
    EXPECT_EQ(errors, 1);
    EXPECT_EQ(opened, (std::vector<std::string>{"A", "C"}));
    EXPECT_TRUE(DialogManager::isShowing);
}

class BackKey : public ::testing::Test {
protected:
    void SetUp() override {
        world = std::make_unique<eng::World>();
        mgr = world->createObject("BtnBackMgr").addComponent<BtnBackMgr>();
        BtnBackMgr::SetGenericAction([this] { ++generic; });
    }
    void TearDown() override {
        // The generic action is static and captures this fixture, so it must be cleared before the
        // fixture is destroyed.
        BtnBackMgr::SetGenericAction({});
        world.reset();
    }
    std::unique_ptr<eng::World> world;
    BtnBackMgr* mgr = nullptr;
    int generic = 0;
};

TEST_F(BackKey, AnEmptyStackRunsTheGenericActionAndPopDoesNothing) {
    mgr->OnBackKey();
    EXPECT_EQ(generic, 1);
    mgr->PopAction();  // empty: nothing, no error
    EXPECT_EQ(generic, 1);
}

// Actions run from the last one set to the first, and each run removes its action. The back key
// passes true, giving "key"; PopAction runs the next with false, giving "button"; the last key
// press reaches "plain", which takes no argument.
TEST_F(BackKey, TheTopActionRunsWithWhetherTheKeyCausedIt) {
    std::vector<std::string> calls;
    mgr->SetAction([&] { calls.push_back("plain"); });
    mgr->SetAction(BtnBackMgr::BackAction([&](bool pressed) { calls.push_back(pressed ? "key" : "button"); }));
    mgr->SetAction(BtnBackMgr::BackAction([&](bool pressed) { calls.push_back(pressed ? "key" : "button"); }));
    mgr->OnBackKey();
    mgr->PopAction();
    mgr->OnBackKey();
    EXPECT_EQ(calls, (std::vector<std::string>{"key", "button", "plain"}));
    EXPECT_EQ(generic, 0);
    mgr->OnBackKey();  // the stack is empty again
    EXPECT_EQ(generic, 1);
}

TEST_F(BackKey, DisabledKeysDestroyedActionsAndErrors) {
    int runs = 0;
    mgr->SetAction([&] { ++runs; });
    mgr->SetDisable();
    // While disabled, the key runs neither the top action nor the generic one, and the action
    // stays on the stack. It is the one that runs after SetEnable, once the action set above it
    // has been dropped, so runs becomes 1.
    mgr->OnBackKey();
    EXPECT_EQ(runs, 0);
    EXPECT_EQ(generic, 0);
    mgr->SetEnable();
    mgr->SetAction([&] { ++runs; });
    mgr->DestroyOneAction();  // dropped without running
    mgr->OnBackKey();
    EXPECT_EQ(runs, 1);
    mgr->SetAction([&] { ++runs; });
    mgr->SetAction([&] { ++runs; });
    mgr->DestroyAllAction();
    EXPECT_TRUE(mgr->backActionStack.empty());
    // The error from the throwing action is expected, so the log is silenced while it runs.
    auto old = eng::Log::setSink([](eng::LogLevel, const std::string&) {});
    mgr->SetAction([] { throw std::runtime_error("dialog gone"); });
    EXPECT_NO_THROW(mgr->OnBackKey());
    eng::Log::setSink(old);
    EXPECT_EQ(runs, 1);
}

}  // namespace
