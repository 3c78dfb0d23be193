/*
 * Walks an outline as pairs of neighbouring points, moved from collider space to world space, and
 * casts a corner ray at each point within the light's reach. A segment with an end outside goes on
 * to the step that solves for its circle crossings.
 */
#include "game/light/Collider2DRaycaster.h"

#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "game/light/ColliderPointsPool.h"
#include "game/light/Light2DRaycast.h"

namespace Light2D {

using eng::Vec2;

ColliderPointsPool Collider2DRaycaster::m_PointsPool;

ColliderPointsPool& Collider2DRaycaster::pointsPool() { return m_PointsPool; }

void Collider2DRaycaster::RaycastPoints(eng::SceneObject& lightTransform, eng::Collider& collider,
                                        const Light2DRadius& lightRadius, const std::vector<Vec2>& points,
                                        bool isClosedPolygon) {
    int n = static_cast<int>(points.size());
    if (n == 0) return;
    // With n = 3 an open outline gives the pairs 0-1, 1-2, 2-0, and a closed one adds 0-1 again.
    int count = isClosedPolygon ? n + 1 : n;
    const eng::SceneObject& t = collider.transform();
    Vec2 offset = collider.offset();
    float R = lightRadius.m_WorldRadius;
    Vec2 L = m_Raycaster.lightPosition();
    for (int k = 1; k <= count; ++k) {
        Vec2 A = t.transformPoint(points[static_cast<size_t>((k - 1) % n)] + offset);
        Vec2 B = t.transformPoint(points[static_cast<size_t>(k % n)] + offset);
        if ((A - L).length() <= R) m_Raycaster.RaycastColliderSurfacePoint(A);
        if ((A - L).length() > R || (B - L).length() > R) RaycastIntersectionPointsOfLine(lightTransform, R, A, B);
    }
}

void Collider2DRaycaster::RaycastIntersectionPointsOfLine(eng::SceneObject& lightTransform, float R, Vec2 A, Vec2 B) {
    Vec2 L = m_Raycaster.lightPosition();
    if ((A - L).length() <= R && (B - L).length() <= R) return;
    Vec2 D = B - A;
    float e = Vec2::dot(D, D);
    // Coincident ends give e = 0, which the divisions by 2 * e below could not take.
    if (std::fabs(e) < 1.401298e-45f) return;
    Vec2 AL = A - L;
    float b = 2 * Vec2::dot(AL, D);
    // |A - L|^2 - R^2, taken relative to the light so that far-away stages keep their precision.
    float c = Vec2::dot(AL, AL) - R * R;
    // Solves |AL + D * t| = R for t: with AL = (-2, 0), D = (4, 0) and R = 1, disc is 64 and t
    // comes out as 0.75 and 0.25.
    float disc = b * b - 4 * e * c;
    if (disc < 0) return;
    float root = std::sqrt(disc);
    if (disc == 0) {
        m_Raycaster.RaycastCrossingPoint(A + D * ((root - b) / (2 * e)));
        return;
    }
    for (float t : {(root - b) / (2 * e), (-b - root) / (2 * e)}) {
        Vec2 P = A + D * t;
        // Which side of B the point lies on, per axis; 0/0 is no number and fails.
        float qx = (P.x - B.x) / (A.x - B.x), qy = (P.y - B.y) / (A.y - B.y);
        // The ratio is 1 at A and 0 at B; on a horizontal segment y has no extent, so x decides.
        if ((qx >= 0 && qx <= 1) || (qy >= 0 && qy <= 1)) m_Raycaster.RaycastCrossingPoint(P);
    }
}

}  // namespace Light2D
