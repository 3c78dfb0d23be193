/*
 * Posts events through MixpanelMgr and PointMgr in a test world, then checks what arrived in the
 * EventLog mirror and in the fake bridge's call list. Events are compared as whole JSON dumps, so
 * the order of the properties counts as much as their values. Start-up values and attribution
 * records are handled by a MixpanelMgr component, so those tests build one and step the driver
 * before they read the result. Stored preferences carry the once-only marks from one simulated
 * start to the next within a test.
 */
#include <gtest/gtest.h>

#include "game/ads/PointConst.h"
#include "game/data/CryptoPrefs.h"
#include "game/data/PrefsMgr.h"
#include "game/data/SkinData.h"
#include "tests/game/ads/AdTestWorld.h"

namespace {

using Calls = std::vector<std::string>;

class AnalyticsTest : public AdTestWorld {
protected:
    // A people property's values in the order they were set.
    static std::vector<std::string> People(const std::string& name) {
        std::vector<std::string> out;
        for (auto& l : EventLog::ReadAll()) {
            // Tracked events and people properties share one log, so the call field is tested as
            // well as the name. The defaults let a line without these keys drop out instead of
            // throwing.
            if (l.value("call", "") == "people_set" && l.value("name", "") == name) out.push_back(l.value("value", ""));
        }
        return out;
    }
    // No frame has run when the component is returned. A test steps the driver itself once it
    // wants the start-up work done, and the platform link has to be in place by then.
    MixpanelMgr* MakeMixpanel() {
        auto* m = world->createObject("MixpanelMgr").addComponent<MixpanelMgr>();
        m->platform = eng::refTo(platform);
        return m;
    }
};

TEST_F(AnalyticsTest, EveryEventCarriesTheVersionFirstAndRepeatedKeysKeepTheLastValue) {
    // The version slot already stands first, so the posted 9 replaces the default there. The key a
    // keeps its place before b while its value goes from 1 to 3.
    MixpanelMgr::Post("custom", {{"a", "1"}, {"version", "9"}, {"b", "2"}, {"a", "3"}});
    auto e = Events("custom");
    ASSERT_EQ(e.size(), 1u);
    EXPECT_EQ(e[0].dump(), R"({"version":"9","a":"3","b":"2"})");
}

TEST_F(AnalyticsTest, TheFirstStartSendsAppThenEnterMainAndLaterStartsNone) {
    // The stored marks live on between the two rounds, so the second one behaves like a later
    // launch and must add no line.
    for (int start = 0; start < 2; ++start) {
        MixpanelMgr::Post_AppVersion();
        MixpanelMgr::Post_EnterMain();
        PointMgr::PostOnlyFirst(PointConst::enterMain_first);
    }
    Calls names;
    // Tracked events hold their name under event and attribution posts under code, so the inner
    // default picks the key the line has. A line with neither would add an empty string and fail
    // the comparison.
    for (auto& l : EventLog::ReadAll()) names.push_back(l.value("event", l.value("code", "")));
    EXPECT_EQ(names, (Calls{"app", "enterMain", "enterMain_first"}));
    EXPECT_EQ(Events("app")[0].dump(), R"({"version":"1.0.1"})");
    EXPECT_EQ(Events("enterMain")[0].dump(), R"({"version":"1.0.1","enterMain":""})");
}

TEST_F(AnalyticsTest, AdvertEventsCarryTheLevelOnlyDuringARun) {
    MakeStart();
    // The stage is set before both adverts, so the missing level in the first event is due to the
    // scene and not to a missing stage.
    DataMgr::Data().stage = 12;
    ad->Show_RV(EuRvType::rvRevive, nullptr, nullptr, nullptr, false);
    eng::Scene& run = world->createScene("Gaming_Survival");
    world->setActiveScene(&run);
    ad->Show_IV(EuIvType::ivFailed, nullptr);
    auto e = Events("vesta_ad_request");
    ASSERT_EQ(e.size(), 2u);
    EXPECT_EQ(e[0].dump(), R"({"version":"1.0.1","scene":"rvRevive","type":"Rv"})");
    EXPECT_EQ(e[1].dump(), R"({"version":"1.0.1","scene":"ivFailed","type":"Iv","level":"12"})");
    // The active scene is still Gaming_Survival with stage 12, where the advert event reports "12"
    // but this call gives "null".
    EXPECT_EQ(MixpanelMgr::GetLevelPoint(), "null") << "the prop's level is for the level run only";
}

TEST_F(AnalyticsTest, PropEventsCompareCoinsWithThePriceStrictly) {
    eng::Scene& run = world->createScene("Gaming_Level");
    world->setActiveScene(&run);
    DataMgr::Data().stage = 4;
    // With 300 coins the popup reports money_disabled and with 301 money_active, so having exactly
    // the price is not enough.
    DataMgr::Data().coin = 300;
    MixpanelMgr::PointPopup_Prop_Show("speedup");
    DataMgr::Data().coin = 301;
    MixpanelMgr::PointPopup_Prop_Click("speedup", "money");
    MixpanelMgr::Point_Prop_Click("speedup");
    // Nothing was stored before the first click, which therefore reports the default of 1. Storing
    // 0 shows that a real zero is reported and not replaced by that default.
    CryptoPrefs::SetInt(PrefsMgr::Keys::PrefsCount_Fast, 0);
    MixpanelMgr::Point_Prop_Click("speedup");
    EXPECT_EQ(Events("popupitem_show")[0].dump(),
              R"({"version":"1.0.1","name":"speedup","sort":"money_disabled","level":"4"})");
    EXPECT_EQ(Events("popupitem_click")[0].dump(),
              R"({"version":"1.0.1","name":"speedup","button":"money","sort":"money_active","level":"4"})");
    auto clicks = Events("item_click");
    ASSERT_EQ(clicks.size(), 2u);
    EXPECT_EQ(clicks[0]["number"], "1") << "one free prop on a new install";
    EXPECT_EQ(clicks[1]["number"], "0");
}

TEST_F(AnalyticsTest, RunAndButtonEventsHaveTheirProperties) {
    DataMgr::Data().stage = 5;
    DataMgr::Data().highScore = 17;
    PrefsMgr::SetEndlessTime(3);
    MixpanelMgr::Point_LevelSuccess();
    MixpanelMgr::Point_SurvivalFail();
    MixpanelMgr::Point_popupRevival("close");
    SkinData skin;
    // Only id and name are filled in, yet the event must report skinType Hat, which no argument
    // spells out.
    skin.id = 3004;
    skin.name = "Cap";
    MixpanelMgr::Point_skinItem(skin, "rvGet");
    EXPECT_EQ(Events("level_success")[0].dump(), R"({"version":"1.0.1","level":"5","text":"0"})");
    // One level_success call does two things: it tracks the event and also sets this people
    // property from the same stage.
    EXPECT_EQ(People("passedLevel"), Calls{"5"});
    EXPECT_EQ(Events("survival_fail")[0].dump(), R"({"version":"1.0.1","playTime":"3","highScore":"17"})");
    EXPECT_EQ(Events("popupRevival")[0].dump(), R"({"version":"1.0.1","name":"close"})");
    EXPECT_EQ(Events("skinItem")[0].dump(),
              R"({"version":"1.0.1","name":"Cap","skinType":"Hat","obtainType":"rvGet"})");
}

TEST_F(AnalyticsTest, StartUpIdentifiesTheInstallAndAsksForTheAttributionOnce) {
    MakeStart();
    MakeMixpanel();
    driver->step(1);
    const std::string id = PrefsMgr::UUID();
    EXPECT_EQ(People("$name"), Calls{EventLog::MaskedId(id)}) << "the mirror never holds the id itself";
    EXPECT_EQ(People("enterTime").size(), 1u);
    // Counted before the second component is made, so it covers a single start.
    EXPECT_EQ(bridge->count("PointAdjustValue"), 1);
    MakeMixpanel();  // as after a restart
    driver->step(1);
    EXPECT_EQ(People("enterTime").size(), 1u) << "the first-time values are sent once";
    // The name is set again at each start, while enterTime is held back by state that outlives the
    // component: two starts give 2 and 1.
    EXPECT_EQ(People("$name").size(), 2u);
}

TEST_F(AnalyticsTest, TheSimulationHandsOverTheSampleRecordOnlyWhenSwitchedOn) {
    MakeStart(true);
    MakeMixpanel();
    driver->step(1);
    EXPECT_TRUE(People("adjust_network").empty());
    // Turning the switch on does not replay the request made at start-up, so the record has to be
    // asked for again.
    DevConfig::Ins().editorMixpanel = true;
    platform->PointAdjustValue();
    // No frame is stepped after the request, so the sample record must be set within the call
    // itself.
    EXPECT_EQ(People("adjust_network"), Calls{"testOrganic"});
    EXPECT_EQ(People("adjust_trackerName"), Calls{"Organic"});
    EXPECT_EQ(People("adjust_costAmount"), Calls{"NaN"});
    EXPECT_EQ(People("adjust_adid")[0].size(), 32u);
    EXPECT_EQ(People("adjust_trackerToken")[0].size(), 8u);
    // An empty member is still sent: one entry holding an empty string, which is not the same as
    // no entry.
    EXPECT_EQ(People("adjust_campaign"), Calls{""});
}

TEST_F(AnalyticsTest, AnAttributionRecordIsReadOneFrameLaterAndABadOneIsDropped) {
    MixpanelMgr* m = MakeMixpanel();
    m->OnAdjustCallBack(R"({"adjust_network":"Facebook","adjust_costAmount":0.5})");
    // Handed over before a frame has passed, so the bad text must not displace the good record
    // that is still waiting.
    m->OnAdjustCallBack("not json");
    EXPECT_TRUE(People("adjust_network").empty());
    driver->step(1);
    EXPECT_EQ(People("adjust_network"), Calls{"Facebook"});
    EXPECT_EQ(People("adjust_costAmount"), Calls{"0.5"});
    // The record has no such member, and the property is then set to an empty string. The number
    // 0.5 above becomes text.
    EXPECT_EQ(People("adjust_adgroup"), Calls{""});
}

TEST_F(AnalyticsTest, ForwardedEventsTakeTheJsonMembersAsProperties) {
    MixpanelMgr::PostForwarded("native_a", "{}");
    MixpanelMgr::PostForwarded("native_b", R"({"n":2,"s":"x"})");
    // Valid JSON, but an array has no member names to use as properties, so no event is made at
    // all.
    MixpanelMgr::PostForwarded("native_c", "[1]");
    EXPECT_EQ(Events("native_a")[0].dump(), R"({"version":"1.0.1"})");
    EXPECT_EQ(Events("native_b")[0].dump(), R"({"version":"1.0.1","n":"2","s":"x"})");
    EXPECT_TRUE(Events("native_c").empty());
}

TEST_F(AnalyticsTest, AttributionGoesThroughTheBridgeByTokenAndOnceOnlyWhenAsked) {
    MakeStart();
    PointMgr::Post(PointConst::rvUnopenedBox);
    PointMgr::Post(PointConst::levelSuccess);
    PointMgr::PostOnlyFirst(PointConst::day3_first);
    PointMgr::PostOnlyFirst(PointConst::day3_first);
    // Four posts give two calls: rvUnopenedBox has an empty token and never reaches the bridge,
    // and the second day3_first is stopped by its mark.
    EXPECT_EQ(bridge->calls, (Calls{"PointByAdjust(" + PointConst::levelSuccess.token + ")",
                                    "PointByAdjust(" + PointConst::day3_first.token + ")"}));
    // The once-only mark is a preference keyed by the token. Deleting it lets the entry go out
    // again, so its count rises from 1 to 2.
    CryptoPrefs::DeleteKey("adjust_" + PointConst::day3_first.token);
    PointMgr::PostOnlyFirst(PointConst::day3_first);
    EXPECT_EQ(bridge->count("PointByAdjust(" + PointConst::day3_first.token + ")"), 2);
    EXPECT_EQ(AdjustTokens(), (Calls{"levelSuccess", "day3_first", "day3_first"}));
}

TEST_F(AnalyticsTest, EveryAttributionEntryButOneHasASixCharacterToken) {
    int withoutToken = 0;
    for (const AdjustInfo* info : PointConst::All) {
        if (info->token.empty()) {
            ++withoutToken;
            EXPECT_EQ(info->code, "rvUnopenedBox");
            continue;
        }
        ASSERT_EQ(info->token.size(), 6u) << info->code;
        for (char ch : info->token) EXPECT_TRUE((ch >= 'a' && ch <= 'z') || (ch >= '0' && ch <= '9')) << info->code;
    }
    EXPECT_EQ(withoutToken, 1);
    // Compared by address: Find must return the entry itself and not an equal copy, and null for
    // an unknown code.
    EXPECT_EQ(PointConst::Find("ivBox"), &PointConst::ivBox);
    EXPECT_EQ(PointConst::Find("rvTest"), nullptr);
}

TEST_F(AnalyticsTest, TheMirrorRotatesAtItsSizeLimitAndCanBeOff) {
    const std::string filler(1000, 'x');
    // 1200 events of a little over 1000 characters make more than 1.2 million bytes, which must
    // pass the limit at least once.
    for (int i = 0; i < 1200; ++i) MixpanelMgr::Post("filler", {{"text", filler}});
    const auto old = EventLog::Path().string() + ".1";
    ASSERT_TRUE(std::filesystem::exists(old));
    // Neither file may overshoot the limit, not even by the one line that brings on the rotation.
    EXPECT_LE(std::filesystem::file_size(old), EventLog::kRotateBytes);
    EXPECT_LE(std::filesystem::file_size(EventLog::Path()), EventLog::kRotateBytes);
    const size_t kept = Events("filler").size();
    EXPECT_GT(kept, 0u);
    EXPECT_LT(kept, 1200u) << "the older lines moved to the copy";
    EventLog::SetEnabled(false);
    const auto before = std::filesystem::file_size(EventLog::Path());
    MixpanelMgr::Post("unseen");
    EXPECT_EQ(std::filesystem::file_size(EventLog::Path()), before);
}

}  // namespace
