#pragma once
// How alike the bars of a piece are in rhythm: an onset curve (rises of
// energy in 10 ms frames, highs emphasised), cut into bars and compared bar
// with next bar by correlation. 1 = every bar hits in the same places.
#include <vector>

namespace sounds {

struct BarVariety {
    double meanCorrelation = 0;  // over all neighbouring bars, the last with the first (it loops)
    double maxCorrelation = 0;
    int bars = 0;
};

BarVariety measureBarVariety(const std::vector<float>& mono, int rate, double barSeconds);

}  // namespace sounds
