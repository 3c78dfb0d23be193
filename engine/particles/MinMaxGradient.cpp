/*
 * Picks a particle's start colour and reads that setting from JSON. The shape of the JSON value
 * decides the mode, and the mode decides which stored colours or gradient evaluate uses. A failed
 * read leaves the object as it was, because the new value is built aside and assigned last.
 */
#include "engine/particles/MinMaxGradient.h"

#include "engine/anim/CurveJson.h"

namespace eng {

Color MinMaxGradient::evaluate(float t, float random) const {
    switch (mode) {
        case Mode::Color:
            return colorMax;
        case Mode::TwoColors:
            return Color::lerp(colorMin, colorMax, random);
        case Mode::Gradient:
            return gradient.evaluate(t);
        case Mode::RandomColor:
            return gradient.evaluate(random);
    }
    return colorMax;
}

bool MinMaxGradient::read(const nlohmann::json& v, const std::string& where, DataErrors& e) {
    // A colour written as numbers is also an array, so it must be recognised before the two-colour
    // form; ["#a", "#b"] starts with a string and passes on.
    if (v.is_string() || (v.is_array() && !v.empty() && v[0].is_number())) {
        Color c;
        if (!readColorJson(v, c, where, e)) return false;
        *this = MinMaxGradient(c);
        return true;
    }
    if (v.is_array() && v.size() == 2) {
        MinMaxGradient g;
        g.mode = Mode::TwoColors;
        if (!readColorJson(v[0], g.colorMin, where + "[0]", e) || !readColorJson(v[1], g.colorMax, where + "[1]", e))
            return false;
        *this = g;
        return true;
    }
    if (v.is_object() && (v.contains("gradient") || v.contains("random"))) {
        checkKeys(v, {"gradient", "random"}, where, e);
        MinMaxGradient g;
        bool random = v.contains("random");
        // When both keys are present, "random" wins.
        g.mode = random ? Mode::RandomColor : Mode::Gradient;
        if (!g.gradient.read(random ? v["random"] : v["gradient"], where, e)) return false;
        *this = std::move(g);
        return true;
    }
    e.add(where, "expected a colour, two colours, {\"gradient\": ...} or {\"random\": ...}");
    return false;
}

}  // namespace eng
