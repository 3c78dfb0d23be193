/*
 * Builds sounds as plain sample arrays: a generator evaluates a pitch and an envelope at each
 * sample's time and fills a new Buffer, filters rework it in place, and mix() adds it into a
 * longer one. Envelopes and pitches are closures over their parameters, so they can be nested, as
 * vibrato() does with its base. State that carries from sample to sample lives in tone()'s phases,
 * the Biquad's two delays and the caller's Rng, which makes the order of noise() calls part of the
 * result.
 */
#include "content/sounds/Synth.h"

#include <algorithm>
#include <cmath>

namespace synth {

void Buffer::mix(const Buffer& other, double at, float gain) {
    // A negative start counts as 0, and the 0.5 rounds to the nearest sample: 0.5 s lands on
    // 22050.
    size_t offset = static_cast<size_t>(std::max(0.0, at) * kRate + 0.5);
    if (s.size() < offset + other.size()) s.resize(offset + other.size(), 0.0f);
    for (size_t i = 0; i < other.size(); ++i) s[offset + i] += other.s[i] * gain;
}

float Buffer::peak() const {
    float p = 0;
    for (float v : s) p = std::max(p, std::fabs(v));
    return p;
}

void Buffer::normalize(float target) {
    float p = peak();
    // Silence or an empty buffer has peak 0 and is left alone, since the gain is target / p.
    if (p <= 0) return;
    for (float& v : s) v *= target / p;
}

void Buffer::fadeEdges(double inSeconds, double outSeconds) {
    size_t in = std::min(s.size(), static_cast<size_t>(inSeconds * kRate));
    size_t out = std::min(s.size(), static_cast<size_t>(outSeconds * kRate));
    // The first sample becomes 0 and the gain climbs to just under 1; the default 2 ms covers 88
    // samples. In a buffer shorter than the two fades together they overlap and their gains
    // multiply.
    for (size_t i = 0; i < in; ++i) s[i] *= static_cast<float>(i) / static_cast<float>(in);
    for (size_t i = 0; i < out; ++i) s[s.size() - 1 - i] *= static_cast<float>(i) / static_cast<float>(out);
}

double noteHz(double midi) { return 440.0 * std::pow(2.0, (midi - 69.0) / 12.0); }

Envelope pluck(double attack, double decay) {
    return [attack, decay](double t) -> float {
        if (t < attack) return static_cast<float>(t / attack);
        return static_cast<float>(std::exp(-(t - attack) / decay));
    };
}

Envelope adsr(double attack, double decay, float sustain, double release, double length) {
    return [=](double t) -> float {
        // Release starts at length - release, but not before the attack is over. It falls from
        // level(held), so one that cuts into the decay starts without a jump. With attack 0.01,
        // decay 0.1, sustain 0.5, release 0.2 and length 0.5, held is 0.3 and the gain at 0.4 is
        // 0.5 × (1 - 0.5) = 0.25.
        double held = std::max(attack, length - release);
        auto level = [&](double u) -> double {
            if (u < attack) return u / attack;
            if (u < attack + decay) return 1.0 - (1.0 - sustain) * (u - attack) / decay;
            return sustain;
        };
        if (t < held) return static_cast<float>(level(t));
        double r = (t - held) / std::max(release, 1e-4);
        return static_cast<float>(std::max(0.0, level(held) * (1.0 - r)));
    };
}

Pitch fixed(double hz) {
    return [hz](double) { return hz; };
}

Pitch glide(double from, double to, double time) {
    return [=](double t) {
        double u = std::clamp(t / time, 0.0, 1.0);
        // Equal times give equal ratios: from 200 to 800 Hz, the halfway point is 400 Hz. Both
        // ends must be above zero.
        return from * std::pow(to / from, u);
    };
}

Pitch vibrato(Pitch base, double depthSemitones, double rateHz, double delay) {
    return [=](double t) {
        double hz = base(t);
        if (t < delay) return hz;
        double ramp = std::min(1.0, (t - delay) / 0.15);
        return hz * std::pow(2.0, ramp * depthSemitones * std::sin(2 * kPi * rateHz * (t - delay)) / 12.0);
    };
}

Buffer tone(double length, const Pitch& pitch, const Envelope& env, const std::vector<Partial>& partials) {
    Buffer b(length);
    std::vector<double> phase(partials.size(), 0.0);
    const double nyquist = kRate * 0.45;
    for (size_t i = 0; i < b.size(); ++i) {
        double t = static_cast<double>(i) / kRate;
        double hz = pitch(t);
        float e = env(t);
        double sum = 0;
        for (size_t p = 0; p < partials.size(); ++p) {
            const Partial& part = partials[p];
            double f = hz * part.ratio;
            // Phase is accumulated in cycles, because the pitch may change with time. It advances
            // even for a partial too high to sound, so one that drops back below the limit
            // continues at the right phase.
            phase[p] += f / kRate;
            phase[p] -= std::floor(phase[p]);
            if (f >= nyquist) continue;  // keeps every tone free of aliasing
            double fade = part.extraDecay > 0 ? std::exp(-t * part.extraDecay) : 1.0;
            sum += part.gain * fade * std::sin(2 * kPi * phase[p]);
        }
        b.s[i] = static_cast<float>(sum * e);
    }
    releaseTail(b);
    return b;
}

Buffer noise(double length, const Envelope& env, Rng& rng) {
    Buffer b(length);
    for (size_t i = 0; i < b.size(); ++i) b.s[i] = rng.bipolar() * env(static_cast<double>(i) / kRate);
    releaseTail(b);
    return b;
}

void releaseTail(Buffer& b, double seconds) {
    // The third keeps short notes from being all fade: 900 samples give at most 300, while the
    // default 12 ms is 529.
    const size_t n = std::min(b.size() / 3, static_cast<size_t>(seconds * kRate));
    for (size_t i = 0; i < n; ++i) {
        const double u = static_cast<double>(i) / static_cast<double>(n);  // 0 at the last sample
        b.s[b.size() - 1 - i] *= static_cast<float>(0.5 - 0.5 * std::cos(kPi * u));
    }
}

std::vector<Partial> sineTimbre() { return {{1.0, 1.0f}}; }

std::vector<Partial> bellTimbre() {
    return {{1.0, 1.0f}, {2.76, 0.45f, 6.0}, {5.40, 0.25f, 12.0}, {8.93, 0.12f, 20.0}};
}

std::vector<Partial> marimbaTimbre() { return {{1.0, 1.0f}, {3.93, 0.35f, 18.0}, {9.2, 0.1f, 40.0}}; }

std::vector<Partial> brassTimbre() {
    std::vector<Partial> p;
    for (int n = 1; n <= 8; ++n) p.push_back({static_cast<double>(n), 0.9f / static_cast<float>(n), 1.5 * (n - 1)});
    return p;
}

std::vector<Partial> reedTimbre() {
    std::vector<Partial> p;
    for (int n = 1; n <= 11; n += 2) p.push_back({static_cast<double>(n), 1.0f / static_cast<float>(n), 0.8 * (n - 1)});
    p.push_back({2.0, 0.25f, 3.0});
    return p;
}

std::vector<Partial> pluckedTimbre() {
    return {{1.0, 1.0f}, {2.0, 0.5f, 6.0}, {3.0, 0.3f, 10.0}, {4.0, 0.15f, 16.0}, {6.0, 0.06f, 24.0}};
}

std::vector<Partial> softSquareTimbre() {
    return {{1.0, 1.0f}, {3.0, 0.28f, 4.0}, {5.0, 0.12f, 8.0}, {7.0, 0.05f, 12.0}};
}

namespace {
struct Coeffs {
    double b0, b1, b2, a0, a1, a2;
};
Coeffs rbj(int kind, double hz, double q) {
    // Clamping to 10..19845 Hz keeps w strictly between 0 and π, where sw is positive and the
    // filter stable for q above 0.
    double w = 2 * kPi * std::clamp(hz, 10.0, kRate * 0.45) / kRate;
    double cw = std::cos(w), sw = std::sin(w);
    double alpha = sw / (2 * q);
    switch (kind) {
        case 0:
            return {(1 - cw) / 2, 1 - cw, (1 - cw) / 2, 1 + alpha, -2 * cw, 1 - alpha};
        case 1:
            return {(1 + cw) / 2, -(1 + cw), (1 + cw) / 2, 1 + alpha, -2 * cw, 1 - alpha};
        default:
            return {alpha, 0, -alpha, 1 + alpha, -2 * cw, 1 - alpha};
    }
}
}  // namespace

Biquad Biquad::fromRbj(int kind, double hz, double q) {
    Coeffs c = rbj(kind, hz, q);
    Biquad b;
    b.b0_ = c.b0 / c.a0;
    b.b1_ = c.b1 / c.a0;
    b.b2_ = c.b2 / c.a0;
    b.a1_ = c.a1 / c.a0;
    b.a2_ = c.a2 / c.a0;
    return b;
}

Biquad Biquad::lowpass(double hz, double q) { return fromRbj(0, hz, q); }
Biquad Biquad::highpass(double hz, double q) { return fromRbj(1, hz, q); }
Biquad Biquad::bandpass(double hz, double q) { return fromRbj(2, hz, q); }

float Biquad::process(float x) {
    double y = b0_ * x + z1_;
    // z1_ needs the z2_ of the previous sample, so it is updated first.
    z1_ = b1_ * x - a1_ * y + z2_;
    z2_ = b2_ * x - a2_ * y;
    return static_cast<float>(y);
}

void Biquad::retune(const Biquad& o) { b0_ = o.b0_, b1_ = o.b1_, b2_ = o.b2_, a1_ = o.a1_, a2_ = o.a2_; }

// The filter is taken by value, so the caller's copy keeps its state and can start afresh on
// another buffer.
void filter(Buffer& b, Biquad f) {
    for (float& v : b.s) v = f.process(v);
}

void sweepBandpass(Buffer& b, const Pitch& centre, double q) {
    Biquad f = Biquad::bandpass(centre(0), q);
    for (size_t i = 0; i < b.size(); ++i) {
        // New coefficients every 32 samples, about 0.7 ms, spare the pitch call and trigonometry
        // on each sample; the kept state carries the signal across the change.
        if (i % 32 == 0) f.retune(Biquad::bandpass(centre(static_cast<double>(i) / kRate), q));
        b.s[i] = f.process(b.s[i]);
    }
}

}  // namespace synth
