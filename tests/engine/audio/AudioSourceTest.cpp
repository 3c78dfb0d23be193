/*
 * Tests audio sources as components of a world, where play, pause and disable are passed on to the
 * mixer. Most tests use the silent backend, which renders one game frame of sound per driver step,
 * so time is exact and needs no hardware. The final test uses an SDL device instead, whose own
 * thread consumes the clip.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/SilentAudioBackend.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/time/HeadlessDriver.h"

#include <SDL_timer.h>
#include "tests/support/CaseName.h"

using eng::AudioClip;
using eng::AudioSource;
using eng::AudioSystem;

namespace {

std::shared_ptr<AudioClip> constantClip(float value, double seconds) {
    // Adding 0.5 rounds to the nearest frame, since a product that lands just under a whole number
    // would otherwise lose one when truncated.
    auto frames = static_cast<size_t>(seconds * AudioClip::kMixRate + 0.5);
    return std::make_shared<AudioClip>("c", std::vector<float>(frames, value), AudioClip::kMixRate, 1);
}

class AudioSourceWorld : public ::testing::Test {
protected:
    // The audio system joins the world before the source is created, so the source has a mixer to
    // play through.
    void SetUp() override {
        audio_ = world_.addSystem(AudioSystem::createSilent());
        source_ = world_.createObject("speaker").addComponent<AudioSource>();
    }
    // Must be declared before driver_, which takes the world when it is constructed. The two
    // pointers below refer to things the world holds.
    eng::World world_;
    eng::HeadlessDriver driver_{world_, 1.0f / 60.0f};
    AudioSystem* audio_ = nullptr;
    AudioSource* source_ = nullptr;
};

struct DurationCase {
    float pitch;
    int framesPlaying;  // game frames at 60 fps after the frame that started it
};

class SourceDuration : public AudioSourceWorld, public ::testing::WithParamInterface<DurationCase> {};

// Half a second at 60 fps is 30 frames at pitch 1, and 15 at pitch 2. Stepping one frame short and
// then one more pins the end to exactly that frame.
TEST_P(SourceDuration, StopsAfterItsLengthOfGameFrames) {
    source_->setClip(constantClip(0.3f, 0.5));
    source_->setPitch(GetParam().pitch);
    source_->play();
    EXPECT_TRUE(source_->isPlaying());
    driver_.step(GetParam().framesPlaying - 1);
    EXPECT_TRUE(source_->isPlaying());
    driver_.step(1);
    EXPECT_FALSE(source_->isPlaying());
}

INSTANTIATE_TEST_SUITE_P(Pitches, SourceDuration,
                         ::testing::Values(DurationCase{1.0f, 30}, DurationCase{2.0f, 15}, DurationCase{0.5f, 60}),
                         testing_support::CaseName{});

TEST_F(AudioSourceWorld, TimeFollowsTheFramesAndLoopsKeepPlaying) {
    source_->setClip(constantClip(0.3f, 0.5));
    source_->setLoop(true);
    source_->play();
    driver_.step(12);
    EXPECT_NEAR(source_->time(), 0.2f, 1e-3f);
    driver_.step(36);  // 0.8 s in: once round and 0.3 s into the next
    EXPECT_TRUE(source_->isPlaying());
    EXPECT_NEAR(source_->time(), 0.3f, 1e-3f);
}

TEST_F(AudioSourceWorld, OutputCarriesVolumeAndMute) {
    auto* silent = audio_->silentBackend();
    ASSERT_NE(silent, nullptr);
    silent->setCapture(true);
    source_->setClip(constantClip(0.5f, 1.0));
    source_->setVolume(0.5f);
    source_->play();
    driver_.step(1);
    // One game frame is 44100 / 60 = 735 sound frames, with two samples each.
    ASSERT_EQ(silent->captured().size(), 735u * 2);
    EXPECT_FLOAT_EQ(silent->captured()[100], 0.25f);
    // Cleared so that index 100 below reads the muted frame and not the earlier one.
    silent->clearCapture();
    source_->setMute(true);
    driver_.step(1);
    EXPECT_EQ(silent->captured()[100], 0.0f);
    EXPECT_TRUE(source_->isPlaying());
}

TEST_F(AudioSourceWorld, GlobalPauseHoldsTimeAndIgnoresTimeScale) {
    source_->setClip(constantClip(0.5f, 1.0));
    source_->play();
    driver_.step(6);
    audio_->setPaused(true);
    driver_.step(120);
    EXPECT_TRUE(source_->isPlaying());
    // Six frames before the pause give 0.1 s; the 120 paused frames add nothing.
    EXPECT_NEAR(source_->time(), 0.1f, 1e-3f);
    audio_->setPaused(false);
    world_.setTimeScale(0);  // the game freezes, sound goes on
    driver_.step(6);
    // Sound advances by the driver's frame time, not by scaled game time, so six more frames give
    // 0.2 s even at time scale 0.
    EXPECT_NEAR(source_->time(), 0.2f, 1e-3f);
}

TEST_F(AudioSourceWorld, PauseUnpauseStopAndDisable) {
    source_->setClip(constantClip(0.5f, 1.0));
    source_->play();
    driver_.step(6);
    source_->pause();
    EXPECT_FALSE(source_->isPlaying());
    EXPECT_TRUE(source_->isPaused());
    driver_.step(6);
    source_->unpause();
    EXPECT_TRUE(source_->isPlaying());
    // Still 0.1 s, because the six frames stepped while paused did not move the position.
    EXPECT_NEAR(source_->time(), 0.1f, 1e-3f);
    source_->object().setActive(false);
    EXPECT_FALSE(source_->isPlaying()) << "disabling stops";
    source_->play();
    EXPECT_FALSE(source_->isPlaying()) << "a disabled source does not play";
    source_->object().setActive(true);
    source_->play();
    source_->stop();
    EXPECT_FALSE(source_->isPlaying());
    EXPECT_EQ(source_->time(), 0.0f);
}

TEST_F(AudioSourceWorld, PlayOnAwakePlaysWhenEnabled) {
    auto& obj = world_.createObject("ambience");
    // Inactive while the clip and flag are set, so that enabling the object is what starts
    // playback.
    obj.setActive(false);
    auto* s = obj.addComponent<AudioSource>();
    s->setClip(constantClip(0.5f, 1.0));
    s->setPlayOnAwake(true);
    EXPECT_FALSE(s->isPlaying());
    obj.setActive(true);
    EXPECT_TRUE(s->isPlaying());
}

TEST_F(AudioSourceWorld, NoClipIsSilentWithOneWarning) {
    // The missing-clip warning is given once per key, so an earlier test could have used it up.
    eng::Log::resetOnceKeys();
    int warnings = 0;
    auto old = eng::Log::setSink([&](eng::LogLevel l, const std::string&) { warnings += l == eng::LogLevel::Warning; });
    source_->play();
    source_->play();
    driver_.step(2);
    // The sink refers to a local variable, so it must be removed before the test returns.
    eng::Log::setSink(std::move(old));
    EXPECT_FALSE(source_->isPlaying());
    EXPECT_EQ(warnings, 1);
}

TEST_F(AudioSourceWorld, DestroyedSourcesGiveTheirVoiceBack) {
    auto clip = constantClip(0.5f, 1.0);
    for (int i = 0; i < 3; ++i) {
        auto* s = world_.createObject("shot").addComponent<AudioSource>();
        s->setClip(clip);
        s->play();
    }
    EXPECT_EQ(audio_->mixer().playingVoices(), 3u);
    // The fixture's own source is spared; it was not played and so adds nothing to the count.
    for (auto* s : world_.findAll<AudioSource>()) {
        if (s != source_) world_.destroy(&s->object());
    }
    driver_.step(1);
    EXPECT_EQ(audio_->mixer().playingVoices(), 0u);
}

// Without an audio system a source accepts its clip and play but does not start, and the world can
// still be stepped.
TEST(AudioSourceNoSystem, WorldWithoutAudioIsSilent) {
    eng::World world;
    auto* s = world.createObject("speaker").addComponent<AudioSource>();
    s->setClip(constantClip(0.5f, 1.0));
    s->play();
    EXPECT_FALSE(s->isPlaying());
    eng::HeadlessDriver(world).step(2);
}

// SDL looks up its driver from the environment when audio is opened, so the variable is set before
// the device is created. The dummy driver runs the callback without sound hardware.
TEST(AudioDevice, DummyDriverPlaysThroughTheCallback) {
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    eng::World world;
    auto* audio = world.addSystem(AudioSystem::createDevice());
    EXPECT_STREQ(audio->backend().name(), "sdl");
    auto* s = world.createObject("speaker").addComponent<AudioSource>();
    s->setClip(constantClip(0.5f, 0.05));
    s->play();
    EXPECT_TRUE(s->isPlaying());
    // The device thread drains the clip by itself; frames do not drive it.
    bool ended = false;
    // The clip lasts 50 ms, but the thread's timing is not fixed, so this polls for at least 5 s
    // before giving up and leaves as soon as playback ends.
    for (int i = 0; i < 5000 && !ended; ++i) {
        SDL_Delay(1);
        ended = !s->isPlaying();
    }
    EXPECT_TRUE(ended);
}

}  // namespace
