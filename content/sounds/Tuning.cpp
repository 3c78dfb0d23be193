/*
 * Estimates how far a recording's strong frequencies lie from equal-tempered notes.
 * measureTuning() sums the power spectra of overlapping frames through fft(), picks local maxima,
 * scales their frequencies by the playback pitch and weighs each one's distance in cents by its
 * power. A result with peaks at 0 means that nothing was measured, not that the piece is in tune.
 */
#include "content/sounds/Tuning.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <utility>

namespace sounds {
namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr size_t kFrame = 1 << 15;
constexpr int kStrongest = 12;

double centsFromNote(double hz) {
    double c = 1200.0 * std::log2(hz / 440.0);
    // Taking off the nearest multiple of 100 leaves -50..50: 445 Hz gives about 19.6.
    return c - 100.0 * std::round(c / 100.0);
}

}  // namespace

void fft(std::vector<double>& v) {
    const size_t n = v.size() / 2;
    // Puts the values in bit-reversed order, with j counting in reversed binary; for n = 8, index
    // 1 trades with 4. The i < j test keeps a pair from being swapped back again.
    for (size_t i = 1, j = 0; i < n; ++i) {
        size_t bit = n >> 1;
        for (; j & bit; bit >>= 1) j ^= bit;
        j ^= bit;
        if (i < j) std::swap(v[2 * i], v[2 * j]), std::swap(v[2 * i + 1], v[2 * j + 1]);
    }
    for (size_t len = 2; len <= n; len <<= 1) {
        const double a = -2 * kPi / static_cast<double>(len);
        const std::complex<double> w(std::cos(a), std::sin(a));
        for (size_t s = 0; s < n; s += len) {
            std::complex<double> t(1, 0);
            for (size_t k = 0; k < len / 2; ++k) {
                const size_t p = s + k, q = s + k + len / 2;
                std::complex<double> u(v[2 * p], v[2 * p + 1]), x(v[2 * q], v[2 * q + 1]);
                x *= t;
                v[2 * p] = (u + x).real(), v[2 * p + 1] = (u + x).imag();
                v[2 * q] = (u - x).real(), v[2 * q + 1] = (u - x).imag();
                t *= w;
            }
        }
    }
}

Tuning measureTuning(const std::vector<float>& mono, int rate, double pitch) {
    Tuning out;
    if (mono.size() < kFrame || rate <= 0 || pitch <= 0) return out;
    // Welch: Hann-windowed frames, half overlapping, powers averaged.
    std::vector<double> power(kFrame / 2, 0.0), buf(2 * kFrame);
    // Samples after the last full frame are not read. The sums are not divided by the frame count,
    // since the peaks are compared by ratio.
    for (size_t start = 0; start + kFrame <= mono.size(); start += kFrame / 2) {
        for (size_t i = 0; i < kFrame; ++i) {
            const double w = 0.5 - 0.5 * std::cos(2 * kPi * static_cast<double>(i) / kFrame);
            buf[2 * i] = mono[start + i] * w, buf[2 * i + 1] = 0;
        }
        fft(buf);
        for (size_t k = 0; k < kFrame / 2; ++k) power[k] += buf[2 * k] * buf[2 * k] + buf[2 * k + 1] * buf[2 * k + 1];
    }
    const double binHz = static_cast<double>(rate) / kFrame;
    // The limits are for heard frequencies, so they are divided by pitch to find bins in the file:
    // at 44100 Hz and pitch 1.3, bins 45 to 2286.
    const size_t lo = static_cast<size_t>(80.0 / pitch / binHz), hi = static_cast<size_t>(4000.0 / pitch / binHz);
    // Local maxima over ±3 bins, refined by a parabola through the log powers.
    std::vector<std::pair<double, double>> peaks;  // (power, heard Hz)
    for (size_t k = std::max<size_t>(lo, 3); k <= hi && k + 3 < power.size(); ++k) {
        bool top = true;
        // Strict on the low side, so two equal neighbours yield one peak, not two.
        for (size_t d = 1; d <= 3 && top; ++d) top = power[k] > power[k - d] && power[k] >= power[k + d];
        if (!top) continue;
        const double a = std::log(power[k - 1] + 1e-30), b = std::log(power[k] + 1e-30),
                     c = std::log(power[k + 1] + 1e-30);
        // Logs of 1, 3 and 2 give 0.5 × -1 / -3, about 0.17 bin towards the stronger neighbour.
        const double shift = 0.5 * (a - c) / (a - 2 * b + c);
        peaks.push_back({power[k], (static_cast<double>(k) + shift) * binHz * pitch});
    }
    if (peaks.empty()) return out;
    std::sort(peaks.begin(), peaks.end(), [](auto& x, auto& y) { return x.first > y.first; });
    const double strongest = peaks.front().first;
    double sumW = 0, sumC = 0;
    for (size_t i = 0; i < peaks.size() && peaks[i].first >= strongest * 1e-3; ++i) {
        const double c = centsFromNote(peaks[i].second);
        sumW += peaks[i].first, sumC += peaks[i].first * c;
        ++out.peaks;
        // Descending order makes the first 12 the strongest; the worst offset keeps its sign.
        if (i < static_cast<size_t>(kStrongest) && std::fabs(c) > std::fabs(out.worstCents)) out.worstCents = c;
    }
    out.offsetCents = sumC / sumW;
    return out;
}

}  // namespace sounds
