/*
 * Rays go at a polygon's cached points through the shared RaycastPoints.
 */
#include "game/light/PolygonCollider2DRaycaster.h"

#include "engine/physics/PolygonCollider2D.h"
#include "game/light/ColliderPointsPool.h"

namespace Light2D {

void PolygonCollider2DRaycaster::Raycast(eng::SceneObject& lightTransform, const Light2DRadius& lightRadius,
                                         eng::Collider& collider) {
    // A collider of another type gives null here and gets no rays from this class.
    auto* polygon = dynamic_cast<eng::PolygonCollider2D*>(&collider);
    if (!polygon) return;
    RaycastPoints(lightTransform, collider, lightRadius, pointsPool().Get(*polygon), true);
}

}  // namespace Light2D
