#pragma once
// The first stage's tutorial.
#include <cstdint>

enum class TutorialState : int32_t {
    None = 0,      // no tutorial
    WaitHide = 1,  // waiting for the tutorial hide point
    Hide = 2,      // frozen while the girl runs, until she sits
};
