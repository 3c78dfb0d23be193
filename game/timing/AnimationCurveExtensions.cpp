/*
 * Provides two shared easing curves, built on first use, and finds the extremes of a curve by
 * scanning its key values, not the shape between keys.
 */
#include "game/timing/AnimationCurveExtensions.h"

#include <limits>

const eng::AnimationCurve& AnimationCurveExtensions::Smooth01() {
    static const eng::AnimationCurve curve = eng::AnimationCurve::easeInOut(0, 0, 1, 1);
    return curve;
}

const eng::AnimationCurve& AnimationCurveExtensions::Smooth10() {
    static const eng::AnimationCurve curve = eng::AnimationCurve::easeInOut(0, 1, 1, 0);
    return curve;
}

float AnimationCurveExtensions::GetMax(const eng::AnimationCurve& curve) {
    // Starting from 0 is what particle lifetimes want: a curve never yields a negative time.
    float best = 0;
    for (const auto& k : curve.keys()) {
        if (k.value > best) best = k.value;
    }
    return best;
}

// Starting from the largest float lets the first smaller key win: keys 2, -1 and 5 give -1.
float AnimationCurveExtensions::GetMin(const eng::AnimationCurve& curve) {
    float best = std::numeric_limits<float>::max();
    for (const auto& k : curve.keys()) {
        if (k.value < best) best = k.value;
    }
    return best;
}
