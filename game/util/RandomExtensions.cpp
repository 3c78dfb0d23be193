/*
 * Passes the draw straight to the caller's generator, keeping no state.
 */
#include "game/util/RandomExtensions.h"

float RandomExtensions::NextFloat(Random& rand) { return rand.NextSingle(); }
