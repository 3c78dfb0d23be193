#include "content/sounds/Mastering.h"

#include <algorithm>
#include <cmath>
#include <deque>

#include "content/sounds/Loudness.h"

namespace sounds {

double setLoudness(synth::Buffer& b, double lufs, bool integrated) {
    Loudness l = measureLoudness({b.s}, synth::kRate);
    const double now = integrated ? l.integrated : l.loudest400;
    if (now <= -199) return 1.0;
    const double gain = std::pow(10.0, (lufs - now) / 20.0);
    for (float& v : b.s) v = static_cast<float>(v * gain);
    return gain;
}

void limit(synth::Buffer& b, double ceilingDb) {
    const double ceiling = std::pow(10.0, ceilingDb / 20.0);
    const long n = static_cast<long>(b.size());
    const long half = static_cast<long>(0.002 * synth::kRate);
    std::vector<double> want(static_cast<size_t>(n));
    for (long i = 0; i < n; ++i) {
        const double a = std::fabs(b.s[static_cast<size_t>(i)]);
        want[static_cast<size_t>(i)] = a > ceiling ? ceiling / a : 1.0;
    }
    // The lowest wanted gain within ±half (a sliding minimum)...
    std::vector<double> low(static_cast<size_t>(n));
    std::deque<long> window;
    for (long i = 0; i < n + half; ++i) {
        if (i < n) {
            while (!window.empty() && want[static_cast<size_t>(window.back())] >= want[static_cast<size_t>(i)])
                window.pop_back();
            window.push_back(i);
        }
        const long centre = i - half;
        while (!window.empty() && window.front() < centre - half) window.pop_front();
        if (centre >= 0) low[static_cast<size_t>(centre)] = want[static_cast<size_t>(window.front())];
    }
    // ...averaged over the same span: smooth, and still at most what each peak needs.
    double sum = 0;
    std::vector<double> prefix(static_cast<size_t>(n) + 1, 0.0);
    for (long i = 0; i < n; ++i) prefix[static_cast<size_t>(i) + 1] = sum += low[static_cast<size_t>(i)];
    for (long i = 0; i < n; ++i) {
        const long from = std::max(0L, i - half), to = std::min(n, i + half + 1);
        // Past either end the span is short; averaging what is there keeps the bound.
        const double g =
            (prefix[static_cast<size_t>(to)] - prefix[static_cast<size_t>(from)]) / static_cast<double>(to - from);
        b.s[static_cast<size_t>(i)] = static_cast<float>(b.s[static_cast<size_t>(i)] * g);
    }
}

void setLoudnessLimited(synth::Buffer& b, double lufs) {
    for (int round = 0; round < 6; ++round) {
        setLoudness(b, lufs);
        if (b.peak() <= std::pow(10.0, kCeiling / 20.0)) return;
        limit(b, kCeiling);
    }
    // Still short of the loudness: keep the peaks safe rather than the level.
    limit(b, kCeiling);
}

}  // namespace sounds
