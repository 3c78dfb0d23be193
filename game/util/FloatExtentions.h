#pragma once
// Float helpers (the class name keeps its established spelling):
// easing curves, decimal floor and the time texts.
//
// Easing curves take t in [0, 1] and give 0 at t = 0 and 1 at t = 1 (the
// standard Penner curves). Outside [0, 1] they follow their formulas.
//
// Time texts take seconds as a float. The float is first turned into whole
// milliseconds, rounding half away from zero, so 1.234f gives 234 ms and not 233; days, hours,
// minutes, seconds and milliseconds are then split off by truncating integer
// division. Negative times give negative parts (D2 of -5 is "-05"), NaN counts
// as 0 and huge values are clamped (about ±285 000 years). Hours in
// ToTimeString(f) and ToTimerString(f) are whole hours (not wrapped at a day).
#include <string>
#include <string_view>

class FloatExtentions {
public:
    // ---- easing ------------------------------------------------------------
    static float EaseInQuadratic(float t);
    static float EaseOutQuadratic(float t);
    static float EaseInOutQuadratic(float t);
    static float EaseInCubic(float t);
    static float EaseOutCubic(float t);
    static float EaseInOutCubic(float t);
    static float EaseInQuartic(float t);
    static float EaseOutQuartic(float t);
    static float EaseInOutQuartic(float t);
    static float EaseInQuintic(float t);
    static float EaseOutQuintic(float t);
    static float EaseInOutQuintic(float t);
    static float EaseInSinusoidal(float t);
    static float EaseOutSinusoidal(float t);
    static float EaseInOutSinusoidal(float t);
    static float EaseInCircular(float t);
    static float EaseOutCircular(float t);
    static float EaseInOutCircular(float t);

    // ---- floor -------------------------------------------------------------
    // Floors f to `digits` decimals (digits = 0: plain floor; negative digits
    // floor to tens, hundreds…). The decimals are those of the float's shortest
    // decimal text, so Floor(0.29f, 2) is 0.29f (not 0.28f, which floor(f × 100)
    // in exact arithmetic would give since 0.29f is a little below 0.29), and
    // Floor(-1.25f, 1) is -1.3f. Infinities and NaN are returned unchanged.
    static float Floor(float f, int digits = 0);

    // ---- time texts ----------------------------------------------------------
    // "{0:D2}'{1:D2}\"{2:D3}" of minutes, seconds, milliseconds, with
    // "{hours:D2}:" in front when there are whole hours: 65.5 → "01'05\"500",
    // 3723.004 → "01:02'03\"004".
    static std::string ToTimeString(float f);
    // Seconds as "{0:D2}"; minutes in front ("{0:D2}:…") when there are minutes
    // or hours; hours in front again when there are hours: 5 → "05",
    // 65 → "01:05", 3605 → "01:00:05".
    static std::string ToTimerString(float f);

    // Days, hours, minutes and seconds with the given unit texts. A unit whose
    // text is empty is folded into the next smaller one (days × 24 into hours,
    // hours × 60 into minutes, minutes × 60 into seconds). The first unit shown
    // is "{value}{unit}", later ones "{value:D2}{unit}". A unit is shown when its
    // value is > 0, or with isFull when a larger unit is already shown; seconds
    // are shown when nothing else is. ToTimeString(3725, "s", "m", "h", "d") is
    // "1h02m05s"; ToTimeString(3605, …, false) is "1h05s".
    static std::string ToTimeString(float f, std::string_view secondsStr, std::string_view minutesStr,
                                    std::string_view hoursStr, std::string_view daysStr, bool isFull = false);
    // As ToTimeString with unit texts, for countdowns: with isFull false only
    // the largest unit whose value is > 0 is shown, as value + 1 (so 3725 s with
    // hours is "2h"; nothing > 0 shows "1" seconds); seconds, whenever shown,
    // are shown as value + 1.
    static std::string ToTimerString(float f, std::string_view secondsStr, std::string_view minutesStr,
                                     std::string_view hoursStr, std::string_view daysStr, bool isFull = false);

    // ToTimeString with the Japanese units "秒", "分", "時間", "日".
    static std::string ToTimeStringJ(float f, bool isFull = false);
    // ToTimeStringJ(f + 1, true).
    static std::string ToTimerStringJ(float f);
};
