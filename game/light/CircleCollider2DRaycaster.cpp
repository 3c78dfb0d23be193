#include "game/light/CircleCollider2DRaycaster.h"

#include <cmath>

#include "engine/physics/CircleCollider2D.h"
#include "game/light/Light2DRaycast.h"

namespace Light2D {

using eng::Vec2;

void CircleCollider2DRaycaster::Raycast(eng::SceneObject&, const Light2DRadius& lightRadius, eng::Collider& collider) {
    auto* circle = dynamic_cast<eng::CircleCollider2D*>(&collider);
    if (!circle) return;
    eng::Bounds2D b = circle->bounds();
    Vec2 c = b.center;
    float r = b.size.x * 0.5f;
    Vec2 L = m_Raycaster.lightPosition();
    Vec2 toC = c - L;
    float d = toC.length();
    if (!(d > r)) return;  // the light is inside: no tangents
    float delta = std::asin(r / d);
    float theta = std::atan2(toC.y, toC.x);
    Vec2 t1 = c + Vec2{r * std::sin(theta - delta), -r * std::cos(theta - delta)};
    Vec2 t2 = c + Vec2{-r * std::sin(theta + delta), r * std::cos(theta + delta)};
    float R = lightRadius.m_WorldRadius;
    bool in1 = (t1 - L).length() < R, in2 = (t2 - L).length() < R;
    if (in1) m_Raycaster.RaycastColliderSurfacePoint(t1);
    if (in2) m_Raycaster.RaycastColliderSurfacePoint(t2);
    if (in1 && in2) return;
    // Where the circle crosses the light's circle.
    if (d > R + r || d < std::fabs(R - r)) return;
    float along = (R * R - r * r + d * d) / (2 * d);
    float h2 = R * R - along * along;
    if (h2 < 0) return;
    Vec2 u = toC * (1 / d), across{-u.y, u.x};
    float h = std::sqrt(h2);
    m_Raycaster.RaycastCrossingPoint(L + u * along + across * h);
    if (h > 0) m_Raycaster.RaycastCrossingPoint(L + u * along - across * h);
}

}  // namespace Light2D
