/*
 * Reads a light's settings from JSON, checking each key and the kind of its value before storing
 * it. Reading stops at the first bad entry, and values stored before it are kept. Values go
 * straight into the fields, past the limits the setters apply.
 */
#include "game/light/Light2DProperties.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include "game/light/Light2DAngle.h"

namespace Light2D {

// A turn of -90 is stored as 270, and 450 as 90.
void Light2DProperties::setRotation(float v) { m_Rotation = std::isnan(v) ? 0.0f : Light2DAngle::Clamp360(v); }

bool Light2DProperties::Read(const nlohmann::json& object, std::string& error) {
    if (!object.is_object()) {
        error = "expected an object";
        return false;
    }
    for (auto it = object.begin(); it != object.end(); ++it) {
        const std::string& key = it.key();
        const nlohmann::json& v = it.value();
        bool isFloat = key == "m_Radius" || key == "m_Angle" || key == "m_Rotation";
        bool isInt = key == "m_Resolution" || key == "m_LayerMask";
        if (!isFloat && !isInt) {
            error = "unknown field '" + key + "'";
            return false;
        }
        // A whole number such as 5 passes for a float field, but 5.0 is refused for an integer
        // one.
        if (!v.is_number() || (isInt && !v.is_number_integer())) {
            error = "field '" + key + "': expected " + (isInt ? "an integer" : "a number");
            return false;
        }
        if (key == "m_Radius") m_Radius = v.get<float>();
        if (key == "m_Angle") m_Angle = v.get<float>();
        if (key == "m_Rotation") m_Rotation = v.get<float>();
        if (key == "m_Resolution") m_Resolution = v.get<int>();
        // A mask is a bit set: 0xFFFFFFFF and -1 are the same layers.
        if (key == "m_LayerMask") m_LayerMask = static_cast<int32_t>(v.get<int64_t>());
    }
    return true;
}

}  // namespace Light2D
