/*
 * Checks how sound files become clips at the mixer's rate, and how clips are found by resource
 * path. WAV input is built in memory, while the Ogg input is a stored tone whose level and pitch
 * are measured after decoding. The resource tests write files into a fresh directory and count log
 * messages through a replaced sink, since a failed load shows up as an empty result plus a
 * warning. The last test follows such a failure into a template and its audio sources.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/resources/Resources.h"
#include "tests/engine/audio/WavBytes.h"
#include "tests/support/TestSupport.h"

using eng::AudioClip;
using eng::AudioSource;

namespace {

const std::filesystem::path kData = std::filesystem::path(GAME_SOURCE_DIR) / "tests/engine/audio/data";

struct WavCase {
    const char* what;
    int rate;
    int channels;
    int bits;
    size_t expectFrames;
    int expectChannels;
};

class WavLoad : public ::testing::TestWithParam<WavCase> {};

// The number of input samples follows the source rate, but the expected frame count does not:
// 22050 Hz supplies 2205 frames and 48000 Hz supplies 4800, and both must come out near 4410,
// which is 0.1 s at 44100 Hz.
TEST_P(WavLoad, ConvertsToMixFormat) {
    const WavCase& c = GetParam();
    std::vector<float> in(static_cast<size_t>(c.rate / 10 * c.channels), 0.25f);  // 0.1 s
    auto bytes = wav_bytes::pcm(in, c.rate, c.channels, c.bits);
    std::string error;
    auto clip = AudioClip::loadWavMemory(bytes.data(), bytes.size(), "t", &error);
    ASSERT_TRUE(clip) << error;
    EXPECT_EQ(clip->sampleRate(), AudioClip::kMixRate);
    EXPECT_EQ(clip->channels(), c.expectChannels);
    // The 64 frames of slack leave room for rounding and filter edges in the resampler.
    EXPECT_NEAR(static_cast<double>(clip->frames()), static_cast<double>(c.expectFrames), 64.0);
    EXPECT_NEAR(clip->length(), 0.1, 0.002);
    // The middle of the clip keeps the value through conversion.
    EXPECT_NEAR(clip->sample(clip->frames() / 2, 0), 0.25f, 0.01f);
}

INSTANTIATE_TEST_SUITE_P(Formats, WavLoad,
                         ::testing::Values(WavCase{"mono16", 44100, 1, 16, 4410, 1},
                                           WavCase{"stereo16", 44100, 2, 16, 4410, 2},
                                           WavCase{"mono8at22k", 22050, 1, 8, 4410, 1},
                                           WavCase{"stereo16at48k", 48000, 2, 16, 4410, 2}),
                         [](const auto& info) { return std::string(info.param.what); });

TEST(AudioClip, WavSamplesArriveExactlyAtTheMixRate) {
    std::vector<float> in{0.0f, 0.5f, -0.5f, 0.25f};
    auto bytes = wav_bytes::pcm(in, 44100, 1);
    auto clip = AudioClip::loadWavMemory(bytes.data(), bytes.size(), "exact");
    ASSERT_TRUE(clip);
    ASSERT_EQ(clip->frames(), 4u);
    // The tolerance is two steps of a signed 16-bit sample, so quantizing passes but a resampling
    // blur would not.
    for (size_t i = 0; i < in.size(); ++i) EXPECT_NEAR(clip->sample(i, 0), in[i], 1.0 / 16384) << i;
}

TEST(AudioClip, GarbageIsNotAClip) {
    // The RIFF and WAVE tags sit at their proper offsets, 0 and 8, so checking the tags alone
    // would not reject this data. What follows is not a valid chunk.
    const char junk[] = "RIFF....WAVEnot really";
    std::string error;
    EXPECT_FALSE(AudioClip::loadWavMemory(junk, sizeof junk, "junk", &error));
    EXPECT_FALSE(error.empty());
}

TEST(AudioClip, OggDecodesAndResamples) {
    // tone_stereo_22k.ogg: 0.25 s at 22.05 kHz, left a 440 Hz sine of amplitude 0.5, right silent.
    std::string error;
    auto clip = AudioClip::loadFile(kData / "tone_stereo_22k.ogg", "tone", &error);
    ASSERT_TRUE(clip) << error;
    EXPECT_EQ(clip->sampleRate(), AudioClip::kMixRate);
    EXPECT_EQ(clip->channels(), 2);
    EXPECT_NEAR(clip->length(), 0.25, 0.01);
    float peakL = 0, peakR = 0;
    int crossings = 0;
    // Starts at 1 because the crossing count compares a sample with the one before it.
    for (size_t i = 1; i < clip->frames(); ++i) {
        peakL = std::max(peakL, std::fabs(clip->sample(i, 0)));
        peakR = std::max(peakR, std::fabs(clip->sample(i, 1)));
        crossings += (clip->sample(i - 1, 0) < 0) != (clip->sample(i, 0) < 0);
    }
    EXPECT_NEAR(peakL, 0.5f, 0.06f);
    EXPECT_LT(peakR, 0.05f);
    // A sine changes sign twice per cycle. 440 Hz for 0.25 s is 110 cycles, or about 220
    // crossings, and 220 / 2 / 0.25 gives 440 back. A wrong playback rate would shift this number
    // even if the level were right.
    EXPECT_NEAR(crossings / 2.0 / clip->length(), 440.0, 20.0);
}

// Resource roots, once-only log keys and the log sink are process-wide, so they are set up afresh
// for a test and the roots and sink are put back afterwards.
class ClipResources : public ::testing::Test {
protected:
    void SetUp() override {
        root_ = testing_support::freshDir("clips");
        eng::Resources::setRoots({root_});
        // Without this, a warning already given for the same key in an earlier test would stay
        // silent and the counts would be too low.
        eng::Log::resetOnceKeys();
        // The sink captures this fixture, so it must be replaced before the fixture is destroyed;
        // TearDown does that.
        old_ = eng::Log::setSink([this](eng::LogLevel l, const std::string&) {
            warnings_ += l == eng::LogLevel::Warning;
            errors_ += l == eng::LogLevel::Error;
        });
    }
    void TearDown() override {
        eng::Log::setSink(std::move(old_));
        eng::Resources::setRoots({});
    }
    std::filesystem::path root_;
    int warnings_ = 0;
    int errors_ = 0;
    eng::Log::Sink old_;
};

TEST_F(ClipResources, PathWithoutExtensionFindsWavThenOgg) {
    wav_bytes::write(root_ / "Sounds/beep.wav", wav_bytes::pcm(wav_bytes::constant(0.1f, 0.05), 44100, 1));
    std::filesystem::copy_file(kData / "tone_stereo_22k.ogg", root_ / "Sounds/tone.ogg");
    auto beep = eng::Resources::load<AudioClip>("Sounds/beep");
    auto tone = eng::Resources::load<AudioClip>("Sounds/tone");
    ASSERT_TRUE(beep);
    ASSERT_TRUE(tone);
    EXPECT_EQ(beep->name(), "beep");
    EXPECT_EQ(tone->name(), "tone");
    EXPECT_EQ(tone->channels(), 2);
    // Compares the pointers, so a second decode with equal content would fail.
    EXPECT_EQ(eng::Resources::load<AudioClip>("Sounds/beep"), beep) << "cached";
    EXPECT_EQ(warnings_, 0);
}

TEST_F(ClipResources, MissingOrBrokenClipWarnsOnceAndAnswersNothing) {
    wav_bytes::write(root_ / "Sounds/broken.wav", {'n', 'o', 'p', 'e'});
    for (int i = 0; i < 3; ++i) {
        EXPECT_FALSE(eng::Resources::load<AudioClip>("Sounds/none"));
        EXPECT_FALSE(eng::Resources::load<AudioClip>("Sounds/broken"));
    }
    // Six failed loads give two warnings, one for the missing path and one for the broken file.
    EXPECT_EQ(warnings_, 2);
    // Not cached as missing: a file that appears later is found.
    wav_bytes::write(root_ / "Sounds/none.wav", wav_bytes::pcm(wav_bytes::constant(0.1f, 0.05), 44100, 1));
    EXPECT_TRUE(eng::Resources::load<AudioClip>("Sounds/none"));
}

TEST_F(ClipResources, TemplateWithMissingOrBrokenClipIsStillMadeAndPlaysSilence) {
    // As the game's start object carries its music: a clip that is not there
    // (a build without the sounds) or cannot be decoded costs one warning each.
    wav_bytes::write(root_ / "Sounds/broken.wav", {'n', 'o', 'p', 'e'});
    std::filesystem::create_directories(root_ / "Templates");
    std::ofstream(root_ / "Templates/Music.json") << R"({"name": "Music", "children": [
        {"name": "Gone", "components": [{"type": "AudioSource", "clip": "Sounds/none", "loop": true, "playOnAwake": true}]},
        {"name": "Broken", "components": [{"type": "AudioSource", "clip": "Sounds/broken"}]}]})";
    eng::World world;
    world.addSystem(eng::AudioSystem::createSilent());
    eng::SceneObject* music = world.instantiate("Templates/Music");
    ASSERT_TRUE(music);
    EXPECT_EQ(errors_, 0);
    // One warning comes from the missing clip and one from the undecodable file, both during
    // instantiate. The objects are still created, which the source count below confirms.
    EXPECT_EQ(warnings_, 2);
    for (auto* source : world.findAll<AudioSource>()) {
        EXPECT_FALSE(source->clip());
        source->play();
        EXPECT_FALSE(source->isPlaying());
    }
    EXPECT_EQ(world.findAll<AudioSource>().size(), 2u);
    EXPECT_EQ(warnings_, 2) << "playing a source whose clip could not be loaded is silent, not another warning";
    EXPECT_EQ(errors_, 0);
}

}  // namespace
