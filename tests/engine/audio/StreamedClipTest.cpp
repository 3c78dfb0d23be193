// Long OGG clips stream from their file through a small ring per voice. What
// a streamed voice plays must be what the whole decoded clip plays, sample for
// sample: across the loop point, at any pitch, after seeks and restarts, and
// with the decoder on its own thread.
#include <gtest/gtest.h>

#include <unistd.h>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <thread>
#include <vector>

#include "content/sounds/OggWriter.h"
#include "content/sounds/Synth.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/Log.h"

namespace {

using eng::AudioClip;
using eng::AudioMixer;
using eng::VoiceId;
namespace fs = std::filesystem;

// Seconds become frames, and frames seconds, through this one rate: the signals are built at it,
// and mixer positions are multiplied by it.
constexpr int kRate = AudioClip::kMixRate;

// Noise over a sweep, the two sides different: any slip of a frame or a
// channel shows in the samples.
std::vector<float> signal(double seconds, int channels, uint32_t seed) {
    synth::Rng rng(seed);
    // The frame count is truncated, and the output interleaves the channels: frame i, channel c
    // sits at i * channels + c.
    const size_t frames = static_cast<size_t>(seconds * kRate);
    std::vector<float> out(frames * static_cast<size_t>(channels));
    for (size_t i = 0; i < frames; ++i) {
        const double t = static_cast<double>(i) / kRate;
        for (int c = 0; c < channels; ++c) {
            // The sweep's pitch is the derivative of its phase, 220 * (c + 1) + 300 * t Hz. One
            // second in, the left side is at 520 Hz and the right at 740 Hz, so swapped channels
            // cannot match.
            const double tone = std::sin(2 * synth::kPi * (220.0 * (c + 1) + 150.0 * t) * t);
            // The remainder 0..2000 maps to -1..1 in steps of 0.001. It is drawn anew for each
            // channel of each frame, so neighbouring frames differ even where the tone is nearly
            // flat.
            const double noise = static_cast<double>(rng.next() % 2001) / 1000.0 - 1.0;
            out[i * static_cast<size_t>(channels) + static_cast<size_t>(c)] =
                static_cast<float>(0.35 * tone + 0.1 * noise);
        }
    }
    return out;
}

// A copy of `from` with bytes two thirds in scrambled: the headers, the first
// audio page and the last page intact.
void damage(const fs::path& from, const fs::path& to) {
    std::ifstream in(from, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The loop needs a file of at least 2100 bytes, so that 700 bytes fit in its last third. In a
    // file of 30000 bytes it changes 20000 to 20699; XOR with a nonzero constant alters each of
    // them and keeps the size.
    const size_t at = bytes.size() * 2 / 3;
    for (size_t i = at; i < at + 700; ++i) bytes[i] = static_cast<char>(bytes[i] ^ 0x5a);
    // The temporary stream closes at the end of this statement, so the copy is complete on disk
    // before a test loads it.
    std::ofstream(to, std::ios::binary) << bytes;
}

class StreamedClip : public ::testing::Test {
protected:
    // Runs once for each suite built on this fixture, so the parameterised suite writes its own
    // set of files after the other one's teardown, or before its setup.
    static void SetUpTestSuite() {
        const char* base = std::getenv("GAME_TEST_TMP");
        // An unset or empty variable falls back to the system's temp folder. The process id keeps
        // test processes running at the same time out of each other's files.
        dir_ = (base && *base ? fs::path(base) : fs::temp_directory_path()) /
               ("streamed_clips." + std::to_string(::getpid()));
        fs::create_directories(dir_);
        // The channel count goes in twice, to the signal and to the writer, and the two must
        // agree. The clips over five seconds are expected to stream, the one-second clip to be
        // decoded whole.
        ASSERT_TRUE(synth::writeOgg(dir_ / "stereo.ogg", signal(5.6, 2, 7), 2, 0.2f));
        ASSERT_TRUE(synth::writeOgg(dir_ / "mono.ogg", signal(5.3, 1, 9), 1, 0.2f));
        ASSERT_TRUE(synth::writeOgg(dir_ / "short.ogg", signal(1.0, 1, 11), 1, 0.2f));
        // Damaging comes last because it reads the files just written.
        damage(dir_ / "stereo.ogg", dir_ / "stereo_damaged.ogg");
        damage(dir_ / "short.ogg", dir_ / "short_damaged.ogg");
    }
    static void TearDownTestSuite() { fs::remove_all(dir_); }

    // A failed load is recorded with the loader's message, but the null pointer is still returned
    // to the caller.
    static std::shared_ptr<AudioClip> load(const char* file) {
        std::string error;
        auto clip = AudioClip::loadFile(dir_ / file, file, &error);
        EXPECT_TRUE(clip) << file << ": " << error;
        return clip;
    }
    // The same file decoded whole, as a clip that never streams.
    static std::shared_ptr<AudioClip> whole(const char* file) {
        auto read = load(file);
        return std::make_shared<AudioClip>("whole", read->samples(), read->sampleRate(), read->channels());
    }
    // Asks for the output in calls of at most `chunk` frames, which must be above zero or the loop
    // never ends. 2500 frames in chunks of 1024 become calls of 1024, 1024 and 452.
    static std::vector<float> render(AudioMixer& m, size_t frames, size_t chunk) {
        std::vector<float> out(frames * AudioMixer::kChannels);
        for (size_t at = 0; at < frames; at += chunk)
            m.render(out.data() + at * AudioMixer::kChannels, static_cast<int>(std::min(chunk, frames - at)));
        return out;
    }
    // Rounds, since a position in seconds times the rate may land just below the whole frame and
    // truncation would lose one.
    static size_t framesAt(const AudioMixer& m, VoiceId v) {
        return static_cast<size_t>(std::lround(m.position(v) * kRate));
    }

    static fs::path dir_;
};
fs::path StreamedClip::dir_;

// Where two outputs first differ, or -1.
long firstDifference(const std::vector<float>& a, const std::vector<float>& b) {
    // Samples are compared exactly, without a tolerance. The index is turned into a frame: with
    // two channels, sample 7 is in frame 3.
    for (size_t i = 0; i < std::min(a.size(), b.size()); ++i) {
        if (a[i] != b[i]) return static_cast<long>(i / AudioMixer::kChannels);
    }
    // When one output is a prefix of the other, the difference is where the shorter one ends.
    return a.size() == b.size() ? -1 : static_cast<long>(std::min(a.size(), b.size()) / AudioMixer::kChannels);
}

struct StreamCase {
    const char* file;
    float pitch;
    bool loop;
    size_t chunk;  // frames a render call asks for
};

class StreamedPlayback : public StreamedClip, public ::testing::WithParamInterface<StreamCase> {};

TEST_P(StreamedPlayback, PlaysWhatTheWholeDecodedClipPlays) {
    const StreamCase& c = GetParam();
    auto streamed = load(c.file);
    auto reference = whole(c.file);
    // Without these two checks the test could compare a whole clip with itself and prove nothing.
    ASSERT_TRUE(streamed->streamed());
    ASSERT_FALSE(reference->streamed());
    ASSERT_EQ(streamed->frames(), reference->frames());
    const double length = streamed->length();

    // The same voice on two mixers: the streamed one decodes in its render calls.
    AudioMixer wholeMix, streamMix;
    // Decoding inside render() makes the output repeatable. With a decoder thread the voice might
    // hold in silence first, and every later sample would be shifted.
    streamMix.setPendingClips(AudioMixer::PendingClips::Inline);
    VoiceId w = wholeMix.createVoice(), s = streamMix.createVoice();
    wholeMix.setClip(w, reference);
    streamMix.setClip(s, streamed);
    const eng::VoiceParams params{0.8f, c.pitch, false, c.loop};
    wholeMix.setParams(w, params);
    streamMix.setParams(s, params);

    struct Step {
        const char* what;
        double seekTo;  // < 0: play() from the top
        double seconds;
    };
    // The steps run on the same two voices without a reset, so each starts from the state the last
    // one left. At pitch 1.7 the first lasts 5.6 / 1.7 + 0.5, about 3.8 seconds, half a second
    // past the loop point or the end.
    const Step steps[] = {
        {"from the top past the end", -1, length / c.pitch + 0.5},
        {"a seek back into the middle", length * 0.4, 0.7},
        {"a restart while playing", -1, 0.4},
        {"a seek close to the end", length - 0.05, 0.3},
    };
    for (const Step& step : steps) {
        for (auto [m, v] : {std::pair{&wholeMix, w}, std::pair{&streamMix, s}}) {
            if (step.seekTo < 0) {
                m->play(v);
            } else {
                // A clip that does not loop has ended after the first step, so it has to be
                // started again before the seek.
                if (!m->isPlaying(v)) m->play(v);
                m->setPosition(v, step.seekTo);
            }
        }
        const auto frames = static_cast<size_t>(step.seconds * kRate);
        auto expected = render(wholeMix, frames, c.chunk);
        auto got = render(streamMix, frames, c.chunk);
        EXPECT_EQ(firstDifference(expected, got), -1) << step.what;
        EXPECT_EQ(streamMix.isPlaying(s), wholeMix.isPlaying(w)) << step.what;
        // Exact equality is intended: the streamed voice must also keep the same fractional
        // position, or a pitched clip would drift later.
        EXPECT_EQ(streamMix.position(s), wholeMix.position(w)) << step.what;
    }
    EXPECT_FALSE(streamed->ready()) << "streaming never decodes the whole clip";
}

// Pitch times chunk is what one call takes from the stream: 1.7 * 4096 is about 6963 source
// frames. The last case pairs the highest pitch with the largest chunk.
INSTANTIATE_TEST_SUITE_P(Cases, StreamedPlayback,
                         ::testing::Values(StreamCase{"stereo.ogg", 1.0f, true, 1024},
                                           StreamCase{"stereo.ogg", 1.7f, true, 4096},
                                           StreamCase{"stereo.ogg", 1.0f, false, 1000},
                                           StreamCase{"mono.ogg", 0.6f, true, 512},
                                           StreamCase{"mono.ogg", AudioMixer::kMaxPitch, true, 4096}),
                         [](const auto& info) { return "case" + std::to_string(info.index); });

TEST_F(StreamedClip, ADeviceVoiceHoldsForItsDecoderThreadAndThenPlaysEveryFrame) {
    auto streamed = load("stereo.ogg");
    auto reference = whole("stereo.ogg");
    AudioMixer mixer;  // a device's mixer: the stream decodes on a thread of its own
    VoiceId v = mixer.createVoice();
    mixer.setClip(v, streamed);
    mixer.play(v);
    const int buffer = 256;
    size_t heard = 0;
    bool seeked = false;
    // The cap on rounds turns a decoder that never delivers into a failed check below instead of a
    // hang.
    for (int round = 0; round < 2000 && heard < size_t(kRate) * 3 / 2; ++round) {
        if (!seeked && heard >= size_t(kRate) / 2) {
            // About one more second is played from 4.0, ending near 5.0, so the 5.6 second clip
            // never reaches its end here.
            mixer.setPosition(v, 4.0);  // the stream starts over from there
            seeked = true;
        }
        // Read after the seek, so that the jump does not count as played frames.
        const size_t from = framesAt(mixer, v);
        std::vector<float> out(buffer * AudioMixer::kChannels);
        mixer.render(out.data(), buffer);
        const size_t played = framesAt(mixer, v) - from;
        // Also catches a position that moved backwards: the unsigned difference would wrap to a
        // huge number.
        ASSERT_LE(played, size_t(buffer));
        // What it plays is the clip from where it stood; then it holds, silent.
        for (size_t i = 0; i < size_t(buffer); ++i) {
            for (int ch = 0; ch < 2; ++ch) {
                const float want = i < played ? reference->sample(from + i, ch) : 0.0f;
                ASSERT_EQ(out[i * 2 + static_cast<size_t>(ch)], want) << "frame " << from + i << " channel " << ch;
            }
        }
        heard += played;
        // A short buffer means the stream ran dry, so the decoder thread gets time before the next
        // call.
        if (played < size_t(buffer)) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_TRUE(seeked);
    EXPECT_GE(heard, size_t(kRate) * 3 / 2);
    mixer.destroyVoice(v);  // ends its decoder thread
}

TEST_F(StreamedClip, DamagedDataPlaysAsSilenceWithOneWarning) {
    for (const char* file : {"stereo_damaged.ogg", "short_damaged.ogg"}) {
        SCOPED_TRACE(file);
        std::string intact = file;
        // Cuts the 8 characters of "_damaged", so "stereo_damaged.ogg" is compared with
        // "stereo.ogg".
        intact.replace(intact.find("_damaged"), 8, "");
        auto reference = whole(intact.c_str());
        auto damaged = load(file);
        ASSERT_TRUE(damaged) << "the headers are sound: it loads";
        EXPECT_EQ(damaged->streamed(), std::string(file) == "stereo_damaged.ogg");

        eng::Log::resetOnceKeys();
        std::vector<std::string> warnings;
        auto old = eng::Log::setSink([&](eng::LogLevel l, const std::string& m) {
            if (l == eng::LogLevel::Warning) warnings.push_back(m);
        });
        AudioMixer damagedMix, wholeMix;
        damagedMix.setPendingClips(AudioMixer::PendingClips::Inline);
        VoiceId d = damagedMix.createVoice(), w = wholeMix.createVoice();
        damagedMix.setClip(d, damaged);
        wholeMix.setClip(w, reference);
        for (auto [m, v] : {std::pair{&damagedMix, d}, std::pair{&wholeMix, w}}) {
            m->setParams(v, eng::VoiceParams{1.0f, 1.0f, false, true});
            m->play(v);
        }
        // Once through and a good part of the next round.
        const size_t frames = damaged->frames() * 3 / 2;
        auto got = render(damagedMix, frames, 2048);
        auto expected = render(wholeMix, frames, 2048);
        // Reported twice on purpose: the single warning expected below shows that the second call
        // adds none.
        damagedMix.reportDamagedClips();
        damagedMix.reportDamagedClips();
        // The sink refers to the local `warnings`, so it is taken out before the assertions, which
        // may leave the function early.
        eng::Log::setSink(std::move(old));

        // It plays the clip up to the damage, then nothing: never other sound.
        const long cut = firstDifference(expected, got);
        ASSERT_GE(cut, 0);
        // The damage starts at two thirds of the bytes, which is not exactly two thirds of the
        // time, hence the loose bounds.
        EXPECT_LT(static_cast<size_t>(cut), damaged->frames() * 3 / 4);
        if (damaged->streamed()) {
            EXPECT_GT(static_cast<size_t>(cut), damaged->frames() / 3) << "plays up to the damage";
        }
        size_t loud = 0;
        // Counts to the end of the output, half a clip into the second round, so looping back to
        // the intact start must not bring the sound back.
        for (size_t i = static_cast<size_t>(cut) * 2; i < got.size(); ++i) loud += got[i] != 0.0f;
        EXPECT_EQ(loud, 0u) << "after frame " << cut;
        ASSERT_EQ(warnings.size(), 1u);
        EXPECT_NE(warnings[0].find(file), std::string::npos) << warnings[0];
    }
}

}  // namespace
