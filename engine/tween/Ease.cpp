/*
 * Turns elapsed time into an eased fraction through one switch, and maps curves to names and back
 * through a table. Many cases reuse the time parameter as scratch, so after a case's first line it
 * often holds a normalised value instead of seconds. The InOut power, Expo, Circ, Elastic and Back
 * cases divide by half the duration, so time runs from 0 to 2 and the halves meet at 1. Time is
 * not clamped; it is expected within 0 to duration, since the Circ roots have no real value beyond
 * that.
 */
#include "engine/tween/Ease.h"

#include <cmath>

namespace eng {
namespace {

constexpr float kPiF = 3.14159265358979f;
constexpr float kHalfPi = kPiF * 0.5f;
constexpr float kTwoPi = kPiF * 2.0f;

// Four parabolas of equal steepness; 7.5625 is 2.75 squared, so the first reaches 1 at 1/2.75.
// Each later arc is centred on its own span and raised so that it touches 1 at both edges. At half
// time the second arc applies: 0.5 - 0.54545 is -0.04545, its square times 7.5625 is 0.015625, and
// adding 0.75 gives 0.765625.
float bounceOut(float time, float duration) {
    if ((time /= duration) < (1 / 2.75f)) return 7.5625f * time * time;
    if (time < (2 / 2.75f)) {
        time -= 1.5f / 2.75f;
        return 7.5625f * time * time + 0.75f;
    }
    if (time < (2.5f / 2.75f)) {
        time -= 2.25f / 2.75f;
        return 7.5625f * time * time + 0.9375f;
    }
    time -= 2.625f / 2.75f;
    return 7.5625f * time * time + 0.984375f;
}
// The out curve mirrored in both time and value.
float bounceIn(float time, float duration) { return 1 - bounceOut(duration - time, duration); }
float bounceInOut(float time, float duration) {
    // Each half plays a whole bounce at double speed and half height. At a quarter of the time
    // this is (1 - 0.765625) * 0.5, about 0.117.
    if (time < duration * 0.5f) return bounceIn(time * 2, duration) * 0.5f;
    return bounceOut(time * 2 - duration, duration) * 0.5f + 0.5f;
}

// Phase shift of the elastic sine; amplitudes below 1 are raised to 1.
float elasticShift(float& amplitude, float period) {
    // The amplitude is a reference, so the raise also reaches the caller's s. It keeps 1 /
    // amplitude within the domain of asin; at exactly 1 the general formula would give the same
    // quarter period.
    if (amplitude < 1) {
        amplitude = 1;
        return period / 4;
    }
    // Chosen so that the sine at this shift equals 1 / amplitude. Multiplied by the amplitude it
    // gives exactly 1, which makes the elastic curves meet 0 or 1 where their exponential factor
    // is 1.
    return period / kTwoPi * std::asin(1 / amplitude);
}

struct EaseNameEntry {
    Ease ease;
    const char* name;
};
// A value added to Ease needs a row here; without one easeName() reports "Linear" and
// easeFromName() does not find it.
constexpr EaseNameEntry kNames[] = {
    {Ease::Linear, "Linear"},
    {Ease::InSine, "InSine"},
    {Ease::OutSine, "OutSine"},
    {Ease::InOutSine, "InOutSine"},
    {Ease::InQuad, "InQuad"},
    {Ease::OutQuad, "OutQuad"},
    {Ease::InOutQuad, "InOutQuad"},
    {Ease::InCubic, "InCubic"},
    {Ease::OutCubic, "OutCubic"},
    {Ease::InOutCubic, "InOutCubic"},
    {Ease::InQuart, "InQuart"},
    {Ease::OutQuart, "OutQuart"},
    {Ease::InOutQuart, "InOutQuart"},
    {Ease::InQuint, "InQuint"},
    {Ease::OutQuint, "OutQuint"},
    {Ease::InOutQuint, "InOutQuint"},
    {Ease::InExpo, "InExpo"},
    {Ease::OutExpo, "OutExpo"},
    {Ease::InOutExpo, "InOutExpo"},
    {Ease::InCirc, "InCirc"},
    {Ease::OutCirc, "OutCirc"},
    {Ease::InOutCirc, "InOutCirc"},
    {Ease::InElastic, "InElastic"},
    {Ease::OutElastic, "OutElastic"},
    {Ease::InOutElastic, "InOutElastic"},
    {Ease::InBack, "InBack"},
    {Ease::OutBack, "OutBack"},
    {Ease::InOutBack, "InOutBack"},
    {Ease::InBounce, "InBounce"},
    {Ease::OutBounce, "OutBounce"},
    {Ease::InOutBounce, "InOutBounce"},
};

}  // namespace

float evaluateEase(Ease ease, float time, float duration, float s, float period) {
    // An ease without length counts as finished, which also keeps zero out of the divisions below.
    if (duration <= 0) return 1.0f;
    switch (ease) {
        case Ease::Linear:
            return time / duration;
        case Ease::InSine:
            return -std::cos(time / duration * kHalfPi) + 1;
        case Ease::OutSine:
            return std::sin(time / duration * kHalfPi);
        case Ease::InOutSine:
            return -0.5f * (std::cos(kPiF * time / duration) - 1);
        case Ease::InQuad:
            time /= duration;
            return time * time;
        case Ease::OutQuad:
            time /= duration;
            // Equals 1 - (1 - t)^2: a quarter of the time gives 0.4375.
            return -time * (time - 2);
        case Ease::InOutQuad:
            time /= duration * 0.5f;
            if (time < 1) return 0.5f * time * time;
            // The second half restarts from 0. At 0.75 of the duration time is 1.5, then 0.5, and
            // the result is 0.875.
            time -= 1;
            return -0.5f * (time * (time - 2) - 1);
        case Ease::InCubic:
            time /= duration;
            return time * time * time;
        case Ease::OutCubic:
            // Shifted to run from -1 to 0, so the cube climbs from -1 to 0 and adding 1 gives 0 to
            // 1.
            time = time / duration - 1;
            return time * time * time + 1;
        case Ease::InOutCubic:
            time /= duration * 0.5f;
            if (time < 1) return 0.5f * time * time * time;
            time -= 2;
            return 0.5f * (time * time * time + 2);
        case Ease::InQuart:
            time /= duration;
            return time * time * time * time;
        case Ease::OutQuart:
            time = time / duration - 1;
            // An even power loses the sign of the shifted time, hence the negation that the cubic
            // and quintic cases do not need. Half time gives -(0.0625 - 1) = 0.9375.
            return -(time * time * time * time - 1);
        case Ease::InOutQuart:
            time /= duration * 0.5f;
            if (time < 1) return 0.5f * time * time * time * time;
            time -= 2;
            return -0.5f * (time * time * time * time - 2);
        case Ease::InQuint:
            time /= duration;
            return time * time * time * time * time;
        case Ease::OutQuint:
            time = time / duration - 1;
            return time * time * time * time * time + 1;
        case Ease::InOutQuint:
            time /= duration * 0.5f;
            if (time < 1) return 0.5f * time * time * time * time * time;
            time -= 2;
            return 0.5f * (time * time * time * time * time + 2);
        case Ease::InExpo:
            // The power is still 2^-10, about 0.001, at time 0, so the exact start is returned
            // separately. OutExpo does the same for its end.
            return time == 0 ? 0.0f : std::pow(2.0f, 10 * (time / duration - 1));
        case Ease::OutExpo:
            return time == duration ? 1.0f : -std::pow(2.0f, -10 * time / duration) + 1;
        case Ease::InOutExpo:
            if (time == 0) return 0;
            if (time == duration) return 1;
            time /= duration * 0.5f;
            if (time < 1) return 0.5f * std::pow(2.0f, 10 * (time - 1));
            time -= 1;
            return 0.5f * (-std::pow(2.0f, -10 * time) + 2);
        case Ease::InCirc:
            time /= duration;
            return -(std::sqrt(1 - time * time) - 1);
        case Ease::OutCirc:
            time = time / duration - 1;
            return std::sqrt(1 - time * time);
        case Ease::InOutCirc:
            time /= duration * 0.5f;
            if (time < 1) return -0.5f * (std::sqrt(1 - time * time) - 1);
            time -= 2;
            return 0.5f * (std::sqrt(1 - time * time) + 1);
        case Ease::InElastic: {
            if (time == 0) return 0;
            time /= duration;
            if (time == 1) return 1;
            // The period is in the same unit as duration: a duration of 2 gives 0.6.
            if (period == 0) period = duration * 0.3f;
            float shift = elasticShift(s, period);
            time -= 1;
            // time is a fraction here, so it is multiplied by duration again to match the unit of
            // shift and period.
            return -(s * std::pow(2.0f, 10 * time) * std::sin((time * duration - shift) * kTwoPi / period));
        }
        case Ease::OutElastic: {
            if (time == 0) return 0;
            time /= duration;
            if (time == 1) return 1;
            if (period == 0) period = duration * 0.3f;
            float shift = elasticShift(s, period);
            return s * std::pow(2.0f, -10 * time) * std::sin((time * duration - shift) * kTwoPi / period) + 1;
        }
        case Ease::InOutElastic: {
            if (time == 0) return 0;
            time /= duration * 0.5f;
            // time was divided by half the duration, so the end is 2, not 1.
            if (time == 2) return 1;
            if (period == 0) period = duration * (0.3f * 1.5f);
            float shift = elasticShift(s, period);
            time -= 1;
            // The wave grows up to the midpoint and decays after it; both formulas give 0.5 where
            // they meet.
            if (time < 0)
                return -0.5f * (s * std::pow(2.0f, 10 * time) * std::sin((time * duration - shift) * kTwoPi / period));
            return s * std::pow(2.0f, -10 * time) * std::sin((time * duration - shift) * kTwoPi / period) * 0.5f + 1;
        }
        case Ease::InBack:
            time /= duration;
            // Negative while time is below s / (s + 1), about 0.63 for the default overshoot; this
            // is the pull back before the move.
            return time * time * ((s + 1) * time - s);
        case Ease::OutBack:
            time = time / duration - 1;
            return time * time * ((s + 1) * time + s) + 1;
        case Ease::InOutBack:
            time /= duration * 0.5f;
            // Each half is drawn at half height, so the overshoot is enlarged to keep the default
            // dip near 10 percent.
            s *= 1.525f;
            if (time < 1) return 0.5f * (time * time * ((s + 1) * time - s));
            time -= 2;
            return 0.5f * (time * time * ((s + 1) * time + s) + 2);
        case Ease::InBounce:
            return bounceIn(time, duration);
        case Ease::OutBounce:
            return bounceOut(time, duration);
        case Ease::InOutBounce:
            return bounceInOut(time, duration);
    }
    // Reached only by a value that matches no case, which then eases linearly.
    return time / duration;
}

// The match is exact and case-sensitive.
bool easeFromName(std::string_view name, Ease& out) {
    for (auto& e : kNames) {
        if (name == e.name) {
            out = e.ease;
            return true;
        }
    }
    return false;
}

const char* easeName(Ease ease) {
    for (auto& e : kNames) {
        if (e.ease == ease) return e.name;
    }
    return "Linear";
}

}  // namespace eng
