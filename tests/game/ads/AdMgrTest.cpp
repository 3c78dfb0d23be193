/*
 * Drives the ad manager through a recording or simulated bridge and checks what reaches the
 * caller, the bridge, the audio and the analytics log. A test builds the start object, asks for an
 * ad, lets reports come in through the Reback_ methods or from the simulation, and then steps the
 * world, because reports take effect on a later frame. The callbacks append their names to one
 * shared list, so one comparison checks which of them ran, how often and in what order. A separate
 * fixture at the end checks which of three bridges the platform manager forwards its calls to.
 */
#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/ads/PanelAdFailed.h"
#include "game/ads/PointConst.h"
#include "game/base/GameConfig.h"
#include "game/data/CryptoPrefs.h"
#include "game/data/PrefsMgr.h"
#include "tests/game/ads/AdTestWorld.h"
#include "tests/support/CaseName.h"

namespace {

using Calls = std::vector<std::string>;

class AdMgrTest : public AdTestWorld {
protected:
    // Callbacks that write their name into `order`.
    AdMgr::Action Note(const char* what) {
        // The callback keeps `what` as a bare pointer and may run many frames later, so pass
        // string literals.
        return [this, what] { order.push_back(what); };
    }
    // Arms all three callbacks under fixed names. With `showPop` a missing or failed video opens
    // the popup and "noReward" waits for its OK button; without it "noReward" runs without a
    // click.
    void ShowRv(EuRvType type = EuRvType::rvRewardCoin, bool showPop = false) {
        ad->Show_RV(type, Note("close"), Note("reward"), Note("noReward"), showPop);
    }
    // Gives a marker instead of an empty string when there is no panel, because an empty message
    // is a real result: the popup has one for RvStatus::show.
    static std::string PopupMessage() {
        PanelAdFailed* p = PanelAdFailed::Current();
        return p && p->textMessage ? p->textMessage->text() : "<no popup>";
    }
    Calls order;
};

TEST_F(AdMgrTest, TellsTheBridgeTheStageOneFrameAfterCreation) {
    DataMgr::Data().stage = 7;
    MakeStart();
    // Still zero after creation, so the call comes from the first frame and not from building the
    // objects.
    EXPECT_EQ(bridge->count("EnterGame(7)"), 0);
    driver->step(1);
    // Comparing the whole list also shows that the start asks for no ad load.
    EXPECT_EQ(bridge->calls, Calls{"EnterGame(7)"});
}

// The whole desktop-simulated video, frame by frame.
TEST_F(AdMgrTest, SimulatedVideoPausesAudioThenClosesBeforeRewardingThenResumes) {
    MakeStart(true);
    driver->step(1);
    // Starts from a nonzero count, so the 0 expected below can only come from the reward.
    PrefsMgr::SetCountNoThanks(2);
    ShowRv(EuRvType::rvRevive, true);
    EXPECT_EQ(PointMgr::aPPAdsShowCome(), "rvReviveReward");
    EXPECT_EQ(PointMgr::aPPAdsShowAdType(), "Reward");

    driver->step(1);  // the handler takes `show`; the simulation reports close and reward
    EXPECT_TRUE(order.empty());
    EXPECT_FALSE(AudioPaused());
    driver->step(1);  // audio paused, then onClose, then reward
    EXPECT_TRUE(AudioPaused());
    EXPECT_EQ(order, (Calls{"close", "reward"}));
    driver->step(1);
    EXPECT_FALSE(AudioPaused());
    // Idle frames give a repeated close or reward the chance to show up.
    driver->step(5);
    EXPECT_EQ(order, (Calls{"close", "reward"}));
    EXPECT_EQ(PanelAdFailed::Current(), nullptr);

    EXPECT_EQ(PrefsMgr::CountNoThanks(), 0) << "a paid video resets the decline counter";
    EXPECT_EQ(CryptoPrefs::GetInt("ShowRvCount", 0), 1);
    auto requests = Events("vesta_ad_request");
    ASSERT_EQ(requests.size(), 1u);
    // Comparing the dumped text fixes the order of the keys too, and an added level key would fail
    // it.
    EXPECT_EQ(requests[0].dump(), R"({"version":"1.0.1","scene":"rvRevive","type":"Rv"})")
        << "no run screen is active, so there is no level";
    EXPECT_EQ(Events("vesta_ad_show").size(), 1u);
    EXPECT_TRUE(Events("vesta_ad_show_faid").empty());
    EXPECT_EQ(AdjustTokens(), Calls{"rvRevive"});
}

TEST_F(AdMgrTest, SimulatedVideoWithoutRewardFailsIntoThePopup) {
    DevConfig::Ins().isRvNotReward = true;
    MakeStart(true);
    ShowRv(EuRvType::rvSkin, true);
    driver->step(3);
    // The no-reward callback is missing here because the popup now holds it; the OK click below
    // runs it.
    EXPECT_EQ(order, Calls{"close"});
    EXPECT_FALSE(AudioPaused()) << "a fail resumes the audio";
    EXPECT_EQ(PopupMessage(), "The video was closed early, so there's no reward this time.");
    EXPECT_EQ(Events("vesta_ad_show_faid").size(), 1u);
    PanelAdFailed::Current()->btnOk->click();
    EXPECT_EQ(order, (Calls{"close", "noReward"}));
}

TEST_F(AdMgrTest, EveryReportIsHandledOneFrameLaterInArrivalOrder) {
    MakeStart();
    ShowRv();
    EXPECT_EQ(bridge->calls, (Calls{"IsReady_RV", "Show_RV(rvRewardCoin)"}));
    // All three reports arrive before a frame runs, and a single step then handles them all. If
    // only the latest were kept, "close" would be lost.
    ad->Reback_Show_Rv(RvStatus::show);
    ad->Reback_Show_Rv(RvStatus::close);
    ad->Reback_Show_Rv(RvStatus::reward);
    EXPECT_TRUE(order.empty());
    driver->step(1);
    EXPECT_EQ(order, (Calls{"close", "reward"}));
}

struct ReportCase {
    // Becomes part of the test's name, so gtest needs it to be unique and made of letters and
    // digits.
    const char* name;
    std::vector<RvStatus> reports;
    Calls expected;  // after the no-reward frame too
};

class AdMgrSlotTest : public AdMgrTest, public ::testing::WithParamInterface<ReportCase> {};

// A request arms its callbacks and a report uses them up, so what a report does depends on those
// before it. All reports of a row are sent before the first frame.
TEST_P(AdMgrSlotTest, ArmedSlotsDecideWhatEachReportDoes) {
    MakeStart();
    ShowRv();
    for (RvStatus s : GetParam().reports) ad->Reback_Show_Rv(s);
    // The first frame handles the reports. Without the popup "noReward" comes a frame after that,
    // and the last frame shows that nothing follows.
    driver->step(3);
    EXPECT_EQ(order, GetParam().expected);
}

// Fail and cancel differ: a reward still counts after a fail but not after a cancel. In the fail
// row "reward" comes first although the fail was reported first, because "noReward" waits one more
// frame. "close" appears just in the rows that report a close. The last row casts 7 and -1 to
// values that have no enumerator.
INSTANTIATE_TEST_SUITE_P(
    Reports, AdMgrSlotTest,
    ::testing::Values(
        ReportCase{"DuplicateRewardAndClose",
                   {RvStatus::close, RvStatus::reward, RvStatus::reward, RvStatus::close},
                   {"close", "reward"}},
        ReportCase{"FailThenRewardStillRewards", {RvStatus::fail, RvStatus::reward}, {"reward", "noReward"}},
        ReportCase{"RewardAfterCancelIsIgnored", {RvStatus::cancel, RvStatus::reward}, {"noReward"}},
        ReportCase{"CancelAfterRewardIsIgnored", {RvStatus::reward, RvStatus::cancel}, {"reward"}},
        ReportCase{"SecondFailIsIgnored", {RvStatus::close, RvStatus::fail, RvStatus::fail}, {"close", "noReward"}},
        ReportCase{"NotReadyAndNoNetReportsDoNothing", {RvStatus::noReady, RvStatus::noNet}, {}},
        ReportCase{"ValuesOutsideTheEnumerationDoNothing", {static_cast<RvStatus>(7), static_cast<RvStatus>(-1)}, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AdMgrTest, ALateReportGoesToTheNewestRequest) {
    MakeStart();
    // A report carries a status but nothing that names its request. The second call replaces the
    // callbacks of the first, so "first" is never called, even if the reward was earned by the
    // first video.
    ad->Show_RV(EuRvType::rvSkin, nullptr, Note("first"), nullptr, false);
    ad->Show_RV(EuRvType::rvDaily, nullptr, Note("second"), nullptr, false);
    ad->Reback_Show_Rv(RvStatus::reward);
    driver->step(1);
    EXPECT_EQ(order, Calls{"second"});
}

TEST_F(AdMgrTest, OfflineWithoutAdvertShowsTheNoNetPopupAndDoesNotLoad) {
    MakeStart();
    driver->step(1);
    // Drops the EnterGame call of the first frame, so the comparison below sees just what the
    // request itself caused.
    bridge->calls.clear();
    bridge->readyRv = false;
    Offline();
    ShowRv(EuRvType::rvDaily, true);
    EXPECT_EQ(PanelAdFailed::Current(), nullptr) << "the popup comes one frame later";
    driver->step(1);
    EXPECT_EQ(PopupMessage(), "No internet connection. Please check your network and try again.");
    EXPECT_EQ(PanelAdFailed::Current()->textTitle->text(), "Oops!");
    // The missing Load_RV is the point: with no connection the manager asks whether a video is
    // ready but starts no load.
    EXPECT_EQ(bridge->calls, Calls{"IsReady_RV"});
    EXPECT_TRUE(order.empty());
    PanelAdFailed::Current()->btnOk->click();
    // The callback runs inside the click, while the panel itself is checked for removal one frame
    // later.
    EXPECT_EQ(order, Calls{"noReward"});
    driver->step(1);
    EXPECT_EQ(PanelAdFailed::Current(), nullptr);
    EXPECT_EQ(world->findFirst<PanelAdFailed>(true), nullptr) << "OK destroys the popup";
    EXPECT_TRUE(Events("vesta_ad_show").empty());
    EXPECT_FALSE(AudioPaused());
}

TEST_F(AdMgrTest, NotReadyOnlineShowsItsPopupAndAsksForOneLoad) {
    MakeStart();
    driver->step(1);
    bridge->calls.clear();
    bridge->readyRv = false;
    ShowRv(EuRvType::rvSignIn, true);
    driver->step(1);
    EXPECT_EQ(PopupMessage(), "The video isn't ready yet. Please try again later.");
    // The same request as in the offline test, but with a connection, adds one load after the
    // readiness check.
    EXPECT_EQ(bridge->calls, (Calls{"IsReady_RV", "Load_RV"}));
}

TEST_F(AdMgrTest, NoAdvertWithoutPopupCallsNoRewardOneFrameLater) {
    MakeStart();
    bridge->readyRv = false;
    ShowRv(EuRvType::rvRevive, false);
    // Even with no video to show, Show_RV returns before it calls back, so a caller can finish its
    // own setup after the call.
    EXPECT_TRUE(order.empty());
    driver->step(1);
    EXPECT_EQ(order, Calls{"noReward"});
    EXPECT_EQ(PanelAdFailed::Current(), nullptr);
}

TEST_F(AdMgrTest, TheOnePopupIsReusedWithTheLatestMessageAndAction) {
    MakeStart();
    PanelAdFailed* a = PanelAdFailed::Show(Note("first"), RvStatus::noNet);
    PanelAdFailed* b = PanelAdFailed::Show(Note("second"), RvStatus::cancel);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a, b);
    EXPECT_EQ(world->findAll<PanelAdFailed>().size(), 1u);
    EXPECT_EQ(PopupMessage(), "The video was closed early, so there's no reward this time.");
    // A null action is accepted, and it replaces the earlier one just as a real one would.
    PanelAdFailed::Show(nullptr, RvStatus::show);
    EXPECT_EQ(PopupMessage(), "") << "statuses without a message show none";
    PanelAdFailed::Show(Note("third"), RvStatus::noReady);
    // `a` is still the live panel, so its button runs the latest action. The replaced "first" and
    // "second" are dropped without being called.
    a->btnOk->click();
    EXPECT_EQ(order, Calls{"third"});
}

TEST_F(AdMgrTest, InterstitialNotReadyCallsBackInTheSameCallThenLoads) {
    MakeStart();
    bridge->readyIv = false;
    ad->Show_IV(EuIvType::ivCoin, Note("done"));
    // Checked without a step: unlike the video's "noReward", this callback runs inside Show_IV, so
    // a caller must be ready for it before making the call.
    EXPECT_EQ(order, Calls{"done"});
    EXPECT_EQ(bridge->calls, (Calls{"IsReady_IV", "Load_IV"}));
    ad->Reback_Load_Iv(true);  // nobody stored a load callback
    driver->step(2);
    EXPECT_EQ(order, Calls{"done"});
}

TEST_F(AdMgrTest, SimulatedInterstitialPausesAudioAndCallsBackOnClose) {
    MakeStart(true);
    ad->Show_IV(EuIvType::ivCoin, Note("done"));
    driver->step(1);
    // On the first frame the callback has not run yet; the pause and the callback are both seen
    // after the second.
    EXPECT_TRUE(order.empty());
    driver->step(1);
    EXPECT_TRUE(AudioPaused());
    EXPECT_EQ(order, Calls{"done"});
    driver->step(1);
    EXPECT_FALSE(AudioPaused());
    EXPECT_EQ(CryptoPrefs::GetInt("ShowIvCount", 0), 1);
    EXPECT_EQ(AdjustTokens(), Calls{"ivCoin"});
    auto requests = Events("vesta_ad_request");
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].value("type", ""), "Iv");
}

TEST_F(AdMgrTest, InterstitialCallbackRunsOnceForFailAndCloseTogether) {
    MakeStart();
    ad->Show_IV(EuIvType::ivBox, Note("done"));
    // Fail and close share one callback, and whichever is handled first uses it up. The fail is
    // still logged once, and the audio that a show pauses is running again at the end.
    ad->Reback_Show_Iv(IvStatus::show);
    ad->Reback_Show_Iv(IvStatus::fail);
    ad->Reback_Show_Iv(IvStatus::close);
    ad->Reback_Show_Iv(IvStatus::close);
    driver->step(2);
    EXPECT_EQ(order, Calls{"done"});
    EXPECT_EQ(Events("vesta_ad_show_faid").size(), 1u);
    EXPECT_FALSE(AudioPaused());
}

TEST_F(AdMgrTest, LoadResultsComeOneFrameLaterAndTheCallbackStays) {
    MakeStart();
    std::vector<bool> results;
    ad->Load_RV([&](bool ok) { results.push_back(ok); });
    EXPECT_EQ(bridge->count("Load_RV"), 1);
    ad->Reback_Load_Rv(true);
    EXPECT_TRUE(results.empty());
    driver->step(1);
    ad->Reback_Load_Rv(false);
    driver->step(1);
    // Two results reach the callback of a single Load_RV, so a load callback is not used up by its
    // first report as the show callbacks are.
    EXPECT_EQ(results, (std::vector<bool>{true, false}));

    Offline();
    ad->Load_RV([&](bool) { results.push_back(true); });
    ad->Load_IV([&](bool) { results.push_back(true); });
    // The count is still the 1 from the load made while online.
    EXPECT_EQ(bridge->count("Load_RV"), 1) << "offline loads are skipped";
    EXPECT_EQ(bridge->count("Load_IV"), 0);
    ad->Reback_Load_Rv(true);
    driver->step(1);
    EXPECT_EQ(results.size(), 3u) << "the earlier callback is still the stored one";
}

TEST_F(AdMgrTest, AttributionEventsFollowTheReason) {
    MakeStart(true);
    // Walks the reasons by number, which needs the enumerators to run from 0 without gaps and
    // rvBuyProp_Fast to stay the last. A reason added after it is not covered until the bound
    // moves.
    for (int i = 0; i <= static_cast<int>(EuRvType::rvBuyProp_Fast); ++i) {
        ad->Show_RV(static_cast<EuRvType>(i), nullptr, nullptr, nullptr, false);
        // Three frames let the simulated video run to its end, so its reports cannot reach the
        // next request.
        driver->step(3);
    }
    for (int i = 0; i <= static_cast<int>(EuIvType::ivBox); ++i) {
        ad->Show_IV(static_cast<EuIvType>(i), nullptr);
        driver->step(3);
    }
    EXPECT_EQ(AdjustTokens(),
              (Calls{"rvUnlockSurvival", "rvRevive", "rvRewardCoin", "rvRewardBox", "rvSkin", "rvSignIn", "rvDaily",
                     "rvShopCoin", "rvActivity", "rvEntranceGift", "ivFailed", "ivCoin", "ivBox"}))
        << "rvTest and rvBuyProp_Fast have no entry; rvUnopenedBox has no token; ivTest posts none";
    // Shows are counted whether or not a token is posted: 13 video reasons, of which ten post one,
    // and 4 interstitial reasons, of which three do.
    EXPECT_EQ(CryptoPrefs::GetInt("ShowRvCount", 0), 13);
    EXPECT_EQ(CryptoPrefs::GetInt("ShowIvCount", 0), 4);
}

// ---------------------------------------------------------------- gates

TEST_F(AdMgrTest, EveryThirdDeclineSinceTheLastPaidVideoAsksForAnInterstitial) {
    MakeStart();
    PrefsMgr::SetCountNoThanks(2);
    std::vector<int> shownAt;
    // `press` is the value the counter reaches with that decline. Starting from 2, five declines
    // give 3 to 7, and just 3 and 6 divide by three.
    for (int press = 3; press <= 7; ++press) {
        if (ad->ShowIv_NoThanks(EuIvType::ivBox)) shownAt.push_back(PrefsMgr::CountNoThanks());
    }
    EXPECT_EQ(shownAt, (std::vector<int>{3, 6}));
    EXPECT_EQ(bridge->count("Show_IV(ivBox)"), 2);

    ShowRv();
    ad->Reback_Show_Rv(RvStatus::reward);
    driver->step(1);
    EXPECT_EQ(PrefsMgr::CountNoThanks(), 0);
    // The reward set the counter to 0, so this decline makes it 1. Without the reset it would have
    // gone from 7 to 8.
    EXPECT_FALSE(ad->ShowIv_NoThanks(EuIvType::ivCoin));
    EXPECT_EQ(PrefsMgr::CountNoThanks(), 1);
}

TEST_F(AdMgrTest, TheNoThanksGateRunsTheOriginStepOnlyBeforeAShow) {
    MakeStart();
    int before = 0, done = 0;
    for (int press = 1; press <= 3; ++press) {
        ad->ShowIv_NoThanks(
            EuIvType::ivCoin, [&] { ++before; }, [&] { ++done; });
    }
    // Declines 1 and 2 call `done` directly. Decline 3 runs `before` and asks for the
    // interstitial, and `done` then waits for a close that the recording bridge does not report,
    // so it stays at 2.
    EXPECT_EQ(before, 1);
    EXPECT_EQ(done, 2) << "the two declines without an interstitial go on at once";
    EXPECT_EQ(bridge->count("Show_IV(ivCoin)"), 1);
}

TEST_F(AdMgrTest, TheFirstRevivalDeclineEverShowsNoInterstitial) {
    MakeStart();
    EXPECT_FALSE(ad->ShowIv_Failed(false));
    // The first decline sets a flag in the preferences instead of showing an ad, so the exemption
    // is spent once per install and not once per run.
    EXPECT_TRUE(PrefsMgr::Flag_Iv_Revive());
    EXPECT_TRUE(ad->ShowIv_Failed(false));
    EXPECT_FALSE(ad->ShowIv_Failed(true)) << "not in a run already revived by video";
    EXPECT_EQ(bridge->count("Show_IV(ivFailed)"), 1);
}

// ---------------------------------------------------------------- bad input

TEST_F(AdMgrTest, WithoutAPlatformManagerOneErrorAndTheNotReadyPath) {
    // The ad manager gets an empty platform reference, so both kinds of ad have to cope without a
    // bridge to ask.
    MakeStart(false, false);
    driver->step(1);
    ShowRv(EuRvType::rvSkin, true);
    ad->Show_IV(EuIvType::ivCoin, Note("iv"));
    EXPECT_EQ(order, Calls{"iv"});
    driver->step(1);
    EXPECT_EQ(PopupMessage(), "The video isn't ready yet. Please try again later.");
    PanelAdFailed::Current()->btnOk->click();
    EXPECT_EQ(order, (Calls{"iv", "noReward"}));
    // The video and the interstitial both need the missing manager, yet it is reported once. SetUp
    // clears the once keys, so an earlier test cannot have used the message up.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("PlatformMgr"), std::string::npos);
}

TEST_F(AdMgrTest, WithoutABridgeOneErrorAndNothingIsReady) {
    // Built by hand because MakeStart gives the platform manager a bridge whenever it creates one.
    eng::SceneObject& p = world->createObject("PlatformMgr");
    platform = p.addComponent<PlatformMgr>();
    ad = world->createObject("AdMgr").addComponent<AdMgr>();
    ad->platform = eng::refTo(platform);
    EXPECT_FALSE(ad->IsReady_RV());
    EXPECT_FALSE(ad->IsReady_IV());
    ShowRv();
    driver->step(2);
    EXPECT_EQ(order, Calls{"noReward"});
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("editor bridge is not set"), std::string::npos);
}

TEST_F(AdMgrTest, AMissingPopupTemplateIsOneErrorAndTheFlowGoesOn) {
    const auto roots = eng::Resources::roots();
    // Emptied before anything asks for the popup, so its template cannot be found.
    eng::Resources::setRoots({});
    MakeStart();
    EXPECT_EQ(PanelAdFailed::Show(Note("ok"), RvStatus::noNet), nullptr);
    EXPECT_EQ(PanelAdFailed::Show(Note("ok"), RvStatus::noNet), nullptr);
    // The roots are static state that the fixture does not restore, so later tests depend on this
    // line.
    eng::Resources::setRoots(roots);
    // With no panel to hold the action, Show runs it at once, so the player's flow cannot get
    // stuck behind a popup that never appeared.
    EXPECT_EQ(order, (Calls{"ok", "ok"}));
    EXPECT_EQ(errors.size(), 1u);
}

// ---------------------------------------------------------------- bridge choice

struct ChoiceCase {
    bool desktop;
    bool forceEditor;
    PlatfromType configured;
    // Names one of the three bridges: "editor", "android" or "ios".
    const char* expected;
};

class PlatformChoiceTest : public AdTestWorld, public ::testing::WithParamInterface<ChoiceCase> {
protected:
    // AdTestWorld resets the developer settings and the desktop host but not GameConfig, so the
    // last platform tried would leak into later tests.
    void TearDown() override {
        GameConfig::Ins().platfromType = PlatfromType::android;
        AdTestWorld::TearDown();
    }
};

TEST_P(PlatformChoiceTest, PicksTheBridgeForTheBuild) {
    const ChoiceCase& c = GetParam();
    PlatformMgr::SetDesktopHostForTests(c.desktop);
    DevConfig::Ins().isForceEditor = c.forceEditor;
    GameConfig::Ins().platfromType = c.configured;
    eng::SceneObject& o = world->createObject("PlatformMgr");
    platform = o.addComponent<PlatformMgr>();
    // Three separate components of one type on one object; each keeps its own call list, which
    // shows where a call went.
    RecordingBridge* editor = o.addComponent<RecordingBridge>();
    RecordingBridge* android = o.addComponent<RecordingBridge>();
    RecordingBridge* ios = o.addComponent<RecordingBridge>();
    platform->editor = eng::refTo<InvokeBase>(editor);
    platform->android = eng::refTo<InvokeBase>(android);
    platform->ios = eng::refTo<InvokeBase>(ios);
    platform->Show_RV("rvSkin");
    platform->PostPointLog("abc123");
    RecordingBridge* chosen = std::string(c.expected) == "editor"    ? editor
                              : std::string(c.expected) == "android" ? android
                                                                     : ios;
    EXPECT_EQ(chosen->calls, (Calls{"Show_RV(rvSkin)", "PointByAdjust(abc123)"}));
    // Both calls are already found on the chosen bridge, so a total of two means the other two got
    // nothing.
    EXPECT_EQ(editor->calls.size() + android->calls.size() + ios->calls.size(), 2u);
    EXPECT_EQ(platform->IsEditor(), std::string(c.expected) == "editor");
}

// A desktop host or the force flag picks the editor bridge whatever platform is configured: a
// desktop build set to ios still gets "editor". With both off, the configured platform decides.
INSTANTIATE_TEST_SUITE_P(Builds, PlatformChoiceTest,
                         ::testing::Values(ChoiceCase{true, false, PlatfromType::android, "editor"},
                                           ChoiceCase{true, false, PlatfromType::ios, "editor"},
                                           ChoiceCase{false, true, PlatfromType::android, "editor"},
                                           ChoiceCase{false, false, PlatfromType::android, "android"},
                                           ChoiceCase{false, false, PlatfromType::ios, "ios"}),
                         testing_support::CaseName{});

}  // namespace
