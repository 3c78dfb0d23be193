#pragma once
// A particle setting that is a constant, a curve, a random value between two
// constants, or a random value between two curves. Curves run over a
// normalised time (the system's duration, or a particle's life) and are
// scaled by `multiplier`.
//
// In data files: 3 (constant) | [1, 2] (two constants) |
//   {"curve": <curve>, "multiplier": 2} | {"min": <curve>, "max": <curve>, "multiplier": 1}
// with curves as in CurveJson.h.
#include <string>

#include <nlohmann/json.hpp>

#include "engine/anim/AnimationCurve.h"

namespace eng {

struct DataErrors;

class MinMaxCurve {
public:
    enum class Mode { Constant, Curve, TwoCurves, TwoConstants };

    MinMaxCurve() = default;
    MinMaxCurve(float constant) : constantMin(constant), constantMax(constant) {}
    static MinMaxCurve constant(float v) { return MinMaxCurve(v); }
    static MinMaxCurve between(float lo, float hi);
    static MinMaxCurve curve(AnimationCurve c, float multiplier = 1);
    static MinMaxCurve betweenCurves(AnimationCurve lo, AnimationCurve hi, float multiplier = 1);

    // t: normalised time; lerp: where between min and max (a per-particle random in [0, 1]).
    float evaluate(float t, float lerp = 1.0f) const;

    Mode mode = Mode::Constant;
    float constantMin = 0;
    float constantMax = 0;  // the constant of Constant mode
    AnimationCurve curveMin;
    AnimationCurve curveMax;  // the curve of Curve mode
    float multiplier = 1;

    bool read(const nlohmann::json& v, const std::string& where, DataErrors& errors);
};

}  // namespace eng
