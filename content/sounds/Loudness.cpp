/*
 * Measures how loud a clip is heard, and imitates a phone speaker so that the same measurement can
 * be repeated through it. Each channel runs through the weighting filters, and the squares of the
 * output are summed across channels into a running total, from which a window's mean is just the
 * difference of two entries. Both the loudest window and the gated mean are read from that one
 * total. The phone path returns a filtered copy and leaves its input alone.
 */
#include "content/sounds/Loudness.h"

#include <algorithm>
#include <cmath>

namespace sounds {
namespace {

constexpr double kPi = 3.14159265358979323846;

// The K-weighting pair (a high shelf for the head, then a high-pass), derived
// from its analog prototype so it holds at any sample rate.
std::vector<Biquad2> kWeighting(int rate) {
    Biquad2 shelf;
    {
        const double f0 = 1681.974450955533, gain = 3.999843853973347, q = 0.7071752369554196;
        const double k = std::tan(kPi * f0 / rate);
        const double vh = std::pow(10.0, gain / 20.0), vb = std::pow(vh, 0.4996667741545416);
        const double a0 = 1.0 + k / q + k * k;
        shelf.b0 = (vh + vb * k / q + k * k) / a0;
        shelf.b1 = 2.0 * (k * k - vh) / a0;
        shelf.b2 = (vh - vb * k / q + k * k) / a0;
        shelf.a1 = 2.0 * (k * k - 1.0) / a0;
        shelf.a2 = (1.0 - k / q + k * k) / a0;
    }
    Biquad2 rlb;
    {
        const double f0 = 38.13547087602444, q = 0.5003270373238773;
        const double k = std::tan(kPi * f0 / rate);
        const double a0 = 1.0 + k / q + k * k;
        // The taps sum to 1 - 2 + 1 = 0, so a constant offset in the clip adds no loudness once
        // the filter has settled.
        rlb.b0 = 1.0, rlb.b1 = -2.0, rlb.b2 = 1.0;
        rlb.a1 = 2.0 * (k * k - 1.0) / a0;
        rlb.a2 = (1.0 - k / q + k * k) / a0;
    }
    return {shelf, rlb};
}

// -200 stands for silence, where the logarithm has no finite value; setLoudness relies on it to
// leave silent sounds alone. A mean square of 0.01 gives -0.691 - 20 = -20.691.
double toLufs(double meanSquare) { return meanSquare > 0 ? -0.691 + 10.0 * std::log10(meanSquare) : -200.0; }

}  // namespace

Biquad2 Biquad2::highpass(double hz, double q, int rate) {
    const double w = 2 * kPi * hz / rate, cw = std::cos(w), alpha = std::sin(w) / (2 * q);
    const double a0 = 1 + alpha;
    Biquad2 f;
    f.b0 = (1 + cw) / 2 / a0;
    f.b1 = -(1 + cw) / a0;
    f.b2 = (1 + cw) / 2 / a0;
    f.a1 = -2 * cw / a0;
    f.a2 = (1 - alpha) / a0;
    return f;
}

Loudness measureLoudness(const Channels& channels, int rate) {
    Loudness out;
    if (channels.empty() || rate <= 0) return out;
    const size_t block = static_cast<size_t>(0.4 * rate);
    const size_t hop = static_cast<size_t>(0.01 * rate);
    // Pad so that a short clip fits one whole block, and its tail can leave it.
    const size_t frames = channels.front().size();
    const size_t padded = std::max(frames, block) + block;
    // Running sum of the K-weighted power summed over channels.
    std::vector<double> cumulative(padded + 1, 0.0);
    std::vector<double> power(padded, 0.0);
    for (const auto& ch : channels) {
        // Biquad2 carries its past samples, so each channel needs fresh filters; shared ones would
        // leak one channel's tail into the next.
        auto k = kWeighting(rate);
        for (size_t i = 0; i < padded; ++i) {
            double x = i < ch.size() ? ch[i] : 0.0;
            for (Biquad2& f : k) x = f.run(x);
            power[i] += x * x;
        }
    }
    for (size_t i = 0; i < padded; ++i) cumulative[i + 1] = cumulative[i] + power[i];
    auto blockMs = [&](size_t start) {
        return (cumulative[start + block] - cumulative[start]) / static_cast<double>(block);
    };

    double loudest = 0;
    for (size_t s = 0; s + block <= padded; s += hop) loudest = std::max(loudest, blockMs(s));
    out.loudest400 = toLufs(loudest);

    // Gating blocks overlap by 75 %; only those inside the clip (or one, for a short clip).
    std::vector<double> blocks;
    const size_t gateHop = block / 4;
    for (size_t s = 0; s + block <= std::max(frames, block); s += gateHop) blocks.push_back(blockMs(s));
    // Averages power, not LUFS. If no block passes, the result is 0, which toLufs turns into -200.
    auto gatedMean = [&](double thresholdLufs) {
        double sum = 0;
        size_t n = 0;
        for (double b : blocks) {
            if (toLufs(b) > thresholdLufs) sum += b, ++n;
        }
        return n ? sum / static_cast<double>(n) : 0.0;
    };
    double absolute = gatedMean(-70.0);
    // The second gate hangs on the first mean. Blocks at -20 and -50 LUFS both pass -70 and
    // average about -23, so the gate becomes -33, the quiet block drops out and the result is -20.
    if (absolute > 0) out.integrated = toLufs(gatedMean(toLufs(absolute) - 10.0));
    return out;
}

Channels phoneSpeaker(const Channels& channels, int rate) {
    Channels out = channels;
    for (auto& ch : out) {
        // Two second-order sections in series with these two Q values make the fourth-order
        // Butterworth slope. They are built inside the loop because they hold state.
        Biquad2 a = Biquad2::highpass(300, 0.5411961, rate), b = Biquad2::highpass(300, 1.3065630, rate);
        for (float& v : ch) v = static_cast<float>(b.run(a.run(v)));
    }
    return out;
}

}  // namespace sounds
