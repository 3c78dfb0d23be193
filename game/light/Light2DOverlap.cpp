#include "game/light/Light2DOverlap.h"

#include <algorithm>

#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"

namespace Light2D {

void Light2DOverlap::CircleOverlap(eng::SceneObject& lightTransform, float radius, int32_t layerMask) {
    m_Results.Clear();
    eng::World* world = lightTransform.world();
    if (!world) return;
    eng::PhysicsWorld& physics = eng::PhysicsWorld::of(*world);
    eng::Vec2 center = lightTransform.position().xy();
    for (;;) {
        int n = physics.overlapCircle(center, radius, layerMask, m_Results.data(), m_Results.capacity());
        if (n < m_Results.capacity()) {
            m_Results.SetLength(n);
            return;
        }
        // A full buffer may have left colliders out: ask again with room for twice as many.
        m_Results.Rescale(std::max(2 * m_Results.capacity(), 1), false);
    }
}

}  // namespace Light2D
