#pragma once
// The settings of one light, as set in the editor.
#include <cstdint>
#include <string>

#include <nlohmann/json_fwd.hpp>

namespace Light2D {

class Light2DProperties {
public:
    // Reach in the light's units (a parent's scale applies); used as an absolute value.
    float m_Radius = 10;
    // Opening of the cone, degrees; 360 or more is a full circle.
    float m_Angle = 360;
    // Turn of the cone within the light's frame, degrees in [0, 360).
    float m_Rotation = 0;
    // Rays over the angle; below 3 (possible only from data) the light is not updated.
    int m_Resolution = 10;
    // Layers whose colliders stop the light.
    int32_t m_LayerMask = -1;

    float radius() const { return m_Radius; }
    void setRadius(float v) { m_Radius = v; }
    float angle() const { return m_Angle; }
    void setAngle(float v) { m_Angle = v; }
    float rotation() const { return m_Rotation; }
    // Wrapped into [0, 360); a value that is no number counts as 0.
    void setRotation(float v);
    int resolution() const { return m_Resolution; }
    // At least 3.
    void setResolution(int v) { m_Resolution = v < 3 ? 3 : v; }
    int32_t layerMask() const { return m_LayerMask; }
    void setLayerMask(int32_t v) { m_LayerMask = v; }

    // Fields of a data file object: m_Radius, m_Angle, m_Rotation,
    // m_Resolution, m_LayerMask, each optional and stored as given. False,
    // with `error` set, on a value of the wrong kind or an unknown key.
    bool Read(const nlohmann::json& object, std::string& error);
};

}  // namespace Light2D
