/*
 * Finds how high a waveform rises between its samples. truePeak() starts from samplePeak(), then
 * rebuilds three points after each sample as a weighted sum of up to 48 neighbours, with weights
 * that makeTaps() computes once and later calls share.
 */
#include "content/sounds/TruePeak.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace sounds {
namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr int kFactor = 4;
constexpr int kHalfTaps = 24;  // taps on each side of the point being rebuilt

// taps[phase][k] weighs sample n - kHalfTaps + 1 + k for the point n + phase/4.
std::array<std::array<double, 2 * kHalfTaps>, kFactor> makeTaps() {
    std::array<std::array<double, 2 * kHalfTaps>, kFactor> taps{};
    for (int p = 0; p < kFactor; ++p) {
        const double frac = static_cast<double>(p) / kFactor;
        for (int k = 0; k < 2 * kHalfTaps; ++k) {
            const double t = static_cast<double>(k - kHalfTaps + 1) - frac;  // distance in samples
            const double sinc = std::fabs(t) < 1e-12 ? 1.0 : std::sin(kPi * t) / (kPi * t);
            // The window reaches 0 at 25 samples, just past the farthest tap, which lies at most
            // 24 away, so the weights taper off smoothly.
            const double w = 0.5 + 0.5 * std::cos(kPi * t / (kHalfTaps + 1));  // Hann
            taps[static_cast<size_t>(p)][static_cast<size_t>(k)] = sinc * w;
        }
    }
    return taps;
}

}  // namespace

float samplePeak(const std::vector<float>& x) {
    float p = 0;
    for (float v : x) p = std::max(p, std::fabs(v));
    return p;
}

float truePeak(const std::vector<float>& x) {
    static const auto taps = makeTaps();
    const long n = static_cast<long>(x.size());
    double peak = samplePeak(x);
    for (long i = 0; i < n; ++i) {
        // Phase 0 would give back the sample itself, already counted in peak.
        for (int p = 1; p < kFactor; ++p) {
            double sum = 0;
            for (int k = 0; k < 2 * kHalfTaps; ++k) {
                const long at = i - kHalfTaps + 1 + k;
                // Beyond either end the signal counts as silence.
                if (at >= 0 && at < n)
                    sum += taps[static_cast<size_t>(p)][static_cast<size_t>(k)] * x[static_cast<size_t>(at)];
            }
            peak = std::max(peak, std::fabs(sum));
        }
    }
    return static_cast<float>(peak);
}

// 0.5 gives about -6.02; zero gets -200 instead of minus infinity.
double dB(double linear) { return linear > 0 ? 20.0 * std::log10(linear) : -200.0; }

}  // namespace sounds
