/*
 * Measures how much a piece repeats its rhythm from bar to bar. The samples become log energies
 * per frame, these become rises, and the rises are cut into bars and correlated in pairs. Input
 * too short for two bars gives zero correlations.
 */
#include "content/sounds/BarVariety.h"

#include <algorithm>
#include <cmath>

namespace sounds {
namespace {

double correlation(const std::vector<double>& a, const std::vector<double>& b) {
    const size_t n = std::min(a.size(), b.size());
    double ma = 0, mb = 0;
    for (size_t i = 0; i < n; ++i) ma += a[i], mb += b[i];
    ma /= static_cast<double>(n), mb /= static_cast<double>(n);
    double sab = 0, saa = 0, sbb = 0;
    for (size_t i = 0; i < n; ++i) {
        sab += (a[i] - ma) * (b[i] - mb), saa += (a[i] - ma) * (a[i] - ma), sbb += (b[i] - mb) * (b[i] - mb);
    }
    // A flat curve has no variance to divide by and counts as fully alike.
    return saa > 0 && sbb > 0 ? sab / std::sqrt(saa * sbb) : 1.0;
}

}  // namespace

BarVariety measureBarVariety(const std::vector<float>& mono, int rate, double barSeconds) {
    BarVariety out;
    // At 48000 Hz this is 480 samples; a rate under 100 gives 0 and ends the measurement.
    const size_t frame = static_cast<size_t>(0.01 * rate);
    if (frame == 0 || barSeconds <= 0) return out;
    std::vector<double> energy;
    for (size_t at = 0; at + frame <= mono.size(); at += frame) {
        double e = 0;
        for (size_t i = std::max<size_t>(at, 1); i < at + frame; ++i)
            e += (mono[i] - mono[i - 1]) * (mono[i] - mono[i - 1]);
        // The small constant keeps the logarithm finite in silence.
        energy.push_back(std::log(e + 1e-9));
    }
    const size_t perBar = static_cast<size_t>(std::lround(barSeconds / 0.01));
    // Frames after the last whole bar are left out.
    out.bars = static_cast<int>(energy.size() / perBar);
    if (out.bars < 2) return out;
    std::vector<std::vector<double>> bars(static_cast<size_t>(out.bars), std::vector<double>(perBar));
    for (size_t b = 0; b < bars.size(); ++b) {
        for (size_t k = 0; k < perBar; ++k) {
            const size_t i = b * perBar + k;
            bars[b][k] = i > 0 ? std::max(0.0, energy[i] - energy[i - 1]) : 0.0;
        }
    }
    double sum = 0;
    for (size_t b = 0; b < bars.size(); ++b) {
        // The modulo pairs the last bar with the first; with just two bars the same pair is
        // compared twice.
        const double c = correlation(bars[b], bars[(b + 1) % bars.size()]);
        sum += c;
        // The maximum starts at 0, so it stays 0 when all pairs correlate negatively.
        out.maxCorrelation = std::max(out.maxCorrelation, c);
    }
    out.meanCorrelation = sum / static_cast<double>(bars.size());
    return out;
}

}  // namespace sounds
