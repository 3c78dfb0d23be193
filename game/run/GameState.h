#pragma once
// The states of a run, shared by both run controllers.
#include <cstdint>

enum class GameState : int32_t {
    None = 0,     // not used by the level run
    Title = 1,    // the run has started, before the cat's first hide
    Revival = 2,  // revived once; a second find fails at once
    Running = 3,
    Found = 4,
    Goal = 5,
};
