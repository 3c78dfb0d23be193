#pragma once
// The cone of a light, in degrees. Angles are "local angles": turned from the
// light's +x axis by m_Rotate first, then mapped to the world by the light's
// transform. The cone is centred on local angle 180, so with no rotation a
// light shines towards its own -x side.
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
    bool IsOnAngle(float a) const;
    // The local angle, in [0, 360), of a direction in the light's local frame.
    float ToAngle(eng::Vec2 localDirection) const;
    // v wrapped into [0, 360).
    static float Clamp360(float v);
};

} // namespace Light2D
