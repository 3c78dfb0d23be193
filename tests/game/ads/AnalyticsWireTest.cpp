// The game's analytics calls as they leave on the wire, to a real HTTP server.
#include <gtest/gtest.h>

#include "game/ads/PointConst.h"
#include "game/data/CryptoPrefs.h"
#include "game/data/PrefsMgr.h"
#include "tests/game/ads/AdTestWorld.h"
#include "tests/game/ads/IngestServer.h"

namespace {

using namespace std::chrono_literals;
using Calls = std::vector<std::string>;

// Points the analytics settings at a local server, so the checks read what was really delivered. A
// post can return before its delivery is done, so a test ends the sender with Exit, or waits on
// it, before it reads the server.
class AnalyticsWireTest : public AdTestWorld {
protected:
    void SetUp() override {
        AdTestWorld::SetUp();
        AnalyticsSettings s;
        s.endpoint = server.Base();
        s.token = "wiretoken1";
        s.lingerMs = 10;
        // With the mirror off, the server is the one place where these tests can find an event.
        s.mirrorLog = false;
        // A test that needs other settings calls this again before StartMixpanel.
        MixpanelMgr::UseSettingsForTests(s);
    }
    MixpanelMgr* StartMixpanel() {
        auto* m = world->createObject("MixpanelMgr").addComponent<MixpanelMgr>();
        m->platform = eng::refTo(platform);
        driver->step(1);
        return m;
    }
    // Ends the sender as an exit does: what it holds is sent.
    void Exit(MixpanelMgr* m) {
        // The pointer must not be used after this call, as its object is gone.
        world->destroy(&m->object());
        driver->step(1);
    }
    // The accepted events of one name, their own properties only.
    std::vector<nlohmann::ordered_json> Sent(const std::string& name) const {
        std::vector<nlohmann::ordered_json> out;
        // Each item is a copy, so erasing from it leaves the server's records whole.
        for (auto e : server.Accepted("/track")) {
            if (e["event"] != name) continue;
            auto& p = e["properties"];
            // These four are added for delivery and are not what the tests compare. The version
            // stays in, and the order of the rest is kept for the dump comparisons.
            for (const char* k : {"token", "distinct_id", "time", "$insert_id"}) p.erase(k);
            out.push_back(p);
        }
        return out;
    }
    // Constructed together with the fixture, before gtest calls SetUp, so its port is known when
    // Base() is read there.
    IngestServer server;
};

TEST_F(AnalyticsWireTest, TheFirstStartSendsAppThenEnterMainAndLaterStartsNone) {
    MakeStart();
    for (int start = 0; start < 2; ++start) {
        MixpanelMgr* m = StartMixpanel();
        MixpanelMgr::Post_AppVersion();
        MixpanelMgr::Post_EnterMain();
        PointMgr::PostOnlyFirst(PointConst::enterMain_first);
        Exit(m);
    }
    // enterMain_first is missing here because it goes through the bridge, where it is counted
    // below.
    EXPECT_EQ(server.Events(), (Calls{"app", "enterMain"}));
    EXPECT_EQ(Sent("app")[0].dump(), R"({"version":"1.0.1"})");
    EXPECT_EQ(Sent("enterMain")[0].dump(), R"({"version":"1.0.1","enterMain":""})");
    EXPECT_EQ(bridge->count("PointByAdjust(" + PointConst::enterMain_first.token + ")"), 1);
    const auto people = server.Accepted("/engage");
    ASSERT_FALSE(people.empty());
    EXPECT_EQ(people[0]["$distinct_id"], PrefsMgr::UUID());
    // The wire carries the real installation id, unlike the local mirror, which gets a masked one.
    EXPECT_EQ(people[0]["$set"].dump(), R"({"$name":")" + PrefsMgr::UUID() + R"("})");
}

TEST_F(AnalyticsWireTest, PropertiesOfTheAdvertAndPropEvents) {
    MakeStart();
    MixpanelMgr* m = StartMixpanel();
    DataMgr::Data().stage = 4;
    ad->Show_RV(EuRvType::rvRevive, nullptr, nullptr, nullptr, false);  // no run screen: scene and type only
    eng::Scene& run = world->createScene("Gaming_Level");
    world->setActiveScene(&run);
    DataMgr::Data().coin = 300;  // exactly the price
    MixpanelMgr::PointPopup_Prop_Show("speedup");
    // The stored count is changed by hand around the clicks: the event only reports what is stored
    // at that moment, 2 and then 1.
    CryptoPrefs::SetInt(PrefsMgr::Keys::PrefsCount_Fast, 2);
    MixpanelMgr::Point_Prop_Click("speedup");  // a use from stock: before ...
    CryptoPrefs::SetInt(PrefsMgr::Keys::PrefsCount_Fast, 1);
    MixpanelMgr::Point_Prop_Click("speedup");  // ... and after
    Exit(m);
    ASSERT_EQ(Sent("vesta_ad_request").size(), 1u);
    EXPECT_EQ(Sent("vesta_ad_request")[0].dump(), R"({"version":"1.0.1","scene":"rvRevive","type":"Rv"})");
    EXPECT_EQ(Sent("popupitem_show")[0].dump(),
              R"({"version":"1.0.1","name":"speedup","sort":"money_disabled","level":"4"})");
    const auto clicks = Sent("item_click");
    ASSERT_EQ(clicks.size(), 2u);
    EXPECT_EQ(clicks[0]["number"], "2");
    EXPECT_EQ(clicks[1]["number"], "1");
}

TEST_F(AnalyticsWireTest, GoingToTheBackgroundSendsWithoutWaiting) {
    AnalyticsSettings slow;
    slow.endpoint = server.Base();
    slow.token = "wiretoken1";
    // The wait below gives up after 10 seconds, so success proves that going to the background set
    // off the sending and not this timer.
    slow.lingerMs = 60000;  // would wait a minute for company
    // The same holds for the queue file: the regular save would come far too late for the check.
    slow.persistMs = 60000;
    MixpanelMgr::UseSettingsForTests(slow);
    MakeStart();
    MixpanelMgr* m = StartMixpanel();
    AnalyticsSender* a = MixpanelMgr::Sender();
    ASSERT_NE(a, nullptr);
    MixpanelMgr::Post("home_click", {{"name", "start_level"}});
    world->lifecycle().notify(eng::AppEvent::EnterBackground);
    // An empty queue alone could also mean that nothing has been taken in yet, so at least one
    // delivery is required too.
    ASSERT_TRUE(a->WaitFor([](const AnalyticsSender::Stats& s) { return s.queued == 0 && s.delivered > 0; }, 10s));
    EXPECT_EQ(Sent("home_click").size(), 1u);
    EXPECT_TRUE(std::filesystem::exists(MixpanelMgr::QueueFile())) << "the queue file is written on the way out";
    Exit(m);
}

TEST_F(AnalyticsWireTest, TurnedOffNothingIsKeptOrSent) {
    AnalyticsSettings off;
    off.enabled = false;
    // Endpoint and token are filled in, so the switch alone accounts for the silence.
    off.endpoint = server.Base();
    off.token = "t";
    MixpanelMgr::UseSettingsForTests(off);
    MakeStart();
    MixpanelMgr* m = StartMixpanel();
    EXPECT_EQ(MixpanelMgr::Sender(), nullptr);
    MixpanelMgr::Post("anything");
    Exit(m);
    // Requests holds refused requests as well as accepted ones, so an empty list means nothing was
    // even tried.
    EXPECT_TRUE(server.Requests().empty());
    EXPECT_FALSE(std::filesystem::exists(MixpanelMgr::QueueFile()));
}

}  // namespace
