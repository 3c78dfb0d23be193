/*
 * Evaluates a setting held in one of four modes and reads it from JSON, where the shape of the
 * value picks the mode. Each factory fills only the fields its mode uses, and evaluate reads only
 * those. read assigns only after the whole value has parsed, so a failure keeps the old setting.
 */
#include "engine/particles/MinMaxCurve.h"

#include "engine/anim/CurveJson.h"

namespace eng {

MinMaxCurve MinMaxCurve::between(float lo, float hi) {
    MinMaxCurve c;
    c.mode = Mode::TwoConstants;
    c.constantMin = lo;
    c.constantMax = hi;
    return c;
}

MinMaxCurve MinMaxCurve::curve(AnimationCurve curve, float multiplier) {
    MinMaxCurve c;
    c.mode = Mode::Curve;
    c.curveMax = std::move(curve);
    c.multiplier = multiplier;
    return c;
}

MinMaxCurve MinMaxCurve::betweenCurves(AnimationCurve lo, AnimationCurve hi, float multiplier) {
    MinMaxCurve c;
    c.mode = Mode::TwoCurves;
    c.curveMin = std::move(lo);
    c.curveMax = std::move(hi);
    c.multiplier = multiplier;
    return c;
}

float MinMaxCurve::evaluate(float t, float lerp) const {
    switch (mode) {
        case Mode::Constant:
            return constantMax;
        case Mode::TwoConstants:
            // From 2 to 6 with lerp 0.25 gives 3. The multiplier applies to the curve modes only.
            return constantMin + (constantMax - constantMin) * lerp;
        case Mode::Curve:
            return curveMax.evaluate(t) * multiplier;
        case Mode::TwoCurves: {
            float a = curveMin.evaluate(t), b = curveMax.evaluate(t);
            // Both curves are sampled at the same t, mixed, then scaled: 1 and 3 with lerp 0.5 and
            // multiplier 2 give 4.
            return (a + (b - a) * lerp) * multiplier;
        }
    }
    return constantMax;
}

bool MinMaxCurve::read(const nlohmann::json& v, const std::string& where, DataErrors& e) {
    if (v.is_number()) {
        *this = MinMaxCurve(v.get<float>());
        return true;
    }
    if (v.is_array() && v.size() == 2 && v[0].is_number() && v[1].is_number()) {
        *this = between(v[0].get<float>(), v[1].get<float>());
        return true;
    }
    if (v.is_object()) {
        checkKeys(v, {"curve", "min", "max", "multiplier"}, where, e);
        float mult = 1;
        readNumber(v, "multiplier", mult, where, e);
        // A "curve" key wins, and any "min" and "max" beside it are then not read.
        if (v.contains("curve")) {
            AnimationCurve c;
            if (!readCurveJson(v["curve"], c, where + ".curve", e)) return false;
            *this = curve(std::move(c), mult);
            return true;
        }
        // An object with only one of the two falls through to the error at the end.
        if (v.contains("min") && v.contains("max")) {
            AnimationCurve lo, hi;
            if (!readCurveJson(v["min"], lo, where + ".min", e) || !readCurveJson(v["max"], hi, where + ".max", e))
                return false;
            *this = betweenCurves(std::move(lo), std::move(hi), mult);
            return true;
        }
    }
    e.add(where, "expected a number, [min, max], {\"curve\": ...} or {\"min\": ..., \"max\": ...}");
    return false;
}

}  // namespace eng
