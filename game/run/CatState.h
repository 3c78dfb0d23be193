#pragma once
// The cat's state during a run.
#include <cstdint>

enum class CatState : int32_t {
    Hide = 0,      // hidden and idle; initial, and after every completed action
    Appear = 1,    // rising and warming its light, or a feint under way
    Search = 2,    // the light is on and detecting
    NotFound = 3,  // the search ended without a find; question mark for 1 s
    Hiding = 4,    // sinking back
    Found = 5,     // the girl was found
};
