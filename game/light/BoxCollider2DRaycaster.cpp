#include "game/light/BoxCollider2DRaycaster.h"

#include "engine/core/SceneObject.h"
#include "engine/physics/BoxCollider2D.h"
#include "game/light/Light2DRaycast.h"

namespace Light2D {

using eng::Vec2;

void BoxCollider2DRaycaster::Raycast(eng::SceneObject& lightTransform, const Light2DRadius& lightRadius,
                                     eng::Collider& collider) {
    auto* box = dynamic_cast<eng::BoxCollider2D*>(&collider);
    if (!box) return;
    Vec2 h = box->size() * 0.5f, o = box->offset();
    const eng::SceneObject& t = box->transform();
    // Top-left, top-right, bottom-right, bottom-left.
    const Vec2 corners[4] = {t.transformPoint({o.x - h.x, o.y + h.y}), t.transformPoint({o.x + h.x, o.y + h.y}),
                             t.transformPoint({o.x + h.x, o.y - h.y}), t.transformPoint({o.x - h.x, o.y - h.y})};
    float R = lightRadius.m_WorldRadius;
    Vec2 L = m_Raycaster.lightPosition();
    for (Vec2 c : corners) {
        if ((c - L).length() <= R) m_Raycaster.RaycastColliderSurfacePoint(c);
    }
    for (int i = 0; i < 4; ++i) RaycastIntersectionPointsOfLine(lightTransform, R, corners[i], corners[(i + 1) % 4]);
}

}  // namespace Light2D
