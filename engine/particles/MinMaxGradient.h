#pragma once
// A particle's start colour: one colour, a random blend of two, a gradient
// over the system's duration, or a random point of a gradient.
//
// In data files: "#rrggbbaa" | ["#a", "#b"] (two colours) |
//   {"gradient": <gradient>} | {"random": <gradient>}
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/Math.h"
#include "engine/particles/Gradient.h"

namespace eng {

struct DataErrors;

class MinMaxGradient {
public:
    enum class Mode { Color, TwoColors, Gradient, RandomColor };

    MinMaxGradient() = default;
    MinMaxGradient(Color c) : colorMax(c) {}

    // t: the system's normalised time; random: a per-particle random in [0, 1].
    Color evaluate(float t, float random) const;

    Mode mode = Mode::Color;
    Color colorMin = Color::white();
    Color colorMax = Color::white();  // the colour of Color mode
    eng::Gradient gradient;

    bool read(const nlohmann::json& v, const std::string& where, DataErrors& errors);
};

}  // namespace eng
