#pragma once
// Colour over a normalised time: colour keys and alpha keys, each blended
// linearly, the ends held.
//
// In data files: {"colors": [[0, "#ffffff"], [1, "#ff0000"]], "alphas": [[0, 1], [1, 0]]}
// or ["#ffffffff", "#ff000000"] (two colours at 0 and 1, alpha included).
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Math.h"

namespace eng {

struct DataErrors;

class Gradient {
public:
    struct ColorKey {
        float time;
        Color color;  // alpha ignored
    };
    struct AlphaKey {
        float time;
        float alpha;
    };

    Gradient() = default;
    // From a to b, alpha included.
    static Gradient twoColors(Color a, Color b);

    Color evaluate(float t) const;

    std::vector<ColorKey> colorKeys;  // sorted by time; none = white
    std::vector<AlphaKey> alphaKeys;  // sorted by time; none = opaque

    bool read(const nlohmann::json& v, const std::string& where, DataErrors& errors);
};

}  // namespace eng
