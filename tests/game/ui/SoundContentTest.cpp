/*
 * Loads the generated sounds through eng::Resources and holds their samples to limits on length,
 * peak, quiet edges and, for the music, the loop seam. The fixture points the resource roots at
 * the generated directory for one test and empties them afterwards. One test looks at the
 * directory itself, because a loaded clip does not tell which file format it came from.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "engine/audio/AudioClip.h"
#include "engine/resources/Resources.h"

// The clips the build synthesizes into the generated assets (content/sounds).
namespace {

const char* const kEffects[] = {
    "catLight",  "catNotFound", "found",        "failed",       "girlSit",      "se_kiran",
    "step_a",    "step_b",      "step_honey_a", "step_honey_b", "slipa",        "slipb",
    "se_switch", "getCoin",     "begin",        "getBox",       "getDateLogin", "clickButton",
};

class GeneratedSounds : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = ENGINE_DEFAULT_GENERATED_DIR;
        // The music file stands in for the whole set: without it the tests are skipped, but once
        // it exists a missing effect is a failure. TearDown runs after a skip too.
        if (!std::filesystem::exists(dir_ / "Sounds/bgm.ogg"))
            GTEST_SKIP() << "sounds not generated yet (build game_sounds)";
        eng::Resources::setRoots({dir_});
    }
    void TearDown() override { eng::Resources::setRoots({}); }
    std::filesystem::path dir_;
};

float peakOf(const eng::AudioClip& c) {
    float p = 0;
    for (float v : c.samples()) p = std::max(p, std::fabs(v));
    return p;
}

TEST_F(GeneratedSounds, EveryEffectIsAShortCleanClip) {
    std::vector<std::shared_ptr<eng::AudioClip>> clips;
    for (const char* name : kEffects) {
        auto clip = eng::Resources::load<eng::AudioClip>(std::string("Sounds/") + name);
        ASSERT_TRUE(clip) << name;
        EXPECT_EQ(clip->name(), name);
        EXPECT_GE(clip->length(), 0.05) << name;
        EXPECT_LE(clip->length(), 2.0) << name;
        float peak = peakOf(*clip);
        EXPECT_GT(peak, 0.2f) << name;
        EXPECT_LT(peak, 0.8f) << name << " leaves headroom for mixing";
        EXPECT_LT(std::fabs(clip->samples().front()), 0.01f) << name << " starts without a click";
        EXPECT_LT(std::fabs(clip->samples().back()), 0.01f) << name << " ends without a click";
        clips.push_back(clip);
    }
    // Distinct: no two effects share their samples.
    for (size_t i = 0; i < clips.size(); ++i) {
        // Starting at i + 1 compares each pair once. The indices match kEffects because a clip
        // that fails to load ends the test before anything is pushed.
        for (size_t j = i + 1; j < clips.size(); ++j) {
            EXPECT_NE(clips[i]->samples(), clips[j]->samples()) << kEffects[i] << " / " << kEffects[j];
        }
    }
}

TEST_F(GeneratedSounds, EveryClipShipsAsOggAlone) {
    // The loader would take a stale WAV before the OGG of the same name.
    for (const char* name : kEffects) {
        EXPECT_TRUE(std::filesystem::exists(dir_ / "Sounds" / (std::string(name) + ".ogg"))) << name;
        EXPECT_FALSE(std::filesystem::exists(dir_ / "Sounds" / (std::string(name) + ".wav"))) << name;
    }
    EXPECT_FALSE(std::filesystem::exists(dir_ / "Sounds/bgm.wav"));
}

TEST_F(GeneratedSounds, MusicIsAMonoLoopThatJoinsItsEnds) {
    auto bgm = eng::Resources::load<eng::AudioClip>("Sounds/bgm");
    ASSERT_TRUE(bgm);
    EXPECT_EQ(bgm->channels(), 1);
    // The file itself must run longer than 71.5 s, since 71.5 / 1.3 = 55.
    EXPECT_GT(bgm->length() / 1.3, 55.0) << "about a minute as played, not a short loop";
    float peak = peakOf(*bgm);
    EXPECT_GT(peak, 0.3f);
    EXPECT_LT(peak, 0.8f);
    // When the music wraps, the last frame is followed by the first, so a gap between these two
    // would be heard on each pass.
    float seam = std::fabs(bgm->sample(0, 0) - bgm->sample(bgm->frames() - 1, 0));
    EXPECT_LT(seam, 0.02f);
}

}  // namespace
