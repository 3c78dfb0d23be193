#pragma once
// Small synthesis kit for the sound generator: mono float buffers at 44.1 kHz,
// a seeded noise source, additive tones with per-partial decay, envelopes and
// biquad filters. Everything is deterministic: the same program writes the
// same samples on every run.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

namespace synth {

constexpr int kRate = 44100;
constexpr double kPi = 3.14159265358979323846;

// A mono signal.
struct Buffer {
    std::vector<float> s;

    Buffer() = default;
    explicit Buffer(double seconds) : s(static_cast<size_t>(seconds * kRate + 0.5), 0.0f) {}
    size_t size() const { return s.size(); }
    double seconds() const { return static_cast<double>(s.size()) / kRate; }

    // Adds `other` × gain starting at `at` seconds, growing when needed.
    void mix(const Buffer& other, double at, float gain = 1.0f);
    // Scales so that the loudest sample is `peak`.
    void normalize(float peak);
    float peak() const;
    // Short fades against clicks at the very start and end.
    void fadeEdges(double inSeconds = 0.002, double outSeconds = 0.01);
};

// xorshift32: stable across platforms and library versions.
class Rng {
public:
    explicit Rng(uint32_t seed) : state_(seed ? seed : 0x9e3779b9u) {}
    uint32_t next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return state_;
    }
    // -1..1
    float bipolar() { return static_cast<float>(next() >> 8) / static_cast<float>(1u << 23) - 1.0f; }

private:
    uint32_t state_;
};

double noteHz(double midi);

// Gain over time for the seconds since a note began.
using Envelope = std::function<float(double t)>;
// Frequency over time (glides, vibrato).
using Pitch = std::function<double(double t)>;

// Rises linearly for `attack` seconds, then falls exponentially with time constant `decay`.
Envelope pluck(double attack, double decay);
// Attack, decay to sustain, hold until `length`, then release.
Envelope adsr(double attack, double decay, float sustain, double release, double length);
Pitch fixed(double hz);
// Exponential glide from `from` to `to` Hz over `time` seconds.
Pitch glide(double from, double to, double time);
// Adds vibrato (depth in semitones, rate in Hz) after `delay` seconds.
Pitch vibrato(Pitch base, double depthSemitones, double rateHz, double delay = 0);

// One partial of an additive tone: frequency ratio, gain, and how much faster than
// the note's envelope it fades (0 = not at all).
struct Partial {
    double ratio;
    float gain;
    double extraDecay = 0;
};

// Renders a tone of `length` seconds (envelope and all partials). Like noise
// below, it closes with a short release so that no note stops dead.
Buffer tone(double length, const Pitch& pitch, const Envelope& env, const std::vector<Partial>& partials);
// Noise shaped by an envelope.
Buffer noise(double length, const Envelope& env, Rng& rng);
// Fades the last `seconds` (at most a third of the buffer) to silence on a half cosine.
void releaseTail(Buffer& b, double seconds = 0.012);

// Timbres used throughout.
std::vector<Partial> sineTimbre();
std::vector<Partial> bellTimbre();     // glockenspiel-like, inharmonic partials
std::vector<Partial> marimbaTimbre();  // wooden bar
std::vector<Partial> brassTimbre();    // bright harmonic series
std::vector<Partial> reedTimbre();     // nasal, odd harmonics: alarms
std::vector<Partial> pluckedTimbre();  // harp-like string, whole-number partials
std::vector<Partial> softSquareTimbre();

// Transposed direct form II biquad (RBJ cookbook).
class Biquad {
public:
    static Biquad lowpass(double hz, double q = 0.707);
    static Biquad highpass(double hz, double q = 0.707);
    static Biquad bandpass(double hz, double q);
    float process(float x);
    // Re-tunes without clearing the state (for sweeps).
    void retune(const Biquad& other);

private:
    static Biquad fromRbj(int kind, double hz, double q);  // 0 low, 1 high, 2 band
    double b0_ = 1, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0;
    double z1_ = 0, z2_ = 0;
};

void filter(Buffer& b, Biquad f);
// A bandpass whose centre moves with time (swishes, squelches).
void sweepBandpass(Buffer& b, const Pitch& centre, double q);

}  // namespace synth
