// A run recorded while the bot plays replays to the same found, goal and coin
// events on the same frames, in the same bot session; a file that is not a
// whole replay of this version is refused with one reason.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/files/DataDir.h"
#include "game/base/Const.h"
#include "game/bot/BotSession.h"
#include "game/bot/LevelBotRunner.h"
#include "game/bot/ReplayRunner.h"
#include "game/bot/SurvivalBotRunner.h"
#include "tests/game/run/RunFixture.h"

namespace run_test {
namespace {

// Gives a test its own data folder and no earlier recording, so that the replay read back
// afterwards can only come from the run the test itself has made.
class Replays : public ContentFixture {
protected:
    // The base set-up goes first, so the folder chosen here is the one in force when the test body
    // starts.
    void SetUp() override {
        ContentFixture::SetUp();
        eng::DataDir::setPath(testing_support::freshDir("replay_data"));
        RunReplay::Reset();
    }
    // A load that fails is reported without stopping the test, and an empty ReplayFile is returned
    // instead of reading through an empty result; the caller's own checks on level and touches
    // then fail too. A run must have been saved before this is called.
    ReplayFile LastRecorded() {
        std::string error;
        auto file = ReplayFile::Load(RunReplay::LastSaved(), Const::DefaultAppVersion, error);
        EXPECT_TRUE(file) << error;
        return file ? *file : ReplayFile{};
    }
};

// The tutorial and the last hand-made level here; level_bot --replays checks them all.
TEST_F(Replays, OfTheBotsLevelRunsGiveTheSameEvents) {
    BotSession session;
    ASSERT_TRUE(session.ready());
    // Both levels go through one session, played and then replayed, so anything left over from
    // level 1 or its replay would show up in level 10.
    for (int level : {1, 10}) {
        const LevelBotReport r = LevelBotRunner::Play(session, level, {});
        ASSERT_TRUE(r.won) << "level " << level;
        ASSERT_TRUE(session.Home());  // leaving the run saves its replay
        const ReplayFile file = LastRecorded();
        EXPECT_EQ(file.level, level);
        ASSERT_FALSE(file.events.empty());
        EXPECT_EQ(file.events.back().kind, "goal") << "level " << level;
        // The recording stops with the goal: its end frame is the frame of the last event, with no
        // idle frames after it.
        EXPECT_EQ(file.endFrame, file.events.back().frame);
        EXPECT_FALSE(file.touches.empty());
        const RunReplay::Verdict v = ReplayRunner::Play(session, file);
        EXPECT_TRUE(v.done && v.matched) << "level " << level << ": " << v.message;
    }
}

TEST_F(Replays, OfASurvivalRunGiveTheSameEvents) {
    // Survival has no goal to reach, so the run is bounded by 3 cats and 120 seconds. Ending
    // capped or failed is equally good here, since either way there is a recording to compare.
    SurvivalBotRunner::Options o;
    o.maxCats = 3;
    o.maxSeconds = 120;
    const SurvivalBotReport r = SurvivalBotRunner::Play(7, o);
    ASSERT_TRUE(r.capped || r.failed) << r.error;
    ReplayFile file = LastRecorded();
    // A survival recording has level 0 and carries a chain value instead, the 7 that was passed to
    // Play above.
    EXPECT_EQ(file.level, 0);
    ASSERT_TRUE(file.chain);
    EXPECT_EQ(*file.chain, 7u);
    ASSERT_FALSE(file.touches.empty());
    // Written and read back bit for bit.
    std::string error;
    auto again = ReplayFile::Parse(file.Write(), Const::DefaultAppVersion, error);
    ASSERT_TRUE(again) << error;
    EXPECT_EQ(again->Write(), file.Write());
    // The run was made outside this session, so the replay must get everything it needs from the
    // file.
    BotSession session;
    const RunReplay::Verdict v = ReplayRunner::Play(session, file);
    EXPECT_TRUE(v.done && v.matched) << v.message;

    // A touch moved by one frame shows in the verdict.
    file.touches.front().frame += 1;
    // The replay still runs to its end, so done stays true while matched turns false. Without this
    // check a verdict that matched everything would pass the tests above.
    const RunReplay::Verdict moved = ReplayRunner::Play(session, file);
    EXPECT_TRUE(moved.done);
    EXPECT_FALSE(moved.matched);
}

TEST(ReplayFileText, IsRefusedWhenNotAWholeReplayOfThisVersion) {
    // Numbers are written as hexadecimal floats, which keep every bit: 0x1p+8 is 256, 0x1p+9 is
    // 512 and 0x1.111112p-6 is about 1/60. The text is in the exact form Write produces, because
    // it is compared with Write's output below.
    const std::string good =
        "hushrun replay 1\nversion 1.0\nrun level 2\nseed 42\ndt 1 0x1.111112p-6\np 5 0x1p+8 0x1p+9\n"
        "e 6 coin 5\nr 9 0x1p+8 0x1p+9\ne 20 goal\nend 20\n";
    std::string error;
    auto ok = ReplayFile::Parse(good, "1.0", error);
    ASSERT_TRUE(ok) << error;
    EXPECT_EQ(ok->Write(), good);
    const struct {
        std::string text, why;
    } bad[] = {
        {"\x89PNG\r\n\x1a\n", "not a replay file"},
        {"", "not a replay file"},
        {good.substr(0, good.size() - 7), "the file ends early"},
        {"hushrun replay 1\nversion 1.1\nrun level 2\nseed 42\nend 1\n", "recorded by version 1.1, this is 1.0"},
        {"hushrun replay 1\nversion 1.0\nrun level 2\nseed 42\np 5 0x1p+8\nend 5\n", "line 5: cannot read"},
        {"hushrun replay 1\nversion 1.0\nrun level 2\nseed 42\np 5 1 1\np 4 1 1\nend 5\n", "line 6: cannot read"},
        {"hushrun replay 1\nversion 1.0\nrun level 2\nseed -3\nend 5\n", "line 4: cannot read"},
        {"hushrun replay 1\nversion 1.0\nrun level 2\nseed 42\ndt 1 nan\nend 5\n", "line 5: a bad frame time"},
        {"hushrun replay 1\nversion 1.0\nrun level 2\nseed 42\ne 3 boom\nend 5\n", "line 5: a bad event"},
        {"hushrun replay 1\nversion 1.0\nseed 42\nend 5\n", "the header is incomplete"},
        {good + "p 30 1 1\n", "text after the end"},
    };
    // The error is cleared on each pass so that a reason left by the row before cannot satisfy
    // this one. The expected words need only occur somewhere in the message.
    for (const auto& c : bad) {
        error.clear();
        EXPECT_FALSE(ReplayFile::Parse(c.text, "1.0", error)) << c.why;
        EXPECT_NE(error.find(c.why), std::string::npos) << error;
    }
    // A folder, not a file: one reason, naming it.
    const auto dir = testing_support::freshDir("replay_folder");
    EXPECT_FALSE(ReplayFile::Load(dir, "1.0", error));
    EXPECT_NE(error.find(dir.string()), std::string::npos) << error;
}

TEST(ReplayFileText, KeepsTheNewestFew) {
    const auto dir = testing_support::freshDir("replay_keep");
    ReplayFile f;
    f.version = "1.0";
    std::filesystem::path last;
    // Seven saves with a limit of 5 drop the two oldest, 1 and 2. Numbering goes on from the
    // newest file and does not reuse the freed numbers, which leaves 3 to 7.
    for (int i = 0; i < 7; ++i) last = f.Save(dir, 5);
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(dir)) names.push_back(e.path().filename().string());
    // A directory is listed in no particular order. The numbers are padded with zeros to eight
    // digits, so sorting by name is also sorting by age.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"run_00000003.replay", "run_00000004.replay", "run_00000005.replay",
                                               "run_00000006.replay", "run_00000007.replay"}));
    EXPECT_EQ(last.filename(), "run_00000007.replay");
}

}  // namespace
}  // namespace run_test
