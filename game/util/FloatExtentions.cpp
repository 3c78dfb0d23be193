#include "game/util/FloatExtentions.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <numbers>

#include "game/util/TextFormat.h"

// ---- easing ------------------------------------------------------------------

namespace {
constexpr float kPi = std::numbers::pi_v<float>;
}

float FloatExtentions::EaseInQuadratic(float t) { return t * t; }
float FloatExtentions::EaseOutQuadratic(float t) { return -t * (t - 2.0f); }
float FloatExtentions::EaseInOutQuadratic(float t) {
    t *= 2.0f;
    if (t < 1.0f) return 0.5f * t * t;
    return -0.5f * ((t - 1.0f) * (t - 3.0f) - 1.0f);
}

float FloatExtentions::EaseInCubic(float t) { return t * t * t; }
float FloatExtentions::EaseOutCubic(float t) {
    t -= 1.0f;
    return t * t * t + 1.0f;
}
float FloatExtentions::EaseInOutCubic(float t) {
    t *= 2.0f;
    if (t < 1.0f) return 0.5f * t * t * t;
    t -= 2.0f;
    return 0.5f * (t * t * t + 2.0f);
}

float FloatExtentions::EaseInQuartic(float t) { return t * t * t * t; }
float FloatExtentions::EaseOutQuartic(float t) {
    t -= 1.0f;
    return -(t * t * t * t - 1.0f);
}
float FloatExtentions::EaseInOutQuartic(float t) {
    t *= 2.0f;
    if (t < 1.0f) return 0.5f * t * t * t * t;
    t -= 2.0f;
    return -0.5f * (t * t * t * t - 2.0f);
}

float FloatExtentions::EaseInQuintic(float t) { return t * t * t * t * t; }
float FloatExtentions::EaseOutQuintic(float t) {
    t -= 1.0f;
    return t * t * t * t * t + 1.0f;
}
float FloatExtentions::EaseInOutQuintic(float t) {
    t *= 2.0f;
    if (t < 1.0f) return 0.5f * t * t * t * t * t;
    t -= 2.0f;
    return 0.5f * (t * t * t * t * t + 2.0f);
}

float FloatExtentions::EaseInSinusoidal(float t) { return 1.0f - std::cos(t * kPi / 2.0f); }
float FloatExtentions::EaseOutSinusoidal(float t) { return std::sin(t * kPi / 2.0f); }
float FloatExtentions::EaseInOutSinusoidal(float t) { return -0.5f * (std::cos(kPi * t) - 1.0f); }

float FloatExtentions::EaseInCircular(float t) { return -(std::sqrt(1.0f - t * t) - 1.0f); }
float FloatExtentions::EaseOutCircular(float t) {
    t -= 1.0f;
    return std::sqrt(1.0f - t * t);
}
float FloatExtentions::EaseInOutCircular(float t) {
    t *= 2.0f;
    if (t < 1.0f) return -0.5f * (std::sqrt(1.0f - t * t) - 1.0f);
    t -= 2.0f;
    return 0.5f * (std::sqrt(1.0f - t * t) + 1.0f);
}

// ---- floor -------------------------------------------------------------------

namespace {

double pow10(int n) {
    double p = 1.0;
    for (int i = 0; i < n; ++i) p *= 10.0;
    return p;
}

std::int64_t floorDiv(std::int64_t a, std::int64_t b) {
    std::int64_t q = a / b;
    if ((a % b != 0) && ((a < 0) != (b < 0))) --q;
    return q;
}

}  // namespace

float FloatExtentions::Floor(float f, int digits) {
    if (!std::isfinite(f)) return f;
    if (digits == 0) return std::floor(f);
    if (digits < 0) {
        const double p = pow10(-digits);
        return static_cast<float>(std::floor(static_cast<double>(f) / p) * p);
    }
    // The shortest text that reads back as f, in the form [-]d[.ddd]e±XX: the
    // float is exactly mantissa × 10^exponent in that decimal sense.
    char buf[64];
    const auto res = std::to_chars(buf, buf + sizeof buf, f, std::chars_format::scientific);
    std::int64_t mantissa = 0;
    int fractionDigits = 0;
    bool negative = false;
    bool inFraction = false;
    const char* p = buf;
    for (; p < res.ptr && *p != 'e'; ++p) {
        if (*p == '-') {
            negative = true;
        } else if (*p == '.') {
            inFraction = true;
        } else {
            mantissa = mantissa * 10 + (*p - '0');
            if (inFraction) ++fractionDigits;
        }
    }
    int exponent = 0;
    if (p < res.ptr) {
        // The text is not NUL-terminated: parse exactly up to res.ptr.
        const char* e = p + 1;
        if (e < res.ptr && *e == '+') ++e;
        std::from_chars(e, res.ptr, exponent);
    }
    exponent -= fractionDigits;
    if (negative) mantissa = -mantissa;
    if (exponent >= -digits) return f;  // no more decimals than asked for
    const int cut = -digits - exponent;
    std::int64_t kept;
    if (cut > 18) {
        kept = mantissa < 0 ? -1 : 0;  // |mantissa| < 10^9
    } else {
        std::int64_t divisor = 1;
        for (int i = 0; i < cut; ++i) divisor *= 10;
        kept = floorDiv(mantissa, divisor);
    }
    return static_cast<float>(static_cast<double>(kept) / pow10(digits));
}

// ---- time texts --------------------------------------------------------------

namespace {

std::int64_t toMilliseconds(float f) {
    if (std::isnan(f)) return 0;
    constexpr double kLimit = 9.0e15;  // well inside int64, ±285 000 years
    double ms = static_cast<double>(f) * 1000.0;
    if (ms > kLimit) ms = kLimit;
    if (ms < -kLimit) ms = -kLimit;
    return static_cast<std::int64_t>(std::round(ms));  // half away from zero
}

std::string compose(float f, std::string_view secondsStr, std::string_view minutesStr, std::string_view hoursStr,
                    std::string_view daysStr, bool isFull, bool timer) {
    const std::int64_t totalSeconds = toMilliseconds(f) / 1000;
    std::int64_t values[4] = {totalSeconds / 86400, totalSeconds / 3600 % 24, totalSeconds / 60 % 60,
                              totalSeconds % 60};
    const std::string_view units[4] = {daysStr, hoursStr, minutesStr, secondsStr};
    // Fold each unit without text into the next smaller one.
    if (daysStr.empty()) {
        values[1] += values[0] * 24;
        values[0] = 0;
    }
    if (hoursStr.empty()) {
        values[2] += values[1] * 60;
        values[1] = 0;
    }
    if (minutesStr.empty()) {
        values[3] += values[2] * 60;
        values[2] = 0;
    }

    if (timer && !isFull) {
        for (int i = 0; i < 4; ++i) {
            if (values[i] > 0) return std::to_string(values[i] + 1) + std::string(units[i]);
        }
        return std::to_string(values[3] + 1) + std::string(secondsStr);
    }

    std::string out;
    bool shown = false;
    for (int i = 0; i < 4; ++i) {
        const bool isSeconds = i == 3;
        if (!(values[i] > 0 || (isFull && shown) || (isSeconds && !shown))) continue;
        const std::int64_t v = values[i] + (timer && isSeconds ? 1 : 0);
        out += shown ? TextFormat::D(v, 2) : std::to_string(v);
        out += units[i];
        shown = true;
    }
    return out;
}

}  // namespace

std::string FloatExtentions::ToTimeString(float f) {
    const std::int64_t ms = toMilliseconds(f);
    const std::int64_t totalSeconds = ms / 1000;
    const std::int64_t hours = totalSeconds / 3600;
    std::string text = TextFormat::D(totalSeconds / 60 % 60, 2) + "'" + TextFormat::D(totalSeconds % 60, 2) + "\"" +
                       TextFormat::D(ms % 1000, 3);
    if (hours > 0) text = TextFormat::D(hours, 2) + ":" + text;
    return text;
}

std::string FloatExtentions::ToTimerString(float f) {
    const std::int64_t totalSeconds = toMilliseconds(f) / 1000;
    const std::int64_t hours = totalSeconds / 3600;
    const std::int64_t minutes = totalSeconds / 60 % 60;
    std::string text = TextFormat::D(totalSeconds % 60, 2);
    if (minutes > 0 || hours > 0) text = TextFormat::D(minutes, 2) + ":" + text;
    if (hours > 0) text = TextFormat::D(hours, 2) + ":" + text;
    return text;
}

std::string FloatExtentions::ToTimeString(float f, std::string_view secondsStr, std::string_view minutesStr,
                                          std::string_view hoursStr, std::string_view daysStr, bool isFull) {
    return compose(f, secondsStr, minutesStr, hoursStr, daysStr, isFull, false);
}

std::string FloatExtentions::ToTimerString(float f, std::string_view secondsStr, std::string_view minutesStr,
                                           std::string_view hoursStr, std::string_view daysStr, bool isFull) {
    return compose(f, secondsStr, minutesStr, hoursStr, daysStr, isFull, true);
}

std::string FloatExtentions::ToTimeStringJ(float f, bool isFull) {
    return ToTimeString(f, "秒", "分", "時間", "日", isFull);
}

std::string FloatExtentions::ToTimerStringJ(float f) { return ToTimeStringJ(f + 1.0f, true); }
