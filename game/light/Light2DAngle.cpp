#include "game/light/Light2DAngle.h"

#include <cmath>

namespace Light2D {

void Light2DAngle::setAngle(float degrees) {
    if (std::isnan(degrees)) degrees = 360;
    m_Angle = degrees < 0 ? 0 : (degrees > 360 ? 360 : degrees);
}

void Light2DAngle::Init(float angle, float rotate) {
    setAngle(angle);
    m_Rotate = rotate;
}

float Light2DAngle::Atan2(float y, float x) {
    // Zeros (with their signs), infinities and non-numbers the library's way.
    if (!(std::isfinite(x) && std::isfinite(y)) || (x == 0 && y == 0)) return std::atan2(y, x);
    double ax = std::fabs(static_cast<double>(x)), ay = std::fabs(static_cast<double>(y));
    bool swap = ay > ax;
    double lo = swap ? ax : ay, hi = swap ? ay : ax;
    // atan(lo/hi), with atan t = pi/6 + atan((t*sqrt3 - 1) / (t + sqrt3)) to
    // bring t below tan(pi/12): one division either way.
    constexpr double kSqrt3 = 1.7320508075688772935;
    constexpr double kPi = 3.14159265358979323846;
    double t, base = 0;
    if (lo > hi * 0.26794919243112270) {
        t = (lo * kSqrt3 - hi) / (lo + hi * kSqrt3);
        base = kPi / 6;
    } else {
        t = lo / hi;
    }
    // Taylor terms to t^17 (the first one left out is below 1e-11), summed in
    // pairs so that the terms do not wait on each other.
    double u = t * t, u2 = u * u, u4 = u2 * u2;
    double p01 = 1 - u * (1.0 / 3), p23 = 1.0 / 5 - u * (1.0 / 7), p45 = 1.0 / 9 - u * (1.0 / 11),
           p67 = 1.0 / 13 - u * (1.0 / 15);
    double p = (p01 + p23 * u2) + (p45 + p67 * u2) * u4 + u4 * u4 * (1.0 / 17);
    double a = base + t * p;
    if (swap) a = kPi / 2 - a;
    if (x < 0) a = kPi - a;
    return static_cast<float>(std::signbit(y) ? -a : a);
}

}  // namespace Light2D
