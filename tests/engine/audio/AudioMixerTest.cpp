/*
 * Drives the mixer directly, without a world or a sound device, and reads the samples it renders.
 * A voice is created, given a clip and parameters, then played; after that it advances only as
 * render is called, so positions and durations can be counted in frames. Constant clips make gain
 * visible and ramp clips make the read position visible. The last test moves rendering to a second
 * thread while the first keeps changing voices.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <memory>
#include <thread>
#include <vector>

#include "engine/audio/AudioMixer.h"
#include "tests/support/CaseName.h"

using eng::AudioClip;
using eng::AudioMixer;
using eng::VoiceId;
using eng::VoiceParams;

namespace {

std::shared_ptr<AudioClip> constantClip(float value, size_t frames) {
    return std::make_shared<AudioClip>("c", std::vector<float>(frames, value), AudioClip::kMixRate, 1);
}

// Sample i has the value i / frames, so an output value tells which clip frame was read: 0.49 from
// a 100-frame ramp means frame 49.
std::shared_ptr<AudioClip> rampClip(size_t frames) {
    std::vector<float> s(frames);
    for (size_t i = 0; i < frames; ++i) s[i] = static_cast<float>(i) / static_cast<float>(frames);
    return std::make_shared<AudioClip>("ramp", std::move(s), AudioClip::kMixRate, 1);
}

// Output is interleaved, so the left sample of frame f is at f * 2 and the right one at f * 2 + 1.
std::vector<float> render(AudioMixer& m, int frames) {
    std::vector<float> out(static_cast<size_t>(frames) * AudioMixer::kChannels);
    m.render(out.data(), frames);
    return out;
}

// The clip is set before play, because a voice without a clip does not start.
VoiceId voiceWith(AudioMixer& m, std::shared_ptr<AudioClip> clip, VoiceParams p = {}) {
    VoiceId v = m.createVoice();
    m.setClip(v, std::move(clip));
    m.setParams(v, p);
    m.play(v);
    return v;
}

// Frames rendered until the voice stops, in small buffers.
int framesUntilStopped(AudioMixer& m, VoiceId v, int limit = 1 << 20) {
    int total = 0;
    while (m.isPlaying(v) && total < limit) {
        render(m, 64);
        total += 64;
    }
    return total;
}

struct PitchCase {
    float pitch;
    int expectFrames;
};

class MixerPitch : public ::testing::TestWithParam<PitchCase> {};

TEST_P(MixerPitch, PitchScalesTheDuration) {
    AudioMixer m;
    VoiceId v = voiceWith(m, constantClip(0.5f, 4410), {1.0f, GetParam().pitch, false, false});
    // A clip of 4410 frames read at pitch 1.3 lasts 4410 / 1.3, about 3392 frames.
    EXPECT_NEAR(framesUntilStopped(m, v), GetParam().expectFrames, 64);
}

INSTANTIATE_TEST_SUITE_P(Pitches, MixerPitch,
                         ::testing::Values(PitchCase{1.0f, 4410}, PitchCase{2.0f, 2205}, PitchCase{0.5f, 8820},
                                           PitchCase{1.3f, 3392}),
                         testing_support::CaseName{});

TEST(AudioMixer, HalfPitchInterpolatesLinearlyBetweenFrames) {
    AudioMixer m;
    voiceWith(m, rampClip(100), {1.0f, 0.5f, false, false});
    auto out = render(m, 8);
    for (int f = 0; f < 8; ++f) {
        // At half pitch, output frame f reads clip position f / 2. Neighbouring ramp samples
        // differ by 0.01, so the output rises by 0.005 a frame and odd frames fall midway between
        // two samples.
        EXPECT_FLOAT_EQ(out[static_cast<size_t>(f) * 2], 0.005f * static_cast<float>(f)) << f;
        EXPECT_FLOAT_EQ(out[static_cast<size_t>(f) * 2 + 1], out[static_cast<size_t>(f) * 2])
            << "mono goes to both sides";
    }
}

TEST(AudioMixer, VolumeMuteAndMasterScaleSamples) {
    // The expected value is the clip's 0.5 times volume times master, as in 0.5 * 0.5 * 0.5 =
    // 0.125.
    struct Case {
        VoiceParams params;
        float master;
        float expect;
    } cases[] = {
        {{1.0f, 1.0f, false, false}, 1.0f, 0.5f}, {{0.5f, 1.0f, false, false}, 1.0f, 0.25f},
        {{1.0f, 1.0f, true, false}, 1.0f, 0.0f},  {{0.5f, 1.0f, false, false}, 0.5f, 0.125f},
        {{3.0f, 1.0f, false, false}, 1.0f, 0.5f},  // volume is capped at 1
    };
    for (const Case& c : cases) {
        AudioMixer m;
        m.setMasterVolume(c.master);
        VoiceId v = voiceWith(m, constantClip(0.5f, 1000), c.params);
        auto out = render(m, 16);
        for (float s : out) ASSERT_FLOAT_EQ(s, c.expect) << "volume " << c.params.volume << " mute " << c.params.mute;
        EXPECT_TRUE(m.isPlaying(v)) << "a muted voice still plays";
    }
}

TEST(AudioMixer, MutedVoiceStillAdvances) {
    AudioMixer m;
    VoiceId v = voiceWith(m, constantClip(0.5f, 1000), {1.0f, 1.0f, true, false});
    render(m, 500);
    EXPECT_NEAR(m.position(v), 500.0 / AudioClip::kMixRate, 1e-9);
}

TEST(AudioMixer, TwoVoicesSumAndTheSumIsClipped) {
    AudioMixer m;
    voiceWith(m, constantClip(0.25f, 1000));
    voiceWith(m, constantClip(0.125f, 1000));
    for (float s : render(m, 16)) ASSERT_FLOAT_EQ(s, 0.375f);

    AudioMixer loud;
    voiceWith(loud, constantClip(0.75f, 1000));
    voiceWith(loud, constantClip(0.75f, 1000));
    // 0.75 + 0.75 is 1.5, which is limited to 1.
    for (float s : render(loud, 16)) ASSERT_FLOAT_EQ(s, 1.0f);
}

TEST(AudioMixer, ClipEndStopsTheVoiceAndSilenceFollows) {
    AudioMixer m;
    VoiceId v = voiceWith(m, constantClip(0.5f, 100));
    auto out = render(m, 150);
    EXPECT_FALSE(m.isPlaying(v));
    EXPECT_EQ(m.position(v), 0.0) << "rewound";
    // Frame 99 is the last one in the clip; silence has to begin at frame 100, inside the same
    // buffer.
    EXPECT_FLOAT_EQ(out[99 * 2], 0.5f);
    EXPECT_FLOAT_EQ(out[100 * 2], 0.0f);
    EXPECT_EQ(m.playingVoices(), 0u);
}

TEST(AudioMixer, LoopingVoiceWrapsAround) {
    AudioMixer m;
    VoiceId v = voiceWith(m, rampClip(100), {1.0f, 1.0f, false, true});
    auto out = render(m, 250);
    EXPECT_TRUE(m.isPlaying(v));
    EXPECT_FLOAT_EQ(out[100 * 2], 0.0f);
    // 250 frames are two and a half passes over the clip. The last output frame, 249, reads clip
    // frame 49, and the position afterwards is 50.
    EXPECT_FLOAT_EQ(out[249 * 2], 0.49f);
    EXPECT_NEAR(m.position(v), 50.0 / AudioClip::kMixRate, 1e-9);
}

// Unlike pause on a single voice, which makes isPlaying false, the global pause leaves the voice's
// own state alone.
TEST(AudioMixer, GlobalPauseSilencesAndHoldsEveryVoice) {
    AudioMixer m;
    VoiceId v = voiceWith(m, constantClip(0.5f, 1000));
    render(m, 100);
    m.setPaused(true);
    for (float s : render(m, 500)) ASSERT_EQ(s, 0.0f);
    EXPECT_TRUE(m.isPlaying(v)) << "paused globally, still playing";
    EXPECT_NEAR(m.position(v), 100.0 / AudioClip::kMixRate, 1e-9);
    m.setPaused(false);
    EXPECT_FLOAT_EQ(render(m, 1)[0], 0.5f);
}

TEST(AudioMixer, PauseResumeStopAndRestart) {
    AudioMixer m;
    VoiceId v = voiceWith(m, constantClip(0.5f, 1000));
    render(m, 100);
    m.pause(v);
    EXPECT_FALSE(m.isPlaying(v));
    EXPECT_TRUE(m.isPaused(v));
    EXPECT_EQ(render(m, 10)[0], 0.0f);
    m.unpause(v);
    render(m, 100);
    // 100 frames before the pause and 100 after it; the 10 rendered while paused do not count.
    EXPECT_NEAR(m.position(v), 200.0 / AudioClip::kMixRate, 1e-9);
    m.play(v);  // a playing voice restarts
    EXPECT_EQ(m.position(v), 0.0);
    m.setPosition(v, 0.01);
    render(m, 1);
    EXPECT_NEAR(m.position(v), 0.01 + 1.0 / AudioClip::kMixRate, 1e-6);
    m.stop(v);
    EXPECT_FALSE(m.isPlaying(v));
    EXPECT_EQ(m.position(v), 0.0);
}

TEST(AudioMixer, StaleAndEmptyIdsAreIgnored) {
    AudioMixer m;
    VoiceId old = m.createVoice();
    m.destroyVoice(old);
    // The new voice may take the slot just freed, so an id has to tell apart successive users of
    // one slot.
    VoiceId reused = voiceWith(m, constantClip(0.5f, 1000));
    EXPECT_FALSE(m.isValid(old));
    m.stop(old);
    m.setParams(old, {0.0f, 1.0f, true, false});
    EXPECT_TRUE(m.isPlaying(reused)) << "a stale id does not reach the slot's new voice";
    EXPECT_FLOAT_EQ(render(m, 1)[0], 0.5f);
    // Id 0 stands for no voice, and calls with it do nothing.
    m.play(0);
    EXPECT_FALSE(m.isPlaying(0));

    VoiceId noClip = m.createVoice();
    m.play(noClip);
    EXPECT_FALSE(m.isPlaying(noClip));
}

// The device renders on its own thread while the game changes voices; the
// ThreadSanitizer build runs this to check the mixer's locking.
TEST(AudioMixer, ADeviceThreadRendersWhileTheMainThreadChangesVoices) {
    AudioMixer m;
    std::atomic<bool> done{false};
    std::atomic<int> buffers{0};
    // Written only by the device thread and read only after join, so it needs no atomic.
    float loudest = 0;
    std::thread device([&] {
        std::vector<float> out(64 * AudioMixer::kChannels);
        while (!done.load()) {
            m.render(out.data(), 64);
            for (float x : out) loudest = std::max(loudest, std::fabs(x));
            buffers.fetch_add(1);
        }
    });
    while (buffers.load() == 0) std::this_thread::yield();
    auto clip = constantClip(0.9f, 4096);
    std::vector<VoiceId> voices;
    for (int i = 0; i < 400; ++i) {
        // The index mixes ramp and constant clips, pitches from 0.5 to 2, mute and looping, so
        // voices both run out and wrap while they are being changed.
        VoiceId v = voiceWith(m, i % 3 ? clip : rampClip(512), {0.8f, 0.5f + (i % 4) * 0.5f, i % 5 == 0, i % 2 == 0});
        voices.push_back(v);
        m.setPosition(v, 0.01);
        (void)m.position(v);
        if (i % 7 == 0) m.pause(v);
        if (i % 11 == 0) m.unpause(v);
        m.setMasterVolume(i % 2 ? 1.0f : 0.5f);
        m.setPaused(i % 13 == 0);
        // Keeps at most eight voices alive, so voices are created and destroyed while rendering is
        // under way.
        if (voices.size() > 8) {
            m.destroyVoice(voices.front());
            voices.erase(voices.begin());
        }
        (void)m.playingVoices();
    }
    for (VoiceId v : voices) m.destroyVoice(v);
    m.setPaused(false);
    // One buffer may already be in progress when the count is read. Waiting for two more means at
    // least one was started after the last change.
    const int before = buffers.load();
    while (buffers.load() < before + 2) std::this_thread::yield();  // a buffer after the last change
    done = true;
    device.join();
    EXPECT_LE(loudest, 1.0f) << "the sum is clipped";
    EXPECT_EQ(m.playingVoices(), 0u);
    // The device thread has been joined, so rendering here has no competitor, and destroyed voices
    // must leave no sound behind.
    for (float x : render(m, 64)) EXPECT_EQ(x, 0.0f);
}

}  // namespace
