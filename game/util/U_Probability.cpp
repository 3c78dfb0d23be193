/*
 * Makes percentage checks and weighted picks, each from a single draw on the generator behind the
 * optional pointer.
 */
#include "game/util/U_Probability.h"

#include <climits>
#include <cstddef>
#include <cstdint>

bool U_Probability::GetPrecentGv(int percent, Random* rand) {
    Random::OrFresh r(rand);
    return percent >= r->Next(1, 101);
}

int U_Probability::GetGvLevel(std::span<const int> weights, Random* rand) {
    if (weights.empty()) return 0;
    // Summed in 64 bits, since valid int weights can add up beyond int.
    std::int64_t sum = 0;
    for (int w : weights) sum += w;
    Random::OrFresh r(rand);
    // a = Next(0, sum + 1); the 64-bit draw only when the sum is beyond int.
    const std::int64_t a = sum < 0         ? 0
                           : sum < INT_MAX ? r->Next(0, static_cast<int>(sum) + 1)
                                           : r->NextInt64(0, sum + 1);
    std::int64_t running = 0;
    for (std::size_t i = 0; i < weights.size(); ++i) {
        running += weights[i];
        // Weights {1, 3} draw a from 0 to 4: 0 and 1 give index 0, 2 to 4 give index 1.
        if (running >= a) return static_cast<int>(i);
    }
    return 0;
}

int U_Probability::GetGvLevel(std::initializer_list<int> weights, Random* rand) {
    return GetGvLevel(std::span<const int>(weights.begin(), weights.size()), rand);
}
