// Start-up as a launch does it, with content broken the ways a fresh clone or
// a bad edit breaks it: the music missing (a build without the generated
// sounds) or not decodable costs one warning and silence, and the game still
// reaches home; a home scene cut off half-way is a failed start-up, with the
// reason, not a dead screen.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/audio/AudioSource.h"
#include "game/app/GameBootWatch.h"
#include "game/app/GameStart.h"
#include "game/ui/SoundMgr.h"
#include "tests/game/run/RunFixture.h"

namespace {

enum class Content { MusicMissing, MusicUndecodable, HomeTruncated };

struct BootCase {
    const char* name;
    Content content;
    bool reachesHome;
    const char* said;  // part of the one warning, or of the failure message
};

class GameBootContent : public run_test::GameFixture, public ::testing::WithParamInterface<BootCase> {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        eng::Log::resetOnceKeys();
        chained = eng::Log::setSink([this](eng::LogLevel l, const std::string& m) {
            if (chained) chained(l, m);
            if (l == eng::LogLevel::Warning) warnings.push_back(m);
        });
    }
    void TearDown() override {
        eng::Log::setSink(std::move(chained));
        GameFixture::TearDown();
    }
    // The generated content without its sounds: everything else it holds
    // copied into the test's folder, the generated folder no longer searched.
    void dropGeneratedSounds() {
        std::vector<std::filesystem::path> roots;
        for (const auto& r : eng::Resources::roots()) {
            if (r == content || !std::filesystem::is_directory(r / "Sounds")) {
                roots.push_back(r);
                continue;
            }
            for (const auto& entry : std::filesystem::directory_iterator(r)) {
                if (entry.path().filename() == "Sounds") continue;
                std::filesystem::copy(entry.path(), content / entry.path().filename(),
                                      std::filesystem::copy_options::recursive);
            }
        }
        eng::Resources::setRoots(roots);
    }
    void truncateHome() {
        auto home = eng::Resources::resolve("Scenes/Home", {".json"});
        ASSERT_FALSE(home.empty());
        std::ifstream in(home);
        std::stringstream text;
        text << in.rdbuf();
        write("Scenes/Home.json", text.str().substr(0, text.str().size() / 2));
    }

    eng::Log::Sink chained;
    std::vector<std::string> warnings;
};

TEST_P(GameBootContent, ReachesHomeOrSaysWhyNot) {
    const BootCase& c = GetParam();
    switch (c.content) {
        case Content::MusicMissing:
            dropGeneratedSounds();
            break;
        case Content::MusicUndecodable:
            write("Sounds/bgm.wav", "RIFF, but no sound in it");
            break;
        case Content::HomeTruncated:
            truncateHome();
            break;
    }
    auto* watch = world->addSystem(std::make_unique<GameBootWatch>("Home"));
    ASSERT_TRUE(boot->launch());
    stepUntil([&] { return watch->state() != GameBootWatch::State::Starting; }, 120);

    if (c.reachesHome) {
        EXPECT_EQ(watch->state(), GameBootWatch::State::Reached) << watch->message();
        EXPECT_EQ(activeScene(), "Home");
        EXPECT_TRUE(errors.empty()) << errorText();
        ASSERT_EQ(warnings.size(), 1u);
        EXPECT_NE(warnings[0].find(c.said), std::string::npos) << warnings[0];
        // The start object was made, its music source silent.
        ASSERT_TRUE(GameStart::Ins());
        SoundMgr* sound = SoundMgr::Ins();
        ASSERT_TRUE(sound && sound->audioSourceBgm.get());
        EXPECT_FALSE(sound->audioSourceBgm->clip());
        EXPECT_FALSE(sound->audioSourceBgm->isPlaying());
    } else {
        EXPECT_EQ(watch->state(), GameBootWatch::State::Failed);
        EXPECT_TRUE(world->quitRequested());
        EXPECT_NE(watch->message().find("Home never showed"), std::string::npos) << watch->message();
        EXPECT_NE(watch->message().find(c.said), std::string::npos) << watch->message();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, GameBootContent,
    ::testing::Values(BootCase{"MusicMissing", Content::MusicMissing, true, "audio clip 'Sounds/bgm' not found"},
                      BootCase{"MusicUndecodable", Content::MusicUndecodable, true, "audio clip 'Sounds/bgm'"},
                      BootCase{"HomeTruncated", Content::HomeTruncated, false, "Scenes/Home.json: does not parse"}),
    [](const auto& info) { return std::string(info.param.name); });

// A run that ends before its first screen showed failed; one with no error
// names the screen it was left on. Running out of frames fails with the first
// error logged on the way.
TEST(GameBootWatchTest, RunEndingEarlyOrOutOfFramesIsAFailureWithItsReason) {
    {
        eng::World world;
        world.setActiveScene(&world.createScene("Start"));
        auto* quiet = world.addSystem(std::make_unique<GameBootWatch>("Home", 5));
        eng::HeadlessDriver driver(world);
        driver.step(2);
        quiet->finish(world);
        EXPECT_EQ(quiet->state(), GameBootWatch::State::Failed);
        EXPECT_NE(quiet->message().find("the run ended on 'Start'"), std::string::npos) << quiet->message();
    }
    eng::World world;
    world.setActiveScene(&world.createScene("Start"));
    auto* budget = world.addSystem(std::make_unique<GameBootWatch>("Home", 5));
    eng::HeadlessDriver driver(world);
    eng::Log::error("first");
    eng::Log::error("second");
    driver.step(4);
    EXPECT_EQ(budget->state(), GameBootWatch::State::Starting);
    driver.step(1);
    EXPECT_EQ(budget->state(), GameBootWatch::State::Failed);
    EXPECT_NE(budget->message().find(": first"), std::string::npos) << budget->message();
    EXPECT_TRUE(world.quitRequested());
}

}  // namespace
