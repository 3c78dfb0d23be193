#pragma once
// Shared easing curves and curve extrema.
#include "engine/anim/AnimationCurve.h"

class AnimationCurveExtensions {
public:
    // Ease-in-out from (0, 0) to (1, 1), and its mirror from (0, 1) to (1, 0).
    // Shared by everyone, hence read-only.
    static const eng::AnimationCurve& Smooth01();
    static const eng::AnimationCurve& Smooth10();

    // The largest key value, never below 0 (no keys, or all negative: 0).
    static float GetMax(const eng::AnimationCurve& curve);
    // The smallest key value; with no keys the largest float.
    static float GetMin(const eng::AnimationCurve& curve);
};
