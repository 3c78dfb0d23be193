// The analytics sender against a real HTTP server on 127.0.0.1.
#include <gtest/gtest.h>

#include <fstream>
#include <set>

#include "engine/core/Log.h"
#include "engine/files/AtomicFile.h"
#include "engine/files/DataDir.h"
#include "game/ads/AnalyticsSender.h"
#include "tests/game/ads/IngestServer.h"

namespace {

using namespace std::chrono_literals;
using Names = std::vector<std::string>;

// Runs real senders against a local server. They share one queue file, so destroying a sender and
// making another stands for quitting the game and starting it again.
class AnalyticsSenderTest : public ::testing::Test {
protected:
    void SetUp() override {
        eng::Log::resetOnceKeys();
        oldSink_ = eng::Log::setSink([this](eng::LogLevel l, const std::string& m) {
            // Lines can come from a thread other than the test's, so the list is locked here, and
            // Warnings() hands out a copy.
            std::lock_guard lock(logMutex_);
            if (l != eng::LogLevel::Info) warnings.push_back(m);
        });
    }
    void TearDown() override { eng::Log::setSink(std::move(oldSink_)); }

    AnalyticsSettings Settings() const {
        AnalyticsSettings s;
        s.endpoint = server.Base();
        s.token = "projtoken0";
        s.lingerMs = 20;
        s.persistMs = 0;
        s.retryBaseMs = 20;
        // Well above the 160 ms step and the server's 1 s wait in the back-off test, so this cap
        // does not shape the waits measured there.
        s.retryMaxMs = 2000;
        s.timeoutMs = 2000;
        s.exitBudgetMs = 300;
        return s;
    }
    std::unique_ptr<AnalyticsSender> Make(AnalyticsSettings s) {
        return std::make_unique<AnalyticsSender>(std::move(s), file);
    }
    // The range is half open, as in Numbered(): 0 to 3 tracks e0, e1 and e2, so both can be given
    // the same bounds.
    static void TrackNumbered(AnalyticsSender& a, int from, int to) {
        for (int i = from; i < to; ++i)
            a.Track("e" + std::to_string(i), {{"version", "1.0.1"}, {"n", std::to_string(i)}});
    }
    static Names Numbered(int from, int to) {
        Names out;
        for (int i = from; i < to; ++i) out.push_back("e" + std::to_string(i));
        return out;
    }
    // A condition that is not met fails the caller's assertion after 10 s instead of hanging the
    // whole run.
    static bool Wait(AnalyticsSender& a, const std::function<bool(const AnalyticsSender::Stats&)>& done) {
        return a.WaitFor(done, 10s);
    }
    std::vector<std::string> Warnings() {
        std::lock_guard lock(logMutex_);
        return warnings;
    }

    IngestServer server;
    std::filesystem::path file = eng::DataDir::path() / "analytics.queue";
    std::mutex logMutex_;
    std::vector<std::string> warnings;

private:
    eng::Log::Sink oldSink_;
};

TEST_F(AnalyticsSenderTest, BatchesOfAtMostFiftyCarryTheIngestionFields) {
    auto a = Make(Settings());
    a->SetDistinctId("1.0.1_0f3c");
    const int64_t before =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
            .count();
    TrackNumbered(*a, 0, 120);
    a->Engage("passedLevel", "5");
    // 120 events and one profile update make 121. At most 50 fit in a request, so the events alone
    // need three or more.
    ASSERT_TRUE(Wait(*a, [](auto& s) { return s.delivered == 121; }));
    // Not a second clock reading but a limit: the events must carry a time within a minute of the
    // start.
    const int64_t after = before + 60000;

    std::set<std::string> ids;
    for (const auto& r : server.Requests()) {
        EXPECT_EQ(r.contentType, "application/json");
        ASSERT_TRUE(r.body.is_array());
        EXPECT_LE(r.body.size(), 50u);
    }
    const auto events = server.Accepted("/track");
    ASSERT_EQ(events.size(), 120u);
    for (size_t i = 0; i < events.size(); ++i) {
        const auto& p = events[i]["properties"];
        EXPECT_EQ(events[i]["event"], "e" + std::to_string(i));
        EXPECT_EQ(p["token"], "projtoken0");
        EXPECT_EQ(p["distinct_id"], "1.0.1_0f3c");
        EXPECT_GE(p["time"].get<int64_t>(), before);
        EXPECT_LE(p["time"].get<int64_t>(), after);
        const std::string id = p["$insert_id"];
        EXPECT_EQ(id.find_first_not_of("0123456789abcdef"), std::string::npos);
        EXPECT_EQ(id.size(), 32u);
        ids.insert(id);
        EXPECT_EQ(p["version"], "1.0.1");
        EXPECT_EQ(p["n"], std::to_string(i));
    }
    EXPECT_EQ(ids.size(), 120u) << "no insert id twice";
    const auto people = server.Accepted("/engage");
    ASSERT_EQ(people.size(), 1u);
    EXPECT_EQ(people[0]["$token"], "projtoken0");
    EXPECT_EQ(people[0]["$distinct_id"], "1.0.1_0f3c");
    EXPECT_EQ(people[0]["$set"].dump(), R"({"passedLevel":"5"})");
    a.reset();
    // Destroying the sender leaves the file's final state, which shows that delivered items are
    // removed from it.
    EXPECT_TRUE(AnalyticsQueueFile::Read(file).items.empty());
    // The project token must not end up in a log line.
    for (const auto& w : Warnings()) EXPECT_EQ(w.find("projtoken0"), std::string::npos) << w;
}

// Down, two runs queue up; back up, a third run delivers each event once, in order.
TEST_F(AnalyticsSenderTest, WhatCouldNotBeSentIsDeliveredOnceInOrderAfterARestart) {
    server.Stop();
    // The second run starts with the ten events left in the file and adds five, so its file holds
    // 15, which is again `to`.
    for (auto [from, to] : {std::pair{0, 10}, std::pair{10, 15}}) {
        auto a = Make(Settings());
        TrackNumbered(*a, from, to);
        // Two failures in a row prove that sending was really tried, so the events are saved after
        // failed attempts and not just for lack of time.
        ASSERT_TRUE(Wait(*a, [](auto& s) { return s.failuresInRow >= 2; }));
        a.reset();
        EXPECT_EQ(AnalyticsQueueFile::Read(file).items.size(), size_t(to));
    }
    server.Start();
    auto a = Make(Settings());
    ASSERT_TRUE(Wait(*a, [](auto& s) { return s.delivered == 15 && s.queued == 0; }));
    a.reset();
    EXPECT_EQ(server.Events(), Numbered(0, 15));
    std::set<std::string> ids;
    for (const auto& e : server.Accepted("/track")) ids.insert(e["properties"]["$insert_id"].get<std::string>());
    // The ids are distinct across both runs, and the list above shows that no event came twice.
    EXPECT_EQ(ids.size(), 15u);
    EXPECT_TRUE(AnalyticsQueueFile::Read(file).items.empty());
    EXPECT_EQ(Warnings().size(), 1u) << "one warning for the failures: " << Warnings().front();
}

TEST_F(AnalyticsSenderTest, FailuresBackOffExponentiallyAndRetryAfterWins) {
    // Five scripted failures, then normal answers, which makes the six requests expected below.
    // The last one also tells the client to wait 1 s.
    server.AnswerWith({{500}, {503}, {500}, {502}, {429, 1}});
    auto a = Make(Settings());
    TrackNumbered(*a, 0, 3);
    ASSERT_TRUE(Wait(*a, [](auto& s) { return s.delivered == 3; }));
    const auto reqs = server.Requests();
    ASSERT_EQ(reqs.size(), 6u);
    using ms = std::chrono::milliseconds;
    // Each wait is at least half its step (the jitter), steps 20, 40, 80, 160 ms; then the server's 1 s.
    const int minimum[] = {10, 20, 40, 80, 1000};
    // Checks lower limits only, because a busy machine can make a wait longer but not shorter.
    // Entry i is the gap between request i and the next; the fifth follows the server's 1000 ms,
    // not a further doubling.
    for (int i = 0; i < 5; ++i) {
        EXPECT_GE(std::chrono::duration_cast<ms>(reqs[i + 1].at - reqs[i].at).count(), minimum[i]) << "retry " << i;
    }
    EXPECT_EQ(server.Events(), Numbered(0, 3)) << "delivered once";
}

TEST_F(AnalyticsSenderTest, ABatchTheServiceRefusesIsDroppedNotRetried) {
    server.AnswerWith({{400}});
    auto a = Make(Settings());
    TrackNumbered(*a, 0, 4);
    // A refused batch counts as rejected, not delivered, and all four of its events go at once.
    ASSERT_TRUE(Wait(*a, [](auto& s) { return s.rejected == 4; }));
    TrackNumbered(*a, 4, 5);
    ASSERT_TRUE(Wait(*a, [](auto& s) { return s.delivered == 1; }));
    // One request was refused and one carried e4, so nothing from the first batch was sent again.
    EXPECT_EQ(server.Requests().size(), 2u);
    EXPECT_EQ(server.Events(), Numbered(4, 5));
}

TEST_F(AnalyticsSenderTest, AHangingServerNeverHoldsUpTheGameThread) {
    server.Hang(true);
    auto s = Settings();
    // Long enough that the request cannot time out by itself during the test, so just the shutdown
    // can end it.
    s.timeoutMs = 60000;
    auto a = Make(s);
    TrackNumbered(*a, 0, 1);
    // Waits up to about 5 s for the request to reach the server, so the events below are tracked
    // while it hangs.
    for (int i = 0; i < 1000 && server.Hanging() == 0; ++i) std::this_thread::sleep_for(5ms);
    ASSERT_EQ(server.Hanging(), 1);
    TrackNumbered(*a, 1, 1001);  // returns while the request hangs
    EXPECT_EQ(server.Hanging(), 1);
    // The event in the hanging request still counts as queued, 1 + 1000, because it has not been
    // answered. That is why the file below holds it too.
    EXPECT_EQ(a->stats().queued, 1001u);
    a->Shutdown(200ms);  // cuts the hanging request off
    a.reset();
    EXPECT_EQ(AnalyticsQueueFile::Read(file).items.size(), 1001u) << "nothing is lost";
    server.Release();
}

TEST_F(AnalyticsSenderTest, AFullQueueDropsTheOldestAndCountsThem) {
    server.Stop();
    auto s = Settings();
    s.maxQueued = 5;
    auto a = Make(s);
    // Eight events with room for five: e0, e1 and e2 go, so e3 is the oldest left and the dropped
    // count is 3.
    TrackNumbered(*a, 0, 8);
    a.reset();
    const auto saved = AnalyticsQueueFile::Read(file);
    ASSERT_EQ(saved.items.size(), 5u);
    EXPECT_EQ(saved.items.front().name, "e3");
    EXPECT_EQ(saved.dropped, 3u);
    a = Make(s);
    // This sender drops nothing itself; the 3 comes from the queue file.
    EXPECT_TRUE(Wait(*a, [](auto& st) { return st.dropped == 3; })) << "the count outlives the run";
}

TEST_F(AnalyticsSenderTest, SettingsThatCannotSendKeepEverythingQueuedWithOneWarning) {
    struct Case {
        const char* json;
        // An empty text means the settings can send.
        const char* problem;
    } cases[] = {
        {R"({"endpoint":"http://127.0.0.1:1"})", "no project token"},
        {R"({"token":"t"})", "no endpoint"},
        {R"({"endpoint":"file:///etc/passwd","token":"t"})", "the endpoint is not an http or https address"},
        {R"({"enabled":false,"endpoint":"http://x","token":"t"})", "analytics are turned off"},
        {R"({"endpoint":"https://x/","token":"t","batchSize":80})", ""},
        {"not json", "no endpoint"},
    };
    // Each row has a single reason to expect. The text that is not JSON falls back to defaults,
    // where the missing endpoint is named and not the missing token.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        std::string warns;
        const AnalyticsSettings parsed = AnalyticsSettings::Parse(c.json, &warns);
        EXPECT_EQ(parsed.Problem(), c.problem);
        // Holds for every row: 50 is the default, and the row that asks for 80 is cut down to it.
        EXPECT_EQ(parsed.batchSize, 50);
    }
    std::string warns;
    // The slash at the end of the endpoint is removed, and the reduced batch size is reported in
    // the warnings.
    EXPECT_EQ(AnalyticsSettings::Parse(R"({"batchSize":80,"endpoint":"https://x/"})", &warns).endpoint, "https://x");
    EXPECT_NE(warns.find("batchSize"), std::string::npos);

    auto s = Settings();
    s.token.clear();
    auto a = Make(s);
    TrackNumbered(*a, 0, 3);
    // Tracking goes on without a token, so the events can still be sent by a later run with
    // complete settings.
    ASSERT_TRUE(Wait(*a, [](auto& st) { return st.queued == 3; }));
    a.reset();
    EXPECT_TRUE(server.Requests().empty());
    EXPECT_EQ(AnalyticsQueueFile::Read(file).items.size(), 3u);
    ASSERT_EQ(Warnings().size(), 1u);
    EXPECT_NE(Warnings()[0].find("no project token"), std::string::npos);
}

TEST_F(AnalyticsSenderTest, ADamagedQueueFileKeepsWhatIsSound) {
    server.Stop();
    {
        auto a = Make(Settings());
        TrackNumbered(*a, 0, 3);
    }
    std::string text = *eng::AtomicFile::read(file);
    // Goes in after the first line, which stays intact. It adds two bad lines: plain text, and a
    // track entry with no name.
    text.insert(text.find("\n") + 1, "garbage\n{\"k\":\"track\"}\n");
    text += R"({"k":"track","n":"e9","p":[["a")";  // cut off mid-write
    ASSERT_TRUE(eng::AtomicFile::write(file, text));
    server.Start();
    auto a = Make(Settings());
    ASSERT_TRUE(Wait(*a, [](auto& s) { return s.delivered == 3; }));
    EXPECT_EQ(server.Events(), Numbered(0, 3));
    int damaged = 0;
    // The two inserted lines and the cut-off last one make three, reported together in one warning
    // while the three sound events are still delivered.
    for (const auto& w : Warnings()) damaged += w.find("3 damaged lines") != std::string::npos;
    EXPECT_EQ(damaged, 1);
}

TEST_F(AnalyticsSenderTest, InsertIdsAreNeverRepeated) {
    std::set<std::string> ids;
    // A set drops repeats, so its size matches the number of calls only if every id differs.
    for (int i = 0; i < 100000; ++i) ids.insert(AnalyticsSender::NewInsertId());
    EXPECT_EQ(ids.size(), 100000u);
}

}  // namespace
