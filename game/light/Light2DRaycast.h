#pragma once
// Computes the lit area of one light as a list of rays: a fan evenly spread
// over the cone, plus, for each collider in reach, rays aimed at its corners
// (one exactly at the corner, one a hair to each side, so the light finds
// what lies behind it) and at the points where its outline crosses the
// light's circle. Sorted by angle, the rays' end points outline the lit area;
// the colliders they name are what the light touches.
//
// Each ray is answered as a physics ray cast on the light's layers would
// answer it. Given the light's circle overlap (UseOverlap), rays are cast
// against those colliders alone, which is the same answer for far less work;
// otherwise every ray goes to the physics world.
//
// Per update: Init, UseOverlap (optional), RaycastByResolution, RaycastCollider
// for each collider in reach, RaycastCrossings (optional), SortResults, then
// read results().
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/physics/RaycastHit2D.h"
#include "game/light/Light2DAngle.h"
#include "game/light/Light2DRadius.h"
#include "game/light/OutlineCrossings.h"
#include "game/light/OverlapRaycaster.h"
#include "game/light/RaycastInfo.h"
#include "game/light/RaycastInfoComparer.h"
#include "game/light/ScalableArray.h"

namespace eng {
class Collider;
class PhysicsWorld;
class SceneObject;
}  // namespace eng

namespace Light2D {

class Collider2DRaycaster;

class Light2DRaycast {
public:
    // Degrees between a corner ray and its two side rays.
    static constexpr float kAngleDelta = 0.01f;
    // How far (a fraction of its length) a ray to a crossing point reaches past it.
    static constexpr float kCrossingOvershoot = 1e-4f;

    // A turn about the view axis, kept as its cosine and sine.
    struct Rotation {
        float cos = 1, sin = 0;
        eng::Vec2 operator*(eng::Vec2 v) const { return {v.x * cos - v.y * sin, v.x * sin + v.y * cos}; }
    };
    static const Rotation kLeftRotation;   // -kAngleDelta
    static const Rotation kRightRotation;  // +kAngleDelta

    explicit Light2DRaycast(int capacity = 1024);
    ~Light2DRaycast();
    Light2DRaycast(const Light2DRaycast&) = delete;
    Light2DRaycast& operator=(const Light2DRaycast&) = delete;

    // Starts a computation: keeps the four, takes the light's world position
    // and clears the results. Rays go to the physics world until UseOverlap.
    void Init(eng::SceneObject& lightTransform, const Light2DRadius& lightRadius, const Light2DAngle& lightAngle,
              int32_t layerMask);
    // The colliders that overlap the light's circle: from now on rays are cast
    // against them alone. Ignored while world ray casts are forced.
    void UseOverlap(eng::Collider* const* colliders, int count);
    // Always cast against the physics world (the reference the fast path must equal).
    void setForceWorldRaycasts(bool on) {
        m_ForceWorldRaycasts = on;
        forgetSurfacePoints();
    }
    bool forceWorldRaycasts() const { return m_ForceWorldRaycasts; }
    // Whether this computation casts against the overlap's colliders.
    bool usingOverlap() const { return m_UseOverlap; }

    // `resolution` evenly spaced rays over a full circle; resolution + 1,
    // both edges included, over a cone.
    void RaycastByResolution(int resolution);
    // Corner and crossing rays for one collider; capsules, unknown shapes and
    // nullptr add none (they still stop the other rays).
    void RaycastCollider(eng::Collider* collider);
    // Corner rays where the outlines of two of these colliders cross.
    void RaycastCrossings(eng::Collider* const* colliders, int count);
    // Results by ascending angle (unstable).
    void SortResults();
    ScalableArray<RaycastInfo>& results() { return m_Results; }
    const ScalableArray<RaycastInfo>& results() const { return m_Results; }

    // One ray at a local angle, out to the world radius.
    void RaycastAngle(float localAngle);
    // One ray ending at a world point; skipped when the point lies outside the cone.
    void WorldRaycast(eng::SceneObject& lightTransform, eng::Vec2 worldPosition);
    // One ray along a world direction; skipped outside the cone.
    void WorldRaycast(eng::SceneObject& lightTransform, eng::Vec2 worldDirection, float worldDistance);
    // A ray to a point where an outline crosses the light's circle. It reaches
    // a hair past the point, so that it reports the outline it ends on
    // whatever the rounding; it ends at the point when nothing is hit.
    void RaycastCrossingPoint(eng::Vec2 worldPosition);
    // The three rays at a corner: exactly at it, and a hair to each side out to the radius.
    void RaycastColliderSurfacePoint(eng::Vec2 worldPosition);
    // Appends a result; one whose position is not finite is dropped.
    void AddRaycastResult(eng::Collider* collider, eng::Vec2 localPosition, float angle);
    // The first collider on the light's layers along the ray, or no hit.
    eng::RaycastHit2D Raycast(eng::Vec2 origin, eng::Vec2 direction, float distance);

    eng::SceneObject* lightTransform() const { return m_LightTransform; }
    eng::Vec2 lightPosition() const { return m_LightPosition; }
    const Light2DAngle& lightAngle() const { return m_LightAngle; }
    const Light2DRadius& lightRadius() const { return m_LightRadius; }
    int32_t layerMask() const { return m_LayerMask; }
    // Rays cast since Init (for tests and tuning).
    int rayCount() const { return m_RayCount; }

private:
    // The bodies of the public rays, inlined into each other here (calls
    // between public functions of a shared library cannot be).
    eng::RaycastHit2D cast(eng::Vec2 origin, eng::Vec2 direction, float distance);
    void add(eng::Collider* collider, eng::Vec2 localPosition, float angle);
    void rayTo(eng::SceneObject& lightTransform, eng::Vec2 worldPosition);
    void rayAlong(eng::SceneObject& lightTransform, eng::Vec2 worldDirection, float worldDistance);
    void fanRay(eng::Vec2 localDirection, float localAngle);
    const eng::Affine2& toLocal(const eng::SceneObject& lightTransform) const;

    // The corners already cast in this computation, and where their results are.
    struct SurfacePoint {
        uint32_t x, y;  // the point's bits: -0 and +0 cast apart
        int first, count;
    };

    RaycastInfoComparer m_RaycastSortComparer;
    std::vector<SurfacePoint> m_SurfacePoints;
    // Open addressing over m_SurfacePoints; a slot of an older computation is empty.
    struct PointSlot {
        uint32_t computation = 0;
        int point = 0;
    };
    std::vector<PointSlot> m_PointSlots;
    uint32_t m_Computation = 1;
    void forgetSurfacePoints() {
        m_SurfacePoints.clear();
        if (++m_Computation == 0) {  // wrapped: every stamp could look current
            m_PointSlots.assign(m_PointSlots.size(), PointSlot{});
            m_Computation = 1;
        }
    }
    // The slot of the point, or the empty slot where it belongs.
    PointSlot& pointSlot(uint32_t x, uint32_t y);
    ScalableArray<RaycastInfo> m_Results;
    eng::SceneObject* m_LightTransform = nullptr;
    // Its transform for this computation, both ways (it does not move meanwhile).
    eng::Affine2 m_ToWorld, m_ToLocal;
    eng::Vec2 m_LightPosition;
    Light2DAngle m_LightAngle;
    Light2DRadius m_LightRadius;
    int32_t m_LayerMask = -1;
    std::unique_ptr<Collider2DRaycaster> boxColliderRaycaster;
    std::unique_ptr<Collider2DRaycaster> circleColliderRaycaster;
    std::unique_ptr<Collider2DRaycaster> polygonColliderRaycaster;
    std::unique_ptr<Collider2DRaycaster> edgeColliderRaycaster;

    eng::PhysicsWorld* m_Physics = nullptr;  // of the light's world, during a computation
    // The fan's local directions, kept while resolution, cone and turn stay.
    std::vector<eng::Vec2> m_FanDirections;
    std::vector<RaycastInfo> m_SortScratch;
    float m_FanKey[3] = {-1, 0, 0};
    OverlapRaycaster m_Overlap;
    OutlineCrossings m_Crossings;
    bool m_UseOverlap = false;
    bool m_ForceWorldRaycasts = false;
    int m_RayCount = 0;
};

}  // namespace Light2D
