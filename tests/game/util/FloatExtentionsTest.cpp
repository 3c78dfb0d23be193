// FloatExtentions: easing curves, Floor and the time texts.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <string>

#include "game/util/FloatExtentions.h"

namespace {

using Curve = float (*)(float);

// Each family checked against the generic definitions: In = t^n (or the
// sinusoidal/circular In), Out(t) = 1 − In(1 − t), InOut(t) = In(2t)/2 for
// t < ½ and 1 − In(2 − 2t)/2 otherwise.
struct Family {
    // Printed with every failure, since all families run through the same loops.
    const char* name;
    // All three have the same type, so the compiler would accept them in the wrong order; a table
    // row must list In, Out, InOut.
    Curve in, out, inOut;
    // The In curve alone, in double precision. The tests derive Out and InOut from it.
    double (*reference)(double);
};

// Gives the four power families one reference that differs only in the exponent n.
double powIn(double t, int n) { return std::pow(t, n); }

// The tests loop over this table, so a new row is covered by the definition, end point and
// monotonic checks without further code. The lambdas capture nothing, which is what lets them
// convert to plain function pointers. The max in the circular row keeps rounding from handing sqrt
// a negative number.
const Family kFamilies[] = {
    {"Quadratic", FloatExtentions::EaseInQuadratic, FloatExtentions::EaseOutQuadratic,
     FloatExtentions::EaseInOutQuadratic, [](double t) { return powIn(t, 2); }},
    {"Cubic", FloatExtentions::EaseInCubic, FloatExtentions::EaseOutCubic, FloatExtentions::EaseInOutCubic,
     [](double t) { return powIn(t, 3); }},
    {"Quartic", FloatExtentions::EaseInQuartic, FloatExtentions::EaseOutQuartic, FloatExtentions::EaseInOutQuartic,
     [](double t) { return powIn(t, 4); }},
    {"Quintic", FloatExtentions::EaseInQuintic, FloatExtentions::EaseOutQuintic, FloatExtentions::EaseInOutQuintic,
     [](double t) { return powIn(t, 5); }},
    {"Sinusoidal", FloatExtentions::EaseInSinusoidal, FloatExtentions::EaseOutSinusoidal,
     FloatExtentions::EaseInOutSinusoidal, [](double t) { return 1.0 - std::cos(t * std::numbers::pi / 2.0); }},
    {"Circular", FloatExtentions::EaseInCircular, FloatExtentions::EaseOutCircular, FloatExtentions::EaseInOutCircular,
     [](double t) { return 1.0 - std::sqrt(std::max(0.0, 1.0 - t * t)); }},
};

// Compares 41 evenly spaced points from 0 to 1, both ends included.
TEST(FloatExtentionsTest, EasingCurvesMatchTheirDefinitions) {
    for (const Family& f : kFamilies) {
        for (int k = 0; k <= 40; ++k) {
            const double t = k / 40.0;
            const auto tf = static_cast<float>(t);
            const double in = f.reference(t);
            // Out is In turned about the centre: for the quadratic at t = 0.25 it is 1 − 0.75² =
            // 0.4375.
            const double out = 1.0 - f.reference(1.0 - t);
            // Two half-size copies of In meet at the middle. For the quadratic, t = 0.25 gives
            // 0.5²/2 = 0.125 and t = 0.75 gives 1 − 0.5²/2 = 0.875. At exactly 0.5 the second
            // branch applies and gives 1 − 1/2 = 0.5.
            const double inOut = t < 0.5 ? f.reference(2.0 * t) / 2.0 : 1.0 - f.reference(2.0 - 2.0 * t) / 2.0;
            // The tolerance leaves room for the rounding of float arithmetic against the double
            // reference.
            EXPECT_NEAR(f.in(tf), in, 2e-6) << f.name << " In t=" << t;
            EXPECT_NEAR(f.out(tf), out, 2e-6) << f.name << " Out t=" << t;
            EXPECT_NEAR(f.inOut(tf), inOut, 2e-6) << f.name << " InOut t=" << t;
        }
    }
}

TEST(FloatExtentionsTest, EasingCurvesRunFromZeroToOne) {
    for (const Family& f : kFamilies) {
        for (Curve c : {f.in, f.out, f.inOut}) {
            EXPECT_NEAR(c(0.0f), 0.0f, 1e-6f) << f.name;
            EXPECT_NEAR(c(1.0f), 1.0f, 1e-6f) << f.name;
        }
        // Only InOut must pass through the middle; the quadratic In, for example, is at 0.25
        // there.
        EXPECT_NEAR(f.inOut(0.5f), 0.5f, 1e-6f) << f.name;
    }
}

// Fixed numbers that do not depend on the reference functions above. The cubic InOut at 0.25 is
// 0.5³/2 = 0.0625, the quintic In at 0.5 is 1/32, the circular In at 0.5 is 1 − √0.75, and the
// sinusoidal In at 0.5 is 1 − cos(π/4), of which the InOut at 0.25 is half.
TEST(FloatExtentionsTest, EasingCurvesTheGameUses) {
    struct Case {
        Curve curve;
        float t;
        float expected;
    };
    const Case cases[] = {
        {FloatExtentions::EaseInOutQuadratic, 0.25f, 0.125f},
        {FloatExtentions::EaseInOutQuadratic, 0.75f, 0.875f},
        {FloatExtentions::EaseInOutCubic, 0.25f, 0.0625f},
        {FloatExtentions::EaseInOutCubic, 0.75f, 0.9375f},
        {FloatExtentions::EaseInQuintic, 0.5f, 0.03125f},
        {FloatExtentions::EaseInCircular, 0.5f, 0.13397460f},
        {FloatExtentions::EaseInOutSinusoidal, 0.25f, 0.14644661f},
        {FloatExtentions::EaseInSinusoidal, 0.5f, 0.29289322f},
    };
    for (const Case& c : cases) EXPECT_NEAR(c.curve(c.t), c.expected, 1e-6f) << c.t;
}

// Each of 100 steps is compared with its neighbour, which would also expose a drop where the two
// halves join at 0.5. The slack of 1e-6 tolerates a dip caused by rounding alone.
TEST(FloatExtentionsTest, EasingInOutIsMonotonic) {
    for (const Family& f : kFamilies) {
        float prev = f.inOut(0.0f);
        for (int k = 1; k <= 100; ++k) {
            const float v = f.inOut(k / 100.0f);
            EXPECT_GE(v, prev - 1e-6f) << f.name << " " << k;
            prev = v;
        }
    }
}

// ---- Floor ----------------------------------------------------------------------

TEST(FloatExtentionsTest, Floor) {
    // digits is the number of decimals kept. A negative count floors to tens or hundreds: 123.456
    // with −1 gives 120, and 99.9 with −2 gives 0.
    struct Case {
        float f;
        int digits;
        float expected;
    };
    // Flooring goes towards minus infinity, not towards zero: −2.5 becomes −3, and even −1e-7 with
    // two decimals drops to −0.01.
    const Case cases[] = {
        {2.5f, 0, 2.0f},        {-2.5f, 0, -3.0f},        {3.0f, 0, 3.0f},     {1.25f, 1, 1.2f},
        {-1.25f, 1, -1.3f},     {0.29f, 2, 0.29f},  // 0.29f lies a little below 0.29; its decimals are kept
        {0.57f, 2, 0.57f},      {1.005f, 2, 1.0f},        {3.999f, 2, 3.99f},  {1234.5678f, 2, 1234.56f},
        {0.1f, 5, 0.1f},        {1e-7f, 2, 0.0f},         {-1e-7f, 2, -0.01f}, {0.0f, 3, 0.0f},
        {123.456f, -1, 120.0f}, {-123.456f, -1, -130.0f}, {99.9f, -2, 0.0f},   {1e30f, 2, 1e30f},
    };
    // Compared exactly, so the result must be the very float that the expected literal denotes,
    // not merely one close to it.
    for (const Case& c : cases) EXPECT_EQ(FloatExtentions::Floor(c.f, c.digits), c.expected) << c.f << " " << c.digits;
    EXPECT_EQ(FloatExtentions::Floor(7.9f), 7.0f);
}

TEST(FloatExtentionsTest, FloorOfNonFiniteValues) {
    const float inf = std::numeric_limits<float>::infinity();
    EXPECT_EQ(FloatExtentions::Floor(inf, 2), inf);
    EXPECT_EQ(FloatExtentions::Floor(-inf, 0), -inf);
    // NaN compares unequal even to itself, so EXPECT_EQ could not be used here.
    EXPECT_TRUE(std::isnan(FloatExtentions::Floor(std::numeric_limits<float>::quiet_NaN(), 2)));
}

// Sweeps from about −27.4 to 27.4 with 0 to 3 decimals. The result must lie in the half-open span
// of one step below the argument: for 1.37 and one decimal that is above 1.27 and at most 1.37,
// and 1.3 fits.
TEST(FloatExtentionsTest, FloorNeverExceedsItsArgumentByMoreThanRounding) {
    for (int k = -2000; k <= 2000; ++k) {
        const float f = k * 0.0137f;
        for (int d = 0; d <= 3; ++d) {
            const float got = FloatExtentions::Floor(f, d);
            const double step = std::pow(10.0, -d);
            EXPECT_LE(got, f + 1e-6) << f << " " << d;
            EXPECT_GT(got, f - step - 1e-6) << f << " " << d;
        }
    }
}

// ---- time texts -------------------------------------------------------------------

TEST(FloatExtentionsTest, ToTimeString) {
    // The text is minutes, seconds and milliseconds, with hours in front from 3600 s on.
    struct Case {
        float f;
        const char* text;
    };
    // Rounding to milliseconds comes before the split into units, so 59.9996 carries over to a
    // full minute instead of showing 60 seconds. Hours are not folded into days (90000 s is 25
    // hours), and a negative value keeps its sign on the seconds part.
    const Case cases[] = {
        {0.0f, "00'00\"000"},       {1.234f, "00'01\"234"},  // milliseconds are rounded, not cut (1.234f is 1.23399997)
        {65.5f, "01'05\"500"},      {59.9996f, "01'00\"000"},     {3599.999f, "59'59\"999"},
        {3600.0f, "01:00'00\"000"}, {3723.004f, "01:02'03\"004"}, {90000.0f, "25:00'00\"000"},
        {-5.0f, "00'-05\"000"},
    };
    for (const Case& c : cases) EXPECT_EQ(FloatExtentions::ToTimeString(c.f), c.text) << c.f;
}

// Fractions are cut here, not rounded: 59.9 stays at 59. Minutes appear from 60 s and hours from
// 3600 s; once hours are shown, zero minutes stay in place, as in 01:00:05.
TEST(FloatExtentionsTest, ToTimerString) {
    struct Case {
        float f;
        const char* text;
    };
    const Case cases[] = {
        {5.0f, "05"},          {65.0f, "01:05"},      {0.0f, "00"},          {0.4f, "00"},
        {59.9f, "59"},         {60.0f, "01:00"},      {600.0f, "10:00"},     {3599.0f, "59:59"},
        {3600.0f, "01:00:00"}, {3605.0f, "01:00:05"}, {3725.0f, "01:02:05"}, {90000.0f, "25:00:00"},
    };
    for (const Case& c : cases) EXPECT_EQ(FloatExtentions::ToTimerString(c.f), c.text) << c.f;
}

TEST(FloatExtentionsTest, ToTimeStringWithUnits) {
    struct Case {
        float f;
        // Unit texts from the smallest unit to the largest, in the order the call takes them.
        const char *s, *m, *h, *d;
        // False leaves out units that are zero, so 3605 reads 1h05s. True keeps every unit below
        // the largest one present, 1h00m05s, but adds none above it.
        bool full;
        const char* text;
    };
    // 90061 is 86400 + 3600 + 60 + 1, one of each unit. The leading unit has no padding; those
    // after it have at least two digits.
    const Case cases[] = {
        {0, "s", "m", "h", "d", false, "0s"},
        {5, "s", "m", "h", "d", false, "5s"},
        {65, "s", "m", "h", "d", false, "1m05s"},
        {60, "s", "m", "h", "d", false, "1m"},
        {60, "s", "m", "h", "d", true, "1m00s"},
        {3600, "s", "m", "h", "d", false, "1h"},
        {3600, "s", "m", "h", "d", true, "1h00m00s"},
        {3605, "s", "m", "h", "d", false, "1h05s"},
        {3605, "s", "m", "h", "d", true, "1h00m05s"},
        {3725, "s", "m", "h", "d", false, "1h02m05s"},
        {86400, "s", "m", "h", "d", false, "1d"},
        {86400, "s", "m", "h", "d", true, "1d00h00m00s"},
        {90061, "s", "m", "h", "d", false, "1d01h01m01s"},
        {90061, "s", "m", "h", "", false, "25h01m01s"},  // days folded into hours
        {3725, "s", "", "h", "d", false, "1h125s"},      // minutes folded into seconds
        {3725, "s", "", "", "", false, "3725s"},         // everything folded into seconds
        {90061, "s", "m", "", "", false, "1501m01s"},    // days and hours folded into minutes
        {3725, "", "m", "h", "d", false, "1h02m05"},     // an empty seconds text
    };
    for (const Case& c : cases)
        EXPECT_EQ(FloatExtentions::ToTimeString(c.f, c.s, c.m, c.h, c.d, c.full), c.text) << c.f;
}

TEST(FloatExtentionsTest, ToTimerStringWithUnits) {
    struct Case {
        float f;
        const char *s, *m, *h, *d;
        bool full;
        const char* text;
    };
    // The added 1 does not carry: 59 s reads 60s, and 86399 s ends in 59:60. Exact multiples go up
    // as well, so 3600 s reads 2h and 259200 s, three whole days, reads 4day.
    const Case cases[] = {
        // Not full: only the largest unit above 0, as value + 1.
        {0, "s", "m", "h", "d", false, "1s"},
        {59, "s", "m", "h", "d", false, "60s"},
        {65, "s", "m", "h", "d", false, "2m"},
        {3725, "s", "m", "h", "d", false, "2h"},
        {3600, "s", "m", "h", "d", false, "2h"},
        {90061, "s", "m", "h", "d", false, "2d"},
        // Full: every unit from the largest down; seconds as value + 1.
        {3725, "s", "m", "h", "d", true, "1h02m06s"},
        {65, "s", "m", "h", "d", true, "1m06s"},
        {0, "s", "m", "h", "d", true, "1s"},
        // The activity countdown: days only, rounded up …
        {90000, "", "", "", "day", false, "2day"},
        {259200, "", "", "", "day", false, "4day"},
        // … and the clock below one day.
        {3725, "", ":", ":", "", true, "1:02:06"},
        {125, "", ":", ":", "", true, "2:06"},
        {5, "", ":", ":", "", true, "6"},
        {0, "", ":", ":", "", true, "1"},
        {86399, "", ":", ":", "", true, "23:59:60"},
        {90000, "", ":", ":", "", true, "25:00:01"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FloatExtentions::ToTimerString(c.f, c.s, c.m, c.h, c.d, c.full), c.text) << c.f;
}

TEST(FloatExtentionsTest, JapaneseTimeStrings) {
    EXPECT_EQ(FloatExtentions::ToTimeStringJ(3725.0f), "1時間02分05秒");
    EXPECT_EQ(FloatExtentions::ToTimeStringJ(3600.0f), "1時間");
    EXPECT_EQ(FloatExtentions::ToTimeStringJ(3600.0f, true), "1時間00分00秒");
    EXPECT_EQ(FloatExtentions::ToTimeStringJ(90061.0f), "1日01時間01分01秒");
    EXPECT_EQ(FloatExtentions::ToTimeStringJ(0.0f), "0秒");
    // ToTimerStringJ(f) = ToTimeStringJ(f + 1, true).
    EXPECT_EQ(FloatExtentions::ToTimerStringJ(3725.0f), "1時間02分06秒");
    EXPECT_EQ(FloatExtentions::ToTimerStringJ(0.0f), "1秒");
    // 59.5 + 1 = 60.5, whose fraction is cut, leaving a full minute.
    EXPECT_EQ(FloatExtentions::ToTimerStringJ(59.5f), "1分00秒");
    // Because the 1 is added before the split into units, it carries here: 3599 becomes a whole
    // hour. The countdown with unit texts adds it after the split instead.
    for (float f : {0.0f, 7.0f, 61.0f, 3599.0f, 86399.0f, 100000.0f})
        EXPECT_EQ(FloatExtentions::ToTimerStringJ(f), FloatExtentions::ToTimeStringJ(f + 1.0f, true)) << f;
}

// Converting NaN or an oversized float to an integer is undefined in C++, so such values have to
// be handled before the conversion. For the huge value only the shape is checked, by its minute
// mark.
TEST(FloatExtentionsTest, TimeTextsOfNaNAndHugeValues) {
    EXPECT_EQ(FloatExtentions::ToTimerString(std::numeric_limits<float>::quiet_NaN()), "00");
    // Clamped, but still a well-formed text.
    const std::string huge = FloatExtentions::ToTimeString(std::numeric_limits<float>::max());
    EXPECT_FALSE(huge.empty());
    EXPECT_NE(huge.find('\''), std::string::npos);
}

}  // namespace
