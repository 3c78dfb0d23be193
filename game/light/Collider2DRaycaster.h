#pragma once
// Casts a light's extra rays for one collider shape: rays at the shape's
// corners within reach and at the points where its outline crosses the
// light's circle, so that the lit outline bends exactly at the shape's edges.
// One caster per shape kind and light; the outline cache is shared by all.
#include <vector>

#include "engine/core/Math.h"

namespace eng {
class Collider;
class SceneObject;
}  // namespace eng

namespace Light2D {

class ColliderPointsPool;
class Light2DRadius;
class Light2DRaycast;

class Collider2DRaycaster {
public:
    explicit Collider2DRaycaster(Light2DRaycast& raycaster) : m_Raycaster(raycaster) {}
    virtual ~Collider2DRaycaster() = default;

    virtual void Raycast(eng::SceneObject& lightTransform, const Light2DRadius& lightRadius,
                         eng::Collider& collider) = 0;

    // Outline points of polygon and edge colliders, shared by every light.
    static ColliderPointsPool& pointsPool();

protected:
    // Corner rays at each outline point within reach, then the circle
    // crossings of each segment that reaches outside. `points` are in the
    // collider's space; a closed outline also visits its first segment again.
    void RaycastPoints(eng::SceneObject& lightTransform, eng::Collider& collider, const Light2DRadius& lightRadius,
                       const std::vector<eng::Vec2>& points, bool isClosedPolygon);
    // A ray at each point where segment A-B (world) crosses the circle of
    // radius R around the light.
    void RaycastIntersectionPointsOfLine(eng::SceneObject& lightTransform, float R, eng::Vec2 A, eng::Vec2 B);

    Light2DRaycast& m_Raycaster;

private:
    static ColliderPointsPool m_PointsPool;
};

}  // namespace Light2D
