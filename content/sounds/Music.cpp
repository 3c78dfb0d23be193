#include "content/sounds/Music.h"

#include <algorithm>

namespace sounds {
namespace {

using namespace synth;

constexpr double kBeat = 0.6; // 100 beats a minute before the game's pitch
constexpr int kBars = 8;
constexpr double kLoop = kBars * 4 * kBeat;

struct Mix {
    Buffer left{kLoop + 2.0};
    Buffer right{kLoop + 2.0};
    // pan: -1 left .. 1 right
    void add(const Buffer& b, double beat, float gain, float pan = 0) {
        left.mix(b, beat * kBeat, gain * (1 - pan) * 0.5f);
        right.mix(b, beat * kBeat, gain * (1 + pan) * 0.5f);
    }
};

struct Chord {
    double bass;          // midi of the bass root
    double notes[3];      // the chord's voicing
};

// C G Am F C G F G
const Chord kChords[kBars] = {
    {48, {60, 64, 67}}, {43, {59, 62, 67}}, {45, {60, 64, 69}}, {41, {60, 65, 69}},
    {48, {60, 64, 67}}, {43, {59, 62, 67}}, {41, {60, 65, 69}}, {43, {59, 62, 67}},
};

struct Note {
    double beat; // from the start of the loop
    double midi;
    double length; // beats
};

std::vector<Note> melody() {
    // Per bar: (beat in bar, midi, length); 0 midi = rest.
    const double bars[kBars][8][2] = {
        {{76, .5}, {79, .5}, {84, 1}, {0, 0}, {83, .5}, {81, .5}, {79, 1}, {0, 0}},
        {{74, .5}, {79, .5}, {83, 1}, {0, 0}, {81, .5}, {79, .5}, {74, 1}, {0, 0}},
        {{72, .5}, {76, .5}, {81, 1}, {0, 0}, {79, .5}, {76, .5}, {72, 1}, {0, 0}},
        {{77, .5}, {81, .5}, {84, .5}, {81, .5}, {79, 1.5}, {0, 0}, {0, 0}, {0, .5}},
        {{76, .5}, {79, .5}, {84, 1}, {0, 0}, {86, .5}, {84, .5}, {79, 1}, {0, 0}},
        {{83, .5}, {81, .5}, {79, 1}, {0, 0}, {74, .5}, {79, .5}, {83, 1}, {0, 0}},
        {{81, .5}, {84, .5}, {77, .5}, {81, .5}, {79, .5}, {81, .5}, {83, 1}, {0, 0}},
        {{86, 1}, {0, 0}, {83, .5}, {79, .5}, {74, 1}, {0, 0}, {79, 1}, {0, 0}},
    };
    std::vector<Note> out;
    for (int bar = 0; bar < kBars; ++bar) {
        double beat = bar * 4.0;
        for (const auto& n : bars[bar]) {
            if (n[1] <= 0) continue;
            if (n[0] > 0) out.push_back({beat, n[0], n[1]});
            beat += n[1];
        }
    }
    return out;
}

Buffer kick() {
    return tone(0.25, glide(170, 52, 0.07), pluck(0.001, 0.09), sineTimbre());
}

Buffer snare(Rng& rng) {
    Buffer b = noise(0.18, pluck(0.001, 0.05), rng);
    filter(b, Biquad::bandpass(1900, 0.9));
    b.mix(tone(0.1, glide(240, 180, 0.03), pluck(0.001, 0.035), sineTimbre()), 0, 0.35f);
    return b;
}

Buffer hat(Rng& rng, double decay) {
    Buffer b = noise(0.08, pluck(0.0005, decay), rng);
    filter(b, Biquad::highpass(7500));
    return b;
}

} // namespace

StereoLoop music() {
    Mix mix;
    Rng rng(0x6d75);
    const std::vector<Partial> bassTimbre = {{1.0, 1.0f}, {2.0, 0.45f, 4.0}, {3.0, 0.18f, 8.0}};
    const std::vector<Partial> keys = {{1.0, 1.0f}, {2.0, 0.35f, 8.0}, {3.0, 0.12f, 14.0}, {4.0, 0.05f, 20.0}};
    const std::vector<Partial> lead = {{1.0, 1.0f}, {3.93, 0.22f, 14.0}, {2.0, 0.12f, 4.0}};

    for (int bar = 0; bar < kBars; ++bar) {
        const Chord& c = kChords[bar];
        const double b0 = bar * 4.0;
        // Bass: root, root, fifth, octave, fifth.
        const double bassLine[][2] = {{0, 0}, {1.5, 0}, {2, 7}, {3, 12}, {3.5, 7}};
        for (const auto& n : bassLine) {
            mix.add(tone(0.45, fixed(noteHz(c.bass + n[1])), pluck(0.004, 0.16), bassTimbre), b0 + n[0], 0.42f);
        }
        // Off-beat chord plucks, a little left.
        for (double off : {0.5, 1.5, 2.5, 3.5}) {
            for (double m : c.notes) {
                mix.add(tone(0.35, fixed(noteHz(m)), pluck(0.003, 0.09), keys), b0 + off, 0.1f, -0.35f);
            }
        }
        // A soft pad holding the chord, a little right.
        for (double m : c.notes) {
            mix.add(tone(4 * kBeat, vibrato(fixed(noteHz(m + 12)), 0.05, 4.0), adsr(0.3, 0.4, 0.7f, 0.5, 4 * kBeat),
                         sineTimbre()),
                    b0, 0.035f, 0.4f);
        }
        // Drums.
        for (double k : {0.0, 2.0}) mix.add(kick(), b0 + k, 0.5f);
        for (double s : {1.0, 3.0}) mix.add(snare(rng), b0 + s, 0.2f, 0.1f);
        for (int e = 0; e < 8; ++e) {
            bool off = e % 2 == 1;
            mix.add(hat(rng, off ? 0.025 : 0.012), b0 + e * 0.5, off ? 0.09f : 0.05f, 0.45f);
        }
        if (bar == kBars - 1) mix.add(snare(rng), b0 + 3.5, 0.12f, -0.1f); // pickup into the loop
    }
    for (const Note& n : melody()) {
        double len = n.length * kBeat;
        mix.add(tone(len + 0.4, fixed(noteHz(n.midi)), pluck(0.004, 0.12 + 0.18 * n.length), lead), n.beat, 0.3f, 0.05f);
    }

    // Fold what rings past the end onto the start so the loop is seamless.
    const size_t loopFrames = static_cast<size_t>(kLoop * kRate + 0.5);
    for (Buffer* ch : {&mix.left, &mix.right}) {
        for (size_t i = loopFrames; i < ch->size(); ++i) ch->s[i - loopFrames] += ch->s[i];
        ch->s.resize(loopFrames);
    }
    float peak = std::max(mix.left.peak(), mix.right.peak());
    for (Buffer* ch : {&mix.left, &mix.right}) {
        for (float& v : ch->s) v *= 0.6f / peak;
    }
    return {std::move(mix.left), std::move(mix.right)};
}

} // namespace sounds
