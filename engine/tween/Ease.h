#pragma once
// The easing functions of the tween service: Robert Penner's set, written
// against (elapsed, duration) the way the common tween library evaluates them,
// so that overshoot and period mean the same thing as in tools our designers know.
//
// evaluateEase returns the eased fraction (0 at the start, 1 at the end; Back
// and Elastic leave [0, 1] on the way).
#include <string_view>

namespace eng {

enum class Ease {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InElastic,
    OutElastic,
    InOutElastic,
    InBack,
    OutBack,
    InOutBack,
    InBounce,
    OutBounce,
    InOutBounce,
};

// Overshoot for Back, amplitude for Elastic.
constexpr float kDefaultEaseOvershoot = 1.70158f;
// Elastic period; 0 means "0.3 of the duration" (0.45 for InOutElastic).
constexpr float kDefaultEasePeriod = 0.0f;

float evaluateEase(Ease ease, float elapsed, float duration, float overshootOrAmplitude = kDefaultEaseOvershoot,
                   float period = kDefaultEasePeriod);
// Same on a normalised time t in [0, 1] (duration 1).
inline float ease01(Ease ease, float t, float overshootOrAmplitude = kDefaultEaseOvershoot,
                    float period = kDefaultEasePeriod) {
    return evaluateEase(ease, t, 1.0f, overshootOrAmplitude, period);
}

// "OutQuad" -> Ease::OutQuad; false for an unknown name (out unchanged).
bool easeFromName(std::string_view name, Ease& out);
const char* easeName(Ease ease);

}  // namespace eng
