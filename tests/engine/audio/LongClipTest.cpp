// Long music is measured when loaded and decoded only when something will
// hear it: a device's voice waits for its stream's decoder thread, a silent
// backend that keeps nothing never decodes, one that keeps its output decodes
// as it mixes.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <thread>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/SilentAudioBackend.h"

namespace {

using namespace eng;

class LongClip : public ::testing::Test {
protected:
    void SetUp() override {
        file_ = std::filesystem::path(ENGINE_DEFAULT_GENERATED_DIR) / "Sounds/bgm.ogg";
        if (!std::filesystem::exists(file_)) GTEST_SKIP() << "sounds not generated yet (build game_sounds)";
        clip_ = AudioClip::loadFile(file_, "bgm");
        ASSERT_TRUE(clip_);
        ASSERT_TRUE(clip_->streamed());
        // The same file read as a whole, for comparison.
        reference_ = AudioClip::loadFile(file_, "bgm");
        reference_->samples();
    }
    std::vector<float> Render(AudioMixer& m, int frames) {
        std::vector<float> out(static_cast<size_t>(frames) * AudioMixer::kChannels);
        m.render(out.data(), frames);
        return out;
    }
    std::filesystem::path file_;
    std::shared_ptr<AudioClip> clip_, reference_;
};

TEST_F(LongClip, UnheardPlayAdvancesWithoutDecodingAndKeptOutputDecodesFirst) {
    EXPECT_FALSE(clip_->ready());
    EXPECT_EQ(clip_->frames(), reference_->frames()) << "the headers' length is the decoded length";
    EXPECT_GT(clip_->length(), 50.0);

    AudioMixer mixer;
    SilentAudioBackend silent;
    silent.start(mixer);
    VoiceId v = mixer.createVoice();
    mixer.setClip(v, clip_);
    mixer.play(v);
    silent.renderFrames(AudioClip::kMixRate / 2);
    EXPECT_TRUE(mixer.isPlaying(v));
    EXPECT_NEAR(mixer.position(v), 0.5, 1e-6);
    EXPECT_FALSE(clip_->ready()) << "nobody hears it: nothing is decoded";

    silent.setCapture(true);
    silent.renderFrames(256);
    EXPECT_FALSE(clip_->ready()) << "streamed, never decoded whole";
    const size_t at = AudioClip::kMixRate / 2;
    ASSERT_EQ(silent.captured().size(), 512u);
    for (size_t i = 0; i < 256; i += 51) EXPECT_FLOAT_EQ(silent.captured()[2 * i], reference_->sample(at + i, 0)) << i;
    silent.stop();
}

TEST_F(LongClip, ADeviceVoiceWaitsForItsStream) {
    AudioMixer mixer;  // a device's mixer: streams decode on their own threads
    VoiceId v = mixer.createVoice();
    mixer.setClip(v, clip_);
    mixer.play(v);
    auto early = Render(mixer, 64);
    if (mixer.position(v) == 0.0) {
        EXPECT_EQ(early, std::vector<float>(early.size(), 0.0f));
    }
    for (int i = 0; i < 5000 && mixer.position(v) == 0.0; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        early = Render(mixer, 64);
    }
    // Held at the top until the first frames were there, then every frame in order.
    const auto from = static_cast<size_t>(std::lround(mixer.position(v) * AudioClip::kMixRate));
    ASSERT_GT(from, 0u);
    ASSERT_LE(from, 64u);
    for (size_t i = 0; i < from; ++i) EXPECT_FLOAT_EQ(early[2 * i], reference_->sample(i, 0)) << i;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    auto out = Render(mixer, 128);
    for (size_t i = 0; i < 128; i += 17) EXPECT_FLOAT_EQ(out[2 * i], reference_->sample(from + i, 0)) << i;
    EXPECT_FALSE(clip_->ready());
}

}  // namespace
