#pragma once
// The game's sound effects, each a short recipe over the synthesis kit.
#include <string>
#include <vector>

#include "content/sounds/Synth.h"

namespace sounds {

struct Effect {
    std::string name;  // file name under Sounds/, without extension
    synth::Buffer (*make)();
};

// Every effect the game plays, in a fixed order.
const std::vector<Effect>& effects();

}  // namespace sounds
