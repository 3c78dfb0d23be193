#pragma once
// Random helper.
#include "game/util/Random.h"

class RandomExtensions {
public:
    // A float in [0, 1) from the given generator (one draw; see Random::NextSingle).
    static float NextFloat(Random& rand);
};
