#pragma once
// The music loop: eight bars of a bouncy major-key tune, stereo, written so
// that its end runs straight into its start. The game plays it faster
// (pitch 1.3), so it is composed a little slow and low.
#include "content/sounds/Synth.h"

namespace sounds {

struct StereoLoop {
    synth::Buffer left;
    synth::Buffer right;
};

StereoLoop music();

} // namespace sounds
