#pragma once
// Finds clicks: samples where the wave's slope jumps far more than the sound
// around them would explain, as when a note stops dead or a loop's ends do
// not meet. The jump is the second difference x[n] - 2x[n-1] + x[n-2]; the
// sound around it is the larger of its RMS over 2 ms before and 2 ms after,
// so noise and a fast attack (busy on at least one side) are not clicks, a
// cut (quiet on one side, the jump huge against the other) is.
#include <cstddef>
#include <vector>

namespace sounds {

struct Clicks {
    int count = 0;        // separate clicks (jumps closer than 5 ms count once)
    double worst = 0;     // the largest jump, in 16-bit steps (1/32768)
    double worstAt = -1;  // seconds
};

struct ClickRules {
    double ratio = 8.0;   // a jump this many times the sound around it...
    double floor = 40.0;  // ...and at least this many 16-bit steps
};

// `loop`: the clip repeats, so its end runs into its start and the seam is checked too.
Clicks detectClicks(const std::vector<float>& x, int rate, bool loop, ClickRules rules = {});

}  // namespace sounds
