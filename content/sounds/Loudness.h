#pragma once
// Loudness as ITU-R BS.1770 defines it: K-weighted mean square over 400 ms
// blocks, in LUFS. "Integrated" gates blocks at -70 LUFS and 10 LU below the
// mean; "loudest 400 ms" is the highest block, slid in 10 ms steps, which is
// what a short effect is heard at. Clips shorter than a block count as if
// padded with silence. Channels are summed with weight 1 (mono = one channel).
#include <vector>

namespace sounds {

using Channels = std::vector<std::vector<float>>;

struct Loudness {
    double integrated = -200;  // LUFS
    double loudest400 = -200;  // LUFS
};

Loudness measureLoudness(const Channels& channels, int rate);

// A small phone speaker: nothing much below 300 Hz (4th-order Butterworth high-pass).
Channels phoneSpeaker(const Channels& channels, int rate);

// A second-order section in direct form I, double precision.
struct Biquad2 {
    double b0 = 1, b1 = 0, b2 = 0, a1 = 0, a2 = 0;
    double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
    double run(double x) {
        double y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
        x2 = x1, x1 = x, y2 = y1, y1 = y;
        return y;
    }
    static Biquad2 highpass(double hz, double q, int rate);
};

}  // namespace sounds
