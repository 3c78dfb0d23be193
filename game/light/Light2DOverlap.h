#pragma once
// The colliders on a light's layers that overlap its circle, gathered into a
// buffer that is kept from update to update and doubles when it fills.
#include <cstdint>

#include "game/light/ScalableArray.h"

namespace eng {
class Collider;
class SceneObject;
}  // namespace eng

namespace Light2D {

class Light2DOverlap {
public:
    explicit Light2DOverlap(int capacity = 1024) : m_Results(capacity) {}

    // Circle around the light's world position; nothing outside a world.
    void CircleOverlap(eng::SceneObject& lightTransform, float radius, int32_t layerMask);
    ScalableArray<eng::Collider*>& results() { return m_Results; }
    const ScalableArray<eng::Collider*>& results() const { return m_Results; }

private:
    ScalableArray<eng::Collider*> m_Results;
};

}  // namespace Light2D
