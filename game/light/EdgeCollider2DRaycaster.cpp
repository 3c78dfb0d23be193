/*
 * Passes over any collider that is not an edge collider and hands the cached chain to the base
 * class's point walk as an open outline.
 */
#include "game/light/EdgeCollider2DRaycaster.h"

#include "engine/physics/EdgeCollider2D.h"
#include "game/light/ColliderPointsPool.h"

namespace Light2D {

void EdgeCollider2DRaycaster::Raycast(eng::SceneObject& lightTransform, const Light2DRadius& lightRadius,
                                      eng::Collider& collider) {
    auto* edge = dynamic_cast<eng::EdgeCollider2D*>(&collider);
    if (!edge) return;
    RaycastPoints(lightTransform, collider, lightRadius, pointsPool().Get(*edge), false);
}

}  // namespace Light2D
