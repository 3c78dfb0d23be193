/*
 * Renders the background loop from a chord table and a melody table into one mono buffer. For each
 * bar, Score's part methods turn the tables and the bar's section into short notes and drum hits,
 * and add() mixes them in at a beat counted from the start of the piece. Notes may ring past the
 * last bar, so the buffer has spare room at the end, which music() folds back onto the opening
 * before it trims and levels the loop. Lengths are given as heard and stretched just once, by T(),
 * hz() or kBeat.
 */
#include "content/sounds/Music.h"

#include <array>
#include <vector>

#include "content/sounds/Mastering.h"

namespace sounds {
namespace {

using namespace synth;

// Heard seconds and heard notes -> the file's seconds and Hz.
constexpr double T(double heardSeconds) { return heardSeconds * kMusicPitch; }
// A note to be heard at 440 Hz is written at 440 / 1.3 = 338.5 Hz, and playback at the higher
// pitch restores it.
double hz(double midi) { return noteHz(midi) / kMusicPitch; }

// File time, already stretched: 60 / 130 × 1.3 = 0.6 s a beat. Don't pass it through T() again.
constexpr double kBeat = T(60.0 / kMusicBeatsPerMinute);
// 32 bars × 4 beats × 0.6 s = 76.8 s in the file, heard as about 59 s.
constexpr double kLoop = kMusicBars * 4 * kBeat;

// The order matters: sectionOf casts bar / 8 straight to this type, so bars 0-7 are Tune and bars
// 24-31 are Return. A bar past 31 would match no section.
enum class Section { Tune, Variation, Middle, Return };
Section sectionOf(int bar) { return static_cast<Section>(bar / 8); }

struct Chord {
    double bass;      // midi of the bass root
    double notes[3];  // the voicing
};
// The voicings are inverted to stay between notes 57 and 69, so the upper parts move by small
// steps from chord to chord. The bass root is kept apart and lies below them.
const Chord C{48, {60, 64, 67}}, G{43, {59, 62, 67}}, Am{45, {60, 64, 69}}, F{41, {60, 65, 69}}, Em{40, {59, 64, 67}},
    Dm{38, {57, 62, 65}};
// One chord per bar, indexed in step with kMelody. The closing G leads back to the C of bar 0 when
// the loop restarts.
const Chord kChords[kMusicBars] = {
    C,  G,  Am, F, C,  G,  F,  G,  // tune
    C,  Em, F,  G, Am, F,  Dm, G,  // variation
    Am, Em, F,  C, Dm, Am, F,  G,  // middle
    C,  G,  Am, F, Dm, G,  C,  G,  // return
};

// Per bar: (midi, beats), 0 = rest; each bar adds up to four beats.
using Bar = std::vector<std::pair<double, double>>;
// Notes carry no start time: melody() places each one after the lengths before it, so changing one
// length shifts the rest of its bar. In the first bar, 84 starts at beat .5 + .5 = 1.
const Bar kMelody[kMusicBars] = {
    {{76, .5}, {79, .5}, {84, 1}, {83, .5}, {81, .5}, {79, 1}},
    {{74, .5}, {79, .5}, {83, 1}, {81, .5}, {79, .5}, {74, 1}},
    {{72, .5}, {76, .5}, {81, 1}, {79, .5}, {76, .5}, {72, 1}},
    {{77, .5}, {81, .5}, {84, .5}, {81, .5}, {79, 1.5}, {0, .5}},
    {{76, .5}, {79, .5}, {84, 1}, {86, .5}, {84, .5}, {79, 1}},
    {{83, .5}, {81, .5}, {79, 1}, {74, .5}, {79, .5}, {83, 1}},
    {{81, .5}, {84, .5}, {77, .5}, {81, .5}, {79, .5}, {81, .5}, {83, 1}},
    {{86, 1}, {83, .5}, {79, .5}, {74, 1}, {79, 1}},

    {{0, .5}, {79, .5}, {84, .75}, {84, .25}, {86, .5}, {84, .5}, {79, 1}},
    {{0, .5}, {79, .5}, {83, .75}, {83, .25}, {84, .5}, {83, .5}, {76, 1}},
    {{77, .5}, {81, .5}, {84, .5}, {88, .5}, {86, .5}, {84, .5}, {81, 1}},
    {{79, .5}, {83, .5}, {86, 1.5}, {0, .5}, {83, .5}, {81, .5}},
    {{81, .5}, {84, .5}, {88, 1}, {86, .5}, {84, .5}, {81, 1}},
    {{77, .5}, {81, .5}, {84, 1}, {81, .5}, {77, .5}, {72, 1}},
    {{74, .5}, {77, .5}, {81, .5}, {77, .5}, {74, .5}, {72, .5}, {74, 1}},
    {{79, 2}, {0, 1}, {74, .5}, {76, .5}},

    {{76, 1.5}, {72, .5}, {69, 2}},
    {{71, 1.5}, {74, .5}, {79, 2}},
    {{77, 1.5}, {76, .5}, {72, 1}, {69, 1}},
    {{72, 3}, {0, 1}},
    {{74, 1.5}, {77, .5}, {81, 2}},
    {{76, 1.5}, {72, .5}, {76, 1}, {79, 1}},
    {{81, 1}, {79, 1}, {77, 1}, {76, 1}},
    {{74, 2}, {79, 1}, {83, 1}},

    {{76, .5}, {79, .5}, {84, 1}, {83, .5}, {81, .5}, {79, 1}},
    {{74, .5}, {79, .5}, {83, 1}, {86, .5}, {83, .5}, {79, 1}},
    {{72, .5}, {76, .5}, {81, 1}, {84, .5}, {83, .5}, {81, 1}},
    {{77, .5}, {81, .5}, {84, .5}, {86, .5}, {88, 1.5}, {0, .5}},
    {{86, .5}, {84, .5}, {81, .5}, {77, .5}, {74, 1}, {77, 1}},
    {{79, .5}, {81, .5}, {83, .5}, {86, .5}, {83, 1}, {79, 1}},
    {{84, 2}, {79, .5}, {76, .5}, {72, 1}},
    {{74, .5}, {76, .5}, {79, .5}, {83, .5}, {0, 2}},
};

const std::vector<Partial> kBass = {{1.0, 1.0f}, {2.0, 0.45f, 4.0}, {3.0, 0.18f, 8.0}};
const std::vector<Partial> kKeys = {{1.0, 1.0f}, {2.0, 0.35f, 8.0}, {3.0, 0.12f, 14.0}, {4.0, 0.05f, 20.0}};
const std::vector<Partial> kLead = {{1.0, 1.0f}, {2.0, 0.2f, 4.0}, {3.0, 0.15f, 14.0}, {4.0, 0.05f, 20.0}};

struct Score {
    // The extra T(2.0) is 2.6 s of file time, where the last notes can ring out before music()
    // folds them back.
    Buffer out{kLoop + T(2.0)};
    // The seed is fixed, so each render starts its noise from the same state.
    Rng rng{0x6d75};
    // `beat` counts from the start of the piece, not of the bar: beat 1.5 of bar 1 is 5.5, mixed
    // in at 5.5 × 0.6 = 3.3 s.
    void add(const Buffer& b, double beat, float gain) { out.mix(b, beat * kBeat, gain); }

    // Takes heard seconds and converts them here; a caller that had already used T() would stretch
    // the note twice.
    Buffer pluckNote(double midi, double heardLength, double heardDecay, const std::vector<Partial>& timbre) {
        return tone(T(heardLength), fixed(hz(midi)), pluck(T(0.003), T(heardDecay)), timbre);
    }
    Buffer kick() {
        // Times four is two octaves up and times two is one, so the glide is given the pitches of
        // notes 77 and 41, three octaves apart.
        return tone(T(0.22), glide(hz(53) * 4, hz(29) * 2, T(0.055)), pluck(T(0.001), T(0.07)), sineTimbre());
    }
    Buffer snare() {
        Buffer b = noise(T(0.15), pluck(T(0.001), T(0.04)), rng);
        // The filter runs before the tone is mixed in, so it shapes only the noise; the drum's low
        // body would otherwise be cut by the band-pass.
        filter(b, Biquad::bandpass(1900 / kMusicPitch, 0.9));
        b.mix(
            tone(T(0.08), glide(240 / kMusicPitch, 180 / kMusicPitch, T(0.02)), pluck(T(0.001), T(0.03)), sineTimbre()),
            0, 0.35f);
        return b;
    }
    Buffer hat(double heardDecay) {
        // The length grows with the decay so that an open hat isn't cut short: a decay of 0.012
        // gives 0.08 s, and 0.09 gives 0.275 s.
        Buffer b = noise(T(0.05 + 2.5 * heardDecay), pluck(T(0.0005), T(heardDecay)), rng);
        filter(b, Biquad::highpass(7500 / kMusicPitch));
        return b;
    }
    Buffer crash() {
        Buffer b = noise(T(1.4), pluck(T(0.002), T(0.45)), rng);
        filter(b, Biquad::highpass(4500 / kMusicPitch));
        return b;
    }

    void bass(int bar, const Chord& c) {
        const double b0 = bar * 4.0;
        // (beat, semitones over the root, heard length)
        std::vector<std::array<double, 3>> line;
        switch (sectionOf(bar)) {
            case Section::Tune:
            case Section::Return:
                line = {{0, 0, .35}, {1.5, 0, .3}, {2, 7, .3}, {3, 12, .25}, {3.5, 7, .25}};
                break;
            case Section::Variation:
                // The step on beat 3 alternates by bar: the octave (12) in odd bars, the minor
                // seventh (10) in even ones.
                line = {{0, 0, .3},    {.5, 12, .2},  {1, 0, .25},
                        {1.75, 7, .2}, {2.5, 0, .25}, {3, bar % 2 ? 12.0 : 10.0, .25},
                        {3.5, 7, .2}};
                break;
            case Section::Middle:
                line = {{0, 0, 1.2}, {2.5, 7, .5}, {3.5, 5, .3}};
                break;
        }
        // Notes overlap a little and longer ones fade more slowly: a length of .35 sounds for 0.5
        // s with a decay of 0.17 s.
        for (const auto& n : line)
            add(pluckNote(c.bass + n[1], n[2] + 0.15, 0.1 + 0.2 * n[2], kBass), b0 + n[0], 0.42f);
    }

    void keys(int bar, const Chord& c) {
        const double b0 = bar * 4.0;
        if (sectionOf(bar) == Section::Middle) {
            // Broken chord in eighths, up and back.
            const int order[] = {0, 1, 2, 1, 0, 1, 2, 1};
            for (int e = 0; e < 8; ++e) add(pluckNote(c.notes[order[e]] + 12, 0.3, 0.12, kKeys), b0 + 0.5 * e, 0.1f);
            return;
        }
        // The variation delays the second stab from 1.5 to 1.75, a sixteenth later than in the
        // tune.
        std::vector<double> stabs = sectionOf(bar) == Section::Variation ? std::vector<double>{0.5, 1.75, 2.5, 3.5}
                                                                         : std::vector<double>{0.5, 1.5, 2.5, 3.5};
        for (double at : stabs) {
            for (double m : c.notes) add(pluckNote(m, 0.22, 0.06, kKeys), b0 + at, 0.1f);
        }
    }

    void pad(int bar, const Chord& c) {
        const float gain = sectionOf(bar) == Section::Middle ? 0.06f : 0.03f;
        // One bar in file time. It skips T() because kBeat is already stretched, while the
        // envelope times below are heard seconds and need it.
        const double len = 4 * kBeat;
        for (double m : c.notes) {
            add(tone(len, vibrato(fixed(hz(m + 12)), 0.05, 4.0 / kMusicPitch), adsr(T(0.25), T(0.3), 0.7f, T(0.4), len),
                     sineTimbre()),
                bar * 4.0, gain);
        }
    }

    void drums(int bar) {
        const double b0 = bar * 4.0;
        const int inPhrase = bar % 4;
        // A phrase is four bars and a section eight, so bar 3 of a section ends only a phrase, but
        // bar 7 ends both.
        const bool phraseEnd = inPhrase == 3, sectionEnd = bar % 8 == 7;
        using Hits = std::vector<double>;
        // Each section has its own groove, and no two neighbouring bars hit alike.
        Hits kicks, snares, hats, openHats;
        switch (sectionOf(bar)) {
            case Section::Tune: {
                const Hits k[4] = {{0, 2}, {0, 2, 2.5}, {0, 1.5, 2}, {0, 2, 3.5}};
                kicks = k[inPhrase];
                snares = {1, 3};
                hats = bar % 2 ? Hits{0, .5, 1, 1.5, 1.75, 2, 2.5, 3.5, 3.75} : Hits{0, .5, 1, 1.5, 2, 2.5, 3, 3.5};
                if (inPhrase == 1) openHats = {3.5};
                break;
            }
            case Section::Variation: {
                const Hits k[4] = {{0, 1.5, 2}, {0, 2, 2.75}, {0, .75, 2, 3}, {0, 2.5}};
                kicks = k[inPhrase];
                snares = bar % 2 ? Hits{1, 3, 3.25} : Hits{1, 3};
                for (int s = 0; s < 16; ++s) {
                    // Even bars play all sixteen sixteenths. Odd bars leave out the second of each
                    // beat (.25, 1.25 and so on), which leaves twelve.
                    if (bar % 2 == 0 || s % 4 != 1) hats.push_back(0.25 * s);
                }
                if (inPhrase == 2) openHats = {1.5};
                break;
            }
            case Section::Middle: {
                const Hits k[4] = {{0, 2.5}, {0, 1.75, 2.5}, {0}, {0, 2.5, 3.5}};
                kicks = k[inPhrase];
                snares = inPhrase == 2 ? Hits{2, 3.75} : Hits{2};
                hats = bar % 2 ? Hits{.5, 1.5, 2.5, 3.5} : Hits{0, 1, 2, 3};
                if (inPhrase == 0) openHats = {3};
                break;
            }
            case Section::Return: {
                const Hits k[4] = {{0, 1.5, 2}, {0, 2, 2.75}, {0, 2}, {0, 1.5, 2, 3.5}};
                kicks = k[inPhrase];
                snares = {1, 3};
                hats = bar % 2 ? Hits{.5, 1.5, 2.5, 3.5, .25, 1.25, 2.25, 3.25}
                               : Hits{0, .5, 1, 1.25, 1.5, 2, 2.5, 3, 3.25, 3.5};
                if (inPhrase == 3) openHats = {2.5};
                break;
            }
        }
        if (phraseEnd && !sectionEnd) snares.push_back(3.75);
        if (sectionEnd) {
            // A fill into what comes next: the last beat in sixteenths, rising.
            snares = {1, 3, 3.25, 3.5, 3.75};
            if (bar == kMusicBars - 1) snares = {1, 2, 2.5, 3, 3.25, 3.5, 3.75};
        }
        for (double k : kicks) add(kick(), b0 + k, 0.5f);
        // Fill hits take their level from their index, so the snare list must stay in time order
        // for the fill to rise. The usual section end goes 0.16, 0.19, 0.22; the last bar, with
        // its longer fill, climbs from 0.13 to 0.28. Main hits stay at 0.2.
        for (size_t i = 0; i < snares.size(); ++i) {
            const bool fill = snares[i] > 3.1 || (bar == kMusicBars - 1 && snares[i] > 1.5);
            add(snare(), b0 + snares[i], fill ? 0.1f + 0.03f * static_cast<float>(i) : 0.2f);
        }
        for (double h : hats) {
            // Any fraction of a beat counts as off the beat; those hats ring longer and louder
            // than the ones on whole beats.
            const bool off = h - static_cast<int>(h) > 0.1;
            add(hat(off ? 0.025 : 0.012), b0 + h, off ? 0.08f : 0.05f);
        }
        for (double h : openHats) add(hat(0.09), b0 + h, 0.07f);
        // Bar 0 gets a crash too, so when the loop restarts it lands straight after the last bar's
        // fill.
        if (bar % 8 == 0) add(crash(), b0, 0.08f);
    }

    void melody(int bar) {
        const bool middle = sectionOf(bar) == Section::Middle;
        double beat = bar * 4.0;
        for (const auto& [midi, beats] : kMelody[bar]) {
            if (midi > 0) {
                // Heard seconds, as pluckNote expects; `beat` below stays in beats, since add()
                // does its own conversion.
                const double heard = beats * 60.0 / kMusicBeatsPerMinute;
                // The middle sings on a softer, rounder voice with longer notes.
                const auto& timbre = middle ? pluckedTimbreOnce() : kLead;
                add(pluckNote(midi, heard + 0.3, 0.1 + 0.15 * beats, timbre), beat, middle ? 0.26f : 0.3f);
            }
            // Rests advance the position as well, so this must stay outside the test above.
            beat += beats;
        }
    }
    // Returns a reference to one list built on first use, so melody() can choose between it and
    // kLead without copying either.
    static const std::vector<Partial>& pluckedTimbreOnce() {
        static const std::vector<Partial> t = pluckedTimbre();
        return t;
    }
};

}  // namespace

Buffer music() {
    Score s;
    for (int bar = 0; bar < kMusicBars; ++bar) {
        const Chord& c = kChords[bar];
        s.bass(bar, c);
        s.keys(bar, c);
        s.pad(bar, c);
        s.drums(bar);
        s.melody(bar);
    }
    // Fold what rings past the end onto the start so the loop is seamless.
    Buffer& out = s.out;
    // Rounds to the nearest frame: a product a hair under a whole number would otherwise lose one,
    // and the loop would be a sample short.
    const size_t loopFrames = static_cast<size_t>(kLoop * kRate + 0.5);
    // Must come before the resize, which discards the tail. The tail is far shorter than the loop,
    // so the index stays inside it.
    for (size_t i = loopFrames; i < out.size(); ++i) out.s[i - loopFrames] += out.s[i];
    out.s.resize(loopFrames);
    // Comes last, so the loudness is measured on the loop as it will play, with the folded tail
    // included.
    setLoudness(out, kMusicLoudness, true);
    return out;
}

}  // namespace sounds
