/*
 * Feeds synthesized signals to the loudness, speaker, true peak, click, tuning and mastering
 * functions and compares the results with figures worked out by hand. Most signals come from
 * sine(), whose frequency, amplitude and phase fix the expected reading in advance. The last two
 * tests go further along the chain: one writes an OGG file and measures what is read back, the
 * other hands made-up figures to checkMix and looks for the complaint each broken rule must give.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "content/sounds/AudioFile.h"
#include "content/sounds/ClickDetector.h"
#include "content/sounds/Loudness.h"
#include "content/sounds/Mastering.h"
#include "content/sounds/OggWriter.h"
#include "content/sounds/SoundReport.h"
#include "content/sounds/Synth.h"
#include "content/sounds/TruePeak.h"
#include "content/sounds/Tuning.h"
#include "tests/support/TestSupport.h"

// The sound meter against signals whose figures are known on paper.
namespace {

constexpr int kRate = synth::kRate;
constexpr double kPi = 3.14159265358979323846;

// The phase is in radians and sets where on the wave the first sample falls; the peak and click
// tests depend on it. The sample count is cut down to a whole number.
std::vector<float> sine(double hz, double amplitude, double seconds, double phase = 0) {
    std::vector<float> s(static_cast<size_t>(seconds * kRate));
    for (size_t i = 0; i < s.size(); ++i)
        s[i] = static_cast<float>(amplitude * std::sin(2 * kPi * hz * static_cast<double>(i) / kRate + phase));
    return s;
}

TEST(SoundMeter, LoudnessMatchesTheStandardsCalibration) {
    // BS.1770: a 997 Hz sine at full scale in one channel reads -3.01 LUFS.
    struct Case {
        double hz, amplitude, seconds, integrated, loudest;
    } cases[] = {
        {997, 1.0, 3.0, -3.01, -3.01},
        {997, 0.1, 3.0, -23.01, -23.01},
        // 100 ms of it: the loudest 400 ms holds a quarter of a block's energy (-6 LU).
        {997, 0.1, 0.1, -29.03, -29.03},
    };
    for (const auto& c : cases) {
        sounds::Loudness l = sounds::measureLoudness({sine(c.hz, c.amplitude, c.seconds)}, kRate);
        EXPECT_NEAR(l.integrated, c.integrated, 0.1) << c.seconds << " s";
        EXPECT_NEAR(l.loudest400, c.loudest, 0.1) << c.seconds << " s";
    }
    // Two channels carrying the same sine add 3 LU; silence reads as nothing.
    auto one = sine(997, 0.1, 2.0);
    // 0.1 is 20 dB under full scale, so one channel reads -23.01; doubling the energy adds 3.01
    // and gives -20.0.
    EXPECT_NEAR(sounds::measureLoudness({one, one}, kRate).integrated, -20.0, 0.1);
    EXPECT_LT(sounds::measureLoudness({std::vector<float>(kRate, 0.0f)}, kRate).integrated, -100);
}

TEST(SoundMeter, PhoneSpeakerDropsOnlyTheLows) {
    // Level lost to the speaker filter, in LU: loudness before it minus loudness after it, so a
    // larger result means more was removed.
    auto loss = [](double hz) {
        auto s = sine(hz, 0.1, 1.0);
        return sounds::measureLoudness({s}, kRate).loudest400 -
               sounds::measureLoudness(sounds::phoneSpeaker({s}, kRate), kRate).loudest400;
    };
    EXPECT_GT(loss(100), 15.0);
    EXPECT_NEAR(loss(300), 3.0, 0.3);  // the corner
    EXPECT_LT(loss(1000), 0.2);
}

TEST(SoundMeter, TruePeakFindsTheWaveBetweenSamples) {
    // A quarter of the sample rate, 45 degrees off: every sample sits at 0.707 of the crest.
    auto s = sine(kRate / 4.0, 0.5, 0.2, kPi / 4);
    // The samples top out at 0.5 * 0.707 = 0.354, about 3 dB below the real crest that truePeak
    // has to find.
    EXPECT_NEAR(sounds::samplePeak(s), 0.5 * std::sqrt(0.5), 1e-3);
    EXPECT_NEAR(sounds::dB(sounds::truePeak(s)), sounds::dB(0.5), 0.1);
    // At 100 Hz many samples fall on each cycle and one lands close to the crest, so the two peaks
    // must agree.
    auto slow = sine(100, 0.5, 0.2);
    EXPECT_NEAR(sounds::truePeak(slow), sounds::samplePeak(slow), 1e-3);
}

TEST(SoundMeter, ClicksAreCutsNotBusySound) {
    synth::Rng rng(7);
    std::vector<float> noise(kRate / 2);
    for (float& v : noise) v = 0.5f * rng.bipolar();
    // A 300 Hz note that fades in and stops dead a third of the way up its wave.
    synth::Buffer note;
    // 300 Hz for 0.2 s is 60 whole cycles, so the note ends at the phase it began with, pi / 6.
    // The wave stands at half its height there: 0.3 * 0.5 = 0.15.
    note.s = sine(300, 0.3, 0.2, kPi / 6);
    note.fadeEdges(0.01, 0);
    auto cut = note.s;
    // The added silence puts the drop inside the signal, at 0.2 s, instead of at its very end.
    cut.resize(cut.size() + kRate / 10, 0.0f);
    // Copied from the uncut note, so this case and the cut one differ only in the released tail.
    synth::Buffer faded = note;
    synth::releaseTail(faded);
    faded.s.resize(faded.s.size() + kRate / 10, 0.0f);
    // 100 whole cycles of 441 Hz loop cleanly; a quarter more ends on the crest and jumps at the seam.
    auto whole = sine(441, 0.3, 100.0 / 441);
    auto off = sine(441, 0.3, 100.25 / 441);
    struct Case {
        const char* what;
        // A reference to the signals above, which must outlive the table.
        const std::vector<float>& x;
        bool loop;
        int clicks;
    } cases[] = {
        {"loud noise", noise, false, 0},
        {"a note cut dead", cut, false, 1},
        {"the same note faded", faded.s, false, 0},
        {"a clean loop", whole, true, 0},
        {"a loop off at its seam", off, true, 1},
        {"that loop played once", off, false, 2},  // starts and stops dead
    };
    for (const auto& c : cases) {
        sounds::Clicks k = sounds::detectClicks(c.x, kRate, c.loop);
        EXPECT_EQ(k.count, c.clicks) << c.what << " (worst " << k.worst << " at " << k.worstAt << ")";
    }
    // The same cut note again, now for where and how large the click is. The size is in 16-bit
    // steps: 0.15 * 32768 is about 4915, with about 655 allowed either way.
    sounds::Clicks k = sounds::detectClicks(cut, kRate, false);
    EXPECT_NEAR(k.worstAt, 0.2, 0.001);
    EXPECT_NEAR(k.worst, 0.15 * 32768, 0.02 * 32768) << "the jump is the level the note stopped at";
}

TEST(SoundMeter, TuningIsMeasuredAtThePlayingPitch) {
    struct Case {
        // Cents are the distance to the nearest note after the pitch is applied. 440 Hz at 1.3
        // sounds at 572 Hz, 454.2 cents above A; D lies 500 above it, which leaves -45.8.
        double fileHz, pitch, cents;
    } cases[] = {
        {440.0 / 1.3, 1.3, 0.0},
        {440.0, 1.3, 1200 * std::log2(1.3) - 500},  // played high: 45.8 cents under D
        {440.0 * std::pow(2.0, 3.0 / 1200), 1.0, 3.0},
    };
    for (const auto& c : cases) {
        std::vector<float> s = sine(c.fileHz, 0.3, 3.0);
        // An octave has the same offset in cents as its base note, so it adds a second peak
        // without moving the expected result.
        auto octave = sine(c.fileHz * 2, 0.1, 3.0);
        for (size_t i = 0; i < s.size(); ++i) s[i] += octave[i];
        sounds::Tuning t = sounds::measureTuning(s, kRate, c.pitch);
        EXPECT_NEAR(t.offsetCents, c.cents, 0.5) << c.fileHz << " Hz at " << c.pitch;
        EXPECT_GE(t.peaks, 2);
    }
}

TEST(SoundMeter, LimitedLoudnessKeepsPeaksUnderTheCeiling) {
    synth::Rng rng(3);
    // A burst of noise that dies away quickly: its peaks stand far above its loudness, so raising
    // the loudness pushes them over the ceiling.
    synth::Buffer b(0.15);
    for (size_t i = 0; i < b.size(); ++i)
        b.s[i] = rng.bipolar() * static_cast<float>(std::exp(-static_cast<double>(i) / 2000.0));
    synth::Buffer plain = b;
    sounds::setLoudness(plain, -13.0);
    // Plain gain must overshoot by more than 3 dB; otherwise the checks below could pass without
    // the limiter doing anything.
    ASSERT_GT(sounds::dB(plain.peak()), sounds::kCeiling + 3) << "the fixture needs limiting";
    sounds::setLoudnessLimited(b, -13.0);
    EXPECT_LE(sounds::dB(b.peak()), sounds::kCeiling + 1e-3);
    // The peak check alone would pass for a burst that was merely turned down, so the target
    // loudness must be reached as well.
    EXPECT_NEAR(sounds::measureLoudness({b.s}, kRate).loudest400, -13.0, 0.3);
}

TEST(SoundMeter, OggRoundTripKeepsLengthAndLevel) {
    synth::Buffer b;
    b.s = sine(660, 0.4, 0.5);
    // Short ramps at both ends keep the tone from starting or stopping dead, which the click count
    // at the end relies on.
    b.fadeEdges(0.002, 0.01);
    const auto file = testing_support::freshDir("ogg") / "tone.ogg";
    ASSERT_TRUE(synth::writeOgg(file, b, 0.3f));
    sounds::Signal s;
    std::string error;
    ASSERT_TRUE(sounds::readSound(file, s, error)) << error;
    ASSERT_EQ(s.channels.size(), 1u);
    EXPECT_EQ(s.frames(), b.size());
    EXPECT_NEAR(sounds::measureLoudness(s.channels, s.rate).integrated,
                sounds::measureLoudness({b.s}, kRate).integrated, 0.1);
    EXPECT_EQ(sounds::detectClicks(s.channels[0], s.rate, false).count, 0);
}

TEST(SoundMeter, MixRulesNameEveryBreak) {
    // Derives a full set of figures from one loudness, with peaks at -6 dB and the phone reading 1
    // LU lower, so a case can spoil one value and leave the rest within the rules.
    auto effect = [](const char* name, double loud) {
        sounds::SoundFigures f;
        f.name = name;
        f.peakDb = -6, f.truePeakDb = -6, f.integrated = loud - 2, f.loudest400 = loud, f.phone400 = loud - 1;
        return f;
    };
    sounds::SoundFigures music = effect("bgm", -22);
    music.music = true, music.integrated = -25, music.tuning.peaks = 20;
    const sounds::MixRules rules;
    // The order matters: the cases below spoil entries by index, 0 found, 1 failed, 2 step_a and 3
    // the music.
    std::vector<sounds::SoundFigures> good = {effect("found", -16), effect("failed", -16.5), effect("step_a", -17),
                                              music};
    EXPECT_TRUE(sounds::checkMix(good, rules).empty());

    struct Case {
        const char* what;
        // Spoils a copy of the good mix. The expected numbers follow from it: a phone reading of
        // -26 against -17 is a loss of 9.0 LU, and -14.2 against -16 puts found and failed 1.8 LU
        // apart.
        void (*spoil)(std::vector<sounds::SoundFigures>&);
        const char* message;
    } cases[] = {
        {"clipping", [](auto& v) { v[0].peakDb = 0.1, v[0].truePeakDb = 0.2; }, "found: clips"},
        {"true peak", [](auto& v) { v[0].truePeakDb = -0.5; }, "found: true peak"},
        {"a click",
         [](auto& v) {
             v[2].clicks = {1, 900, 0.3};
         },
         "step_a: 1 click(s), worst 900 steps at 0.300 s"},
        {"a quiet effect", [](auto& v) { v[2].loudest400 = -26; }, "step_a: loudest 400 ms -26.0"},
        {"lost on a phone", [](auto& v) { v[2].phone400 = -26; }, "step_a: loses 9.0 LU on a phone"},
        {"found and failed apart", [](auto& v) { v[1].loudest400 = -14.2; }, "found/failed: 1.8 LU apart"},
        {"music too loud", [](auto& v) { v[3].loudest400 = -15; }, "bgm: loudest 400 ms -15.0 not 4 LU under"},
        {"music out of tune", [](auto& v) { v[3].tuning.offsetCents = -46; }, "bgm: tuning -46.0 cents"},
    };
    for (const auto& c : cases) {
        auto spoilt = good;
        c.spoil(spoilt);
        auto broken = sounds::checkMix(spoilt, rules);
        ASSERT_FALSE(broken.empty()) << c.what;
        bool named = false;
        // One change can break several rules, so the expected message may stand anywhere in the
        // list. Only its beginning is compared; the rest of the wording is free.
        for (const auto& b : broken) named = named || b.rfind(c.message, 0) == 0;
        EXPECT_TRUE(named) << c.what << ": got " << broken.front();
    }
}

}  // namespace
