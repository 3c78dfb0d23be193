#pragma once
// The cone of a light, in degrees. Angles are "local angles": turned from the
// light's +x axis by m_Rotate first, then mapped to the world by the light's
// transform. The cone is centred on local angle 180, so with no rotation a
// light shines towards its own -x side.
#include <cmath>

#include "engine/core/Math.h"

namespace Light2D {

class Light2DAngle {
public:
    // Opening of the cone, kept in [0, 360]; a non-number counts as a full circle.
    float m_Angle = 360;
    // Turn of the cone within the light's frame.
    float m_Rotate = 0;

    float angle() const { return m_Angle; }
    void setAngle(float degrees);
    float halfAngle() const { return m_Angle * 0.5f; }
    bool isFullAngle() const { return m_Angle >= 360; }

    void Init(float angle, float rotate);

    // Whether local angle `a` lies in the cone (always, for a full circle).
    bool IsOnAngle(float a) const {
        if (isFullAngle()) return true;
        float from = 180 - m_Angle * 0.5f;
        return from <= a && a <= from + m_Angle;
    }
    // The local angle, in [0, 360), of a direction in the light's local frame.
    float ToAngle(eng::Vec2 d) const { return Clamp360(Atan2(d.y, d.x) * eng::kRad2Deg - m_Rotate); }
    // v wrapped into [0, 360).
    static float Clamp360(float v) {
        // ((v mod 360) + 360) mod 360, the remainder keeping v's sign. Both
        // remainders are exact, so for |v| < 720 they reduce to a subtraction.
        float r = std::fabs(v) < 360.0f
                      ? v
                      : (std::fabs(v) < 720.0f ? (v > 0 ? v - 360.0f : v + 360.0f) : std::fmod(v, 360.0f));
        r += 360.0f;
        if (r >= 360.0f) r = r < 720.0f ? r - 360.0f : std::fmod(r, 360.0f);
        // A tiny negative v rounds up to 360 on the way.
        return r >= 360.0f ? 0.0f : r;
    }
    // atan2(y, x) in radians, as std::atan2 gives it to within a unit in the
    // last place; several times faster, since every corner ray needs one.
    static float Atan2(float y, float x);
};

}  // namespace Light2D
