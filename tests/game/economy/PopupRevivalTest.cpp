// The revival offer in its own scene over the Home screen, with the game
// frozen as the run controllers freeze it.
#include "tests/game/ui/DialogFixture.h"

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/data/PrefsMgr.h"
#include "game/economy/IRunSession.h"
#include "game/economy/PopupRevival.h"

namespace dialog_test {
namespace {

// Runs the revival popup through its countdown, acceptance, decline and queueing, with the game's
// time scale at zero. open() shows the dialog, steps two frames and fetches the popup, and its
// callbacks count yes and no. The tests then step frames and read the visible digit, the counters
// and the advert and analytics records. Callbacks arrive only after the popup has hidden, so
// frames have to pass between a press and its check.
class Revival : public DialogTest {
protected:
    void open() {
        SceneMgr::SetTimeScale(0);
        PopupRevival::ShowDialog([this] { ++yes; }, [this] { ++no; });
        frames(2);
        popup = find<PopupRevival>();
        ASSERT_NE(popup, nullptr);
        // The streamed message is evaluated only when the check fails, so front() is not called on
        // an empty list.
        EXPECT_TRUE(errors.empty()) << errors.front();
    }
    // Which digit sprite shows (its index in spriteS), or -1.
    int digit() const {
        // Looks the shown sprite up by identity. Since the sprites are ordered by digit, the index
        // is the digit itself, and -1 means that none of them is showing.
        auto* img = popup->imgCountDown.get();
        for (size_t i = 0; i < popup->spriteS.size(); ++i) {
            if (img->sprite() == popup->spriteS[i]) return static_cast<int>(i);
        }
        return -1;
    }
    PopupRevival* popup = nullptr;
    int yes = 0, no = 0;
};

TEST_F(Revival, CountsDownDigitsEightToZeroOnRealTimeAndDeclinesItselfAfterNineSeconds) {
    open();
    ASSERT_EQ(popup->spriteS.size(), 9u);
    EXPECT_EQ(world->time().timeScale, 0.0f);
    EXPECT_TRUE(shown("PopupRevival/Panel"));
    EXPECT_FALSE(shown("PopupRevival/BtnClose"));
    EXPECT_EQ(popup->textTitle->text(), "Continue?");
    EXPECT_EQ(popup->textOK->text(), "Revive");
    EXPECT_TRUE(shown("PopupRevival/Panel/BtnAd/Video"));
    EXPECT_FALSE(shown("PopupRevival/Panel/BtnAd/Free"));

    // Seeded with the digit already on screen, so back() is valid from the first frame and the
    // opening 8 is part of the sequence.
    std::vector<int> seen{digit()};
    int closeShownAtSecond = -1;
    // 9 × 60 - 10 = 530 frames stop just short of nine seconds, so no must still be 0 afterwards.
    // The extra half second then crosses the end.
    for (int f = 0; f < 9 * 60 - 10; ++f) {
        frames();
        if (digit() != seen.back()) seen.push_back(digit());
        if (closeShownAtSecond < 0 && shown("PopupRevival/BtnClose")) closeShownAtSecond = popup->currentSecond;
    }
    EXPECT_EQ(seen, (std::vector<int>{8, 7, 6, 5, 4, 3, 2, 1, 0}));
    EXPECT_EQ(closeShownAtSecond, 2);
    EXPECT_EQ(no, 0);
    seconds(0.5);
    EXPECT_EQ(no, 1);
    EXPECT_EQ(yes, 0);
    frames(3);
    EXPECT_FALSE(loaded("PopupRevival"));
    EXPECT_FALSE(DialogManager::isShowing);
}

TEST_F(Revival, EachNewDigitPopsToScaleBigAndSettles) {
    open();
    // The scale rises linearly to 1.25 at u = 0.15 and falls back to 1 at 0.2. The midpoints 0.075
    // and 0.175 both give 1.125, and 0.6 shows that the digit then rests.
    const float cases[][2] = {{0, 1}, {0.075f, 1.125f}, {0.15f, 1.25f}, {0.175f, 1.125f}, {0.2f, 1}, {0.6f, 1}};
    for (auto [u, scale] : cases) EXPECT_NEAR(popup->Pulse(u), scale, 1e-4) << "u = " << u;
    // Driven by the countdown: 1.1 s in, the second digit is in its grow phase.
    popup->SetByRatio(1.1f / 9.0f);
    EXPECT_EQ(digit(), 7);
    // 0.1 s into a 0.15 s growth is two thirds of the way, so the scale is 1 + 0.25 × 2/3, about
    // 1.167.
    EXPECT_NEAR(popup->imgCountDown->object().localScale().x, 1 + 0.25f * 0.1f / 0.15f, 1e-3);
}

TEST_F(Revival, AcceptingRunsOnlyTheYesCallbackAfterTheHide) {
    open();
    seconds(1);
    button("PopupRevival/Panel/BtnAd")->click();
    EXPECT_TRUE(popup->isHiding);
    button("PopupRevival/Panel/BtnAd")->click();  // ignored while hiding
    // The press only starts hiding the popup. The callback follows within the next two frames.
    EXPECT_EQ(yes, 0);
    frames(2);
    EXPECT_EQ(yes, 1);
    // Longer than the whole countdown, so a timer still running after acceptance would have
    // declined by now.
    seconds(10);
    EXPECT_EQ(no, 0);
    EXPECT_FALSE(loaded("PopupRevival"));
}

// Stands in for the run that opened the popup: only whether a video revived it.
struct RunRevived : eng::Component, IRunSession {
    bool revived = false;
    EuGameMode Mode() const override { return EuGameMode::level; }
    bool RevivedByRvInRun() const override { return revived; }
    bool PropFastBlocked() const override { return false; }
    bool StartPropFast(float, float) override { return false; }
};

TEST_F(Revival, TheFirstDeclineShowsNoInterstitialALaterOneDoesUnlessRevivedByVideo) {
    auto* liveRun = world->createObject("Run").addComponent<RunRevived>();
    RunSession::Register(eng::refAs<IRunSession>(liveRun));
    struct Case {
        const char* what;
        bool revivedByRv;
        // The total of requests so far, not the requests of this run, which is why a run that adds
        // none repeats the previous number.
        int expectedRequests;
    };
    const Case runs[] = {
        {"first decline after installation", false, 0},
        {"a later decline", false, 1},
        {"a later decline in a run revived by video", true, 1},
        {"the next run again", false, 2},
    };
    for (const auto& run : runs) {
        // The same registered run serves all four rounds, and only this answer changes between
        // them.
        liveRun->revived = run.revivedByRv;
        open();
        seconds(2.5);
        button("PopupRevival/BtnClose")->click();
        frames(4);
        EXPECT_EQ(adRequests("ivFailed"), run.expectedRequests) << run.what;
        // The flag is set from the first decline on and stays set, even though that decline
        // requested no advert.
        EXPECT_TRUE(PrefsMgr::Flag_Iv_Revive()) << run.what;
    }
    EXPECT_EQ(no, 4);
    EXPECT_EQ(events("popupRevival", "close"), 4);
}

TEST_F(Revival, TheBackKeyDeclinesWithoutAnalyticsOrInterstitial) {
    // Marks the first decline as already used up, so the missing advert is due to the back key and
    // not to that exemption.
    PrefsMgr::SetFlag_Iv_Revive(true);
    open();
    BtnBackMgr::Ins()->OnBackKey();
    frames(2);
    EXPECT_EQ(no, 1);
    EXPECT_EQ(adRequests("ivFailed"), 0);
    EXPECT_EQ(events("popupRevival", "close"), 0);
    seconds(10);  // the countdown was stopped: nothing more
    EXPECT_EQ(no, 1);
}

TEST_F(Revival, ASecondOfferWaitsInTheQueue) {
    open();
    int secondYes = 0;
    PopupRevival::ShowDialog([&] { ++secondYes; }, [] {});
    frames(2);
    // The second request is held back while the first popup is open, so only one exists.
    EXPECT_EQ(world->findAll<PopupRevival>().size(), 1u);
    button("PopupRevival/Panel/BtnAd")->click();
    frames(4);
    EXPECT_EQ(yes, 1);
    auto* second = find<PopupRevival>();
    ASSERT_NE(second, nullptr);
    // The first popup is gone by now, so the old pointer is only compared and must not be
    // dereferenced.
    EXPECT_NE(second, popup);
    button("PopupRevival/Panel/BtnAd")->click();
    frames(2);
    EXPECT_EQ(secondYes, 1);
    // Each queued offer keeps its own callbacks, so accepting the second leaves the first counter
    // alone.
    EXPECT_EQ(yes, 1);
}

}  // namespace
}  // namespace dialog_test
