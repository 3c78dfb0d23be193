// The Android bridge against the native part's Java double, on the tests' VM:
// the same C++ path a device runs.
#include <gtest/gtest.h>

#include <thread>

#include "engine/java/JavaPort.h"
#include "engine/java/JavaProxy.h"
#include "game/ads/InvokeAndorid.h"
#include "tests/game/ads/AdTestWorld.h"
#include "tests/support/TestJvm.h"

namespace {

using Calls = std::vector<std::string>;
using eng::JavaPort;

// The Java class that records the bridge's calls and, through static methods, plays callbacks back
// into C++.
constexpr const char* kDouble = "com.vestabridge.VestaBridge";

// Cuts text into lines. A final newline adds no empty entry, so "a\nb\n" gives a and b, and empty
// text gives an empty list, but an empty line in the middle is kept.
Calls Split(const std::string& lines) {
    Calls out;
    size_t at = 0;
    while (at < lines.size()) {
        size_t end = lines.find('\n', at);
        // Needed for a last line without a newline: npos + 1 would wrap to 0 and the loop would
        // start over without end.
        if (end == std::string::npos) end = lines.size();
        out.push_back(lines.substr(at, end - at));
        at = end + 1;
    }
    return out;
}

// Puts the real InvokeAndorid behind PlatformMgr. Calls run from the managers through it into the
// Java double, and fired callbacks come back the same way to the managers, with frames stepped in
// between.
class AndroidBridgeTest : public AdTestWorld {
protected:
    void SetUp() override {
        AdTestWorld::SetUp();
        const std::string why = TestJvm::Start();
        // A fatal failure in SetUp makes gtest skip the test body, so no test calls Java without a
        // running VM.
        if (!why.empty()) GTEST_FAIL() << why;
        // The double's static state outlives a test, so whatever an earlier one left there is
        // cleared first.
        JavaPort::callStatic(kDouble, "reset", "()V");
        PlatformMgr::SetDesktopHostForTests(false);  // as on a device
    }

    // The start object with the Android bridge selected.
    void MakeAndroidStart() {
        eng::SceneObject& start = world->createObject("GameStart");
        world->dontDestroyOnLoad(start);
        eng::SceneObject& p = start.createChild("PlatformMgr");
        platform = p.addComponent<PlatformMgr>();
        android = p.createChild("Android").addComponent<InvokeAndorid>();
        // This link and the platform links below must be set before the step at the end, since the
        // start-up calls made in that frame already go through them.
        platform->android = eng::refTo<InvokeBase>(android);
        ad = start.createChild("AdMgr").addComponent<AdMgr>();
        ad->platform = eng::refTo(platform);
        mixpanel = start.createChild("MixpanelMgr").addComponent<MixpanelMgr>();
        mixpanel->platform = eng::refTo(platform);
        driver->step(1);
    }

    // Reading also empties the record, so a second call returns only what came after the first.
    static Calls Taken() {
        return Split(eng::javaString(JavaPort::callStatic(kDouble, "take", "()Ljava/lang/String;")));
    }
    // Sets the double's two readiness answers and names the Java method that is to throw.
    static void Set(bool rv, bool iv, const char* throwOn = "") {
        JavaPort::callStatic(kDouble, "set", "(ZZLjava/lang/String;)V", {rv, iv, throwOn});
    }
    // The first argument picks the callback object that the bridge handed over last for that use,
    // so the matching load or show has to come before this call. With fromThread set, the Java
    // thread has finished by the time this returns.
    static void Fire(const char* which, const char* method, bool isReward = false, bool fromThread = false) {
        JavaPort::callStatic(kDouble, "fire", "(Ljava/lang/String;Ljava/lang/String;ZZ)V",
                             {which, method, isReward, fromThread});
    }
    static void FireEvent(const char* name, const char* json, bool fromThread = false) {
        JavaPort::callStatic(kDouble, "fireEvent", "(Ljava/lang/String;Ljava/lang/String;Z)V",
                             {name, json, fromThread});
    }
    static void FireAttribution(const char* str) {
        JavaPort::callStatic(kDouble, "fireAttribution", "(Ljava/lang/String;Z)V", {str, true});
    }
    // Only the pointer is kept until the action runs, so pass a string literal.
    AdMgr::Action Note(const char* what) {
        return [this, what] { order.push_back(what); };
    }

    InvokeAndorid* android = nullptr;
    MixpanelMgr* mixpanel = nullptr;
    Calls order;
};

TEST_F(AndroidBridgeTest, EveryBridgeCallIsItsJavaMethodWithItsArguments) {
    // Set before the start, because the first enterGame call reads it and must report 7.
    DataMgr::Data().stage = 7;
    MakeAndroidStart();
    EXPECT_EQ(Taken(), (Calls{"new VestaBridge()", "setTransmissionEvent(TransmissionEventCallBack)", "enterGame(7)"}))
        << "the object, the attribution proxy at start, the stage one frame later";
    // The two answers differ, so a mix-up of the two readiness calls would show.
    Set(false, true);
    EXPECT_FALSE(platform->IsReady_RV());
    EXPECT_TRUE(platform->IsReady_IV());
    platform->EnterGame(12);
    platform->PassFirstLevel(false);
    platform->PostPointLog("k3x9q2");
    platform->Load_IV();
    platform->Show_IV("ivFailed");
    platform->Load_RV();
    platform->Show_RV("rvRevive");
    platform->PointAdjustValue();
    EXPECT_EQ(Taken(), (Calls{"isReadyReward()", "isReadyInterstitial()", "enterGame(12)", "passFirstLevel(false)",
                              "adjustEvent(k3x9q2)", "loadInterstitial(OnAdLoadCallback)",
                              "showInterstitial(OnAdShowCallback,ivFailed)", "loadReward(OnAdLoadCallback)",
                              "showReward(OnAdShowRewardCallback,rvRevive)",
                              "setTransmissionEvent(TransmissionEventCallBack)"}));
    // The message is built only on failure, so front() is never called on an empty list.
    EXPECT_TRUE(errors.empty()) << errors.front();
}

struct RvCase {
    const char* name;
    std::vector<std::pair<const char*, bool>> callbacks;  // method, isReward
    Calls expected;
};

// The reward comes only with onAdClosed(true); onReward is not it.
TEST_F(AndroidBridgeTest, TheRewardIsOnlyInTheClosedCallback) {
    // The close action comes before the reward result, and a failed show gives noReward without a
    // close. The third case leaves its advert open, so the fourth also shows that a new Show_RV
    // can follow an unfinished one.
    const RvCase cases[] = {
        {"closed without reward", {{"onAdShow", false}, {"onAdClosed", false}}, {"close", "noReward"}},
        {"closed with reward", {{"onAdShow", false}, {"onAdClosed", true}}, {"close", "reward"}},
        {"onReward alone", {{"onAdShow", false}, {"onReward", false}, {"onAdClicked", false}}, {}},
        {"onReward then closed with reward",
         {{"onAdShow", false}, {"onReward", false}, {"onAdClosed", true}},
         {"close", "reward"}},
        {"show failed", {{"onAdShowFail", false}}, {"noReward"}},
    };
    MakeAndroidStart();
    for (const RvCase& c : cases) {
        SCOPED_TRACE(c.name);
        order.clear();
        ad->Show_RV(EuRvType::rvRewardCoin, Note("close"), Note("reward"), Note("noReward"), false);
        for (auto& [method, isReward] : c.callbacks) Fire("rvShow", method, isReward);
        // The actions may run some frames after the callback, so order is read only after these.
        // One that took more than four would count as missing.
        driver->step(4);
        EXPECT_EQ(order, c.expected);
    }
}

TEST_F(AndroidBridgeTest, InterstitialAndLoadCallbacksReachTheAdManager) {
    MakeAndroidStart();
    Calls loads;
    ad->Load_RV([&](bool ok) { loads.push_back(ok ? "rv loaded" : "rv failed"); });
    ad->Load_IV([&](bool ok) { loads.push_back(ok ? "iv loaded" : "iv failed"); });
    // One load fails and the other succeeds, so swapped callbacks would change the result.
    Fire("rvLoad", "onAdLoadFail");
    Fire("ivLoad", "onAdLoaded");
    ad->Show_IV(EuIvType::ivCoin, Note("iv done"));
    Fire("ivShow", "onAdShow");
    Fire("ivShow", "onAdClicked");
    // The showing and the click before it add nothing: "iv done" appears once, for the closing.
    Fire("ivShow", "onAdClosed");
    driver->step(3);
    EXPECT_EQ(loads, (Calls{"rv failed", "iv loaded"}));
    EXPECT_EQ(order, Calls{"iv done"});
}

TEST_F(AndroidBridgeTest, ACallbackFromAJavaThreadWaitsForTheFrameLoop) {
    MakeAndroidStart();
    // A default id stands for no thread and so means that the callback has not run yet.
    std::thread::id ranOn;
    ad->Load_RV([&](bool) { ranOn = std::this_thread::get_id(); });
    Fire("rvLoad", "onAdLoaded", false, true);  // joined: the report has arrived
    EXPECT_EQ(android->WaitingReports(), 1u);
    EXPECT_EQ(ranOn, std::thread::id()) << "nothing runs on the Java thread";
    // This frame takes the report out of the queue. The load action is required to have run only
    // after the next one.
    driver->step(1);
    EXPECT_EQ(android->WaitingReports(), 0u);
    driver->step(1);
    EXPECT_EQ(ranOn, std::this_thread::get_id());
}

TEST_F(AndroidBridgeTest, ForwardedEventsAndAttributionRecords) {
    MakeAndroidStart();
    FireEvent("native_empty", "{}", true);
    FireEvent("native_props", R"({"b":"x y","a":3,"o":{"k":[1]},"t":true})");
    FireEvent("native_broken", R"({"a":)");
    FireEvent("native_array", "[1,2]");
    FireAttribution(R"({"adjust_network":"Organic","adjust_costAmount":0.5})");
    FireAttribution("not json");
    driver->step(3);
    ASSERT_EQ(Events("native_empty").size(), 1u);
    EXPECT_EQ(Events("native_empty")[0].dump(), R"({"version":"1.0.1"})");
    ASSERT_EQ(Events("native_props").size(), 1u);
    // The string b stays bare, while the number, the object and the boolean become their JSON
    // text. The members keep the order in which they were sent, b before a.
    EXPECT_EQ(Events("native_props")[0].dump(),
              R"({"version":"1.0.1","b":"x y","a":"3","o":"{\"k\":[1]}","t":"true"})");
    EXPECT_TRUE(Events("native_broken").empty());
    EXPECT_TRUE(Events("native_array").empty());
    int networks = 0;
    for (auto& l : EventLog::ReadAll()) {
        if (l.value("call", "") == "people_set" && l.value("name", "") == "adjust_network") {
            ++networks;
            EXPECT_EQ(l.value("value", ""), "Organic");
        }
    }
    EXPECT_EQ(networks, 1) << "the record that is not JSON is dropped";
    EXPECT_TRUE(errors.empty()) << "dropped without a message";
}

TEST_F(AndroidBridgeTest, AJavaExceptionReachesTheCallerAndLeavesTheVmClean) {
    MakeAndroidStart();
    // Armed only after the start, which calls enterGame itself and would otherwise hit the
    // exception first.
    Set(true, true, "enterGame");
    std::string message;
    // The exception is caught inside the measured block, so handles released while the stack
    // unwinds are counted as released.
    const long left = TestJvm::LocalRefsLeftBy([&] {
        try {
            android->EnterGame(3);
        } catch (const eng::JavaError& e) {
            message = e.what();
        }
    });
    EXPECT_NE(message.find("java.lang.IllegalStateException: bridge refused enterGame"), std::string::npos) << message;
    // With a Java exception still pending, most later JNI calls would not be allowed.
    EXPECT_FALSE(TestJvm::ExceptionPending());
    EXPECT_EQ(left, 0);

    platform->EnterGame(4);  // the game's door reports it and carries on
    // Exactly one entry: the direct call above threw without reporting, and only the call through
    // the platform wrote an error. It also guards the index below.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("bridge call EnterGame failed"), std::string::npos);
}

TEST_F(AndroidBridgeTest, ProxiesAreReleasedWithTheirJavaSide) {
    MakeAndroidStart();
    // Taken after the start, so the proxy for the attribution callback is already included.
    const int before = eng::JavaProxy::liveReceivers();
    // Each load hands over a new callback in place of the last, which leaves the earlier ones free
    // to be collected.
    for (int i = 0; i < 10; ++i) platform->Load_RV();
    JavaPort::callStatic(kDouble, "reset", "()V");  // the double lets go of the last one
    JavaPort::callStatic("com.hushrun.test.Sample", "collect", "()V");
    // Below before + 1 means no more than before. Fewer is accepted, as the reset may also drop
    // callbacks from the start.
    EXPECT_LT(eng::JavaProxy::liveReceivers(), before + 1);
}

}  // namespace
