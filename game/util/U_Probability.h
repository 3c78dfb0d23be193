#pragma once
// Probability helpers.
#include <initializer_list>
#include <span>

#include "game/util/Random.h"

class U_Probability {
public:
    // True with probability percent/100 (Algorithm 7): percent ≥ a draw in
    // 1…100. percent ≤ 0 is never true, percent ≥ 100 always.
    static bool GetPrecentGv(int percent, Random* rand = nullptr);

    // Index chosen by integer weights (Algorithm 6, second half): a is drawn in
    // 0…sum inclusive; the result is the first index whose running sum reaches
    // at least a. An empty list gives 0. Note that a = 0 picks index 0 even when
    // its weight is 0 (probability 1/(sum+1)), by design. Weights are
    // meant to be ≥ 0; with a negative sum a is 0, and when no running sum
    // reaches a the result is 0.
    static int GetGvLevel(std::span<const int> weights, Random* rand = nullptr);
    static int GetGvLevel(std::initializer_list<int> weights, Random* rand = nullptr);
};
