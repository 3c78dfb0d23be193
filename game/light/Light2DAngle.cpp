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

bool Light2DAngle::IsOnAngle(float a) const {
    if (isFullAngle()) return true;
    float from = 180 - m_Angle * 0.5f;
    return from <= a && a <= from + m_Angle;
}

float Light2DAngle::ToAngle(eng::Vec2 d) const { return Clamp360(std::atan2(d.y, d.x) * eng::kRad2Deg - m_Rotate); }

float Light2DAngle::Clamp360(float v) {
    float r = std::fmod(std::fmod(v, 360.0f) + 360.0f, 360.0f);
    // A tiny negative v rounds up to 360 on the way.
    return r >= 360.0f ? 0.0f : r;
}

} // namespace Light2D
