/*
 * Casts a light's rays and collects where each one ends, as a local position, an angle and the
 * collider hit. Whether a ray comes from the fan, a collider's corner or a crossing, it passes
 * through cast, which picks the overlap or the physics world, and then add, which drops broken
 * positions. Init copies the light's matrices and settings, so later calls work on that state
 * until the next Init. Corners already cast are remembered by their place in the results, so this
 * memory must be dropped whenever the results are cleared or reordered.
 */
#include "game/light/Light2DRaycast.h"

#include <algorithm>
#include <bit>
#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/light/BoxCollider2DRaycaster.h"
#include "game/light/CircleCollider2DRaycaster.h"
#include "game/light/EdgeCollider2DRaycaster.h"
#include "game/light/PolygonCollider2DRaycaster.h"

namespace Light2D {

using eng::Vec2;

namespace {

Light2DRaycast::Rotation turnBy(float degrees) {
    float r = degrees * eng::kDeg2Rad;
    return {std::cos(r), std::sin(r)};
}

bool isFinite(Vec2 p) { return std::isfinite(p.x) && std::isfinite(p.y); }

// Unit length, or zero for a zero or broken vector.
Vec2 unitOrZero(Vec2 v) {
    float l = v.length();
    return l > 0 && std::isfinite(l) ? v * (1 / l) : Vec2{};
}

}  // namespace

const Light2DRaycast::Rotation Light2DRaycast::kLeftRotation = turnBy(-Light2DRaycast::kAngleDelta);
const Light2DRaycast::Rotation Light2DRaycast::kRightRotation = turnBy(Light2DRaycast::kAngleDelta);

// The shape casters are built around a reference to this object and feed their rays back into it,
// so its address must not change while they live.
Light2DRaycast::Light2DRaycast(int capacity)
    : m_Results(capacity),
      boxColliderRaycaster(std::make_unique<BoxCollider2DRaycaster>(*this)),
      circleColliderRaycaster(std::make_unique<CircleCollider2DRaycaster>(*this)),
      polygonColliderRaycaster(std::make_unique<PolygonCollider2DRaycaster>(*this)),
      edgeColliderRaycaster(std::make_unique<EdgeCollider2DRaycaster>(*this)) {
    m_SurfacePoints.reserve(256);
    // The size has to be a power of two, because pointSlot masks the hash with size - 1; growth by
    // doubling keeps it so.
    m_PointSlots.resize(1024);
}

Light2DRaycast::~Light2DRaycast() = default;

void Light2DRaycast::Init(eng::SceneObject& lightTransform, const Light2DRadius& lightRadius,
                          const Light2DAngle& lightAngle, int32_t layerMask) {
    m_LightTransform = &lightTransform;
    // Both matrices are read once here. A light moved after Init keeps casting from its old place
    // until Init runs again.
    m_ToWorld = lightTransform.localToWorld();
    m_ToLocal = lightTransform.worldToLocal();
    m_LightPosition = lightTransform.position().xy();
    m_LightRadius = lightRadius;
    m_LightAngle = lightAngle;
    m_LayerMask = layerMask;
    m_Results.Clear();
    forgetSurfacePoints();
    m_UseOverlap = false;
    m_RayCount = 0;
    eng::World* world = lightTransform.world();
    // Without a world, cast reports no hit for rays it sends there, so they run to their full
    // length.
    m_Physics = world ? &eng::PhysicsWorld::of(*world) : nullptr;
}

void Light2DRaycast::UseOverlap(eng::Collider* const* colliders, int count) {
    // Cleared before the early return, so that a refused overlap leaves the rays on the physics
    // world rather than on the colliders of an earlier call.
    m_UseOverlap = false;
    forgetSurfacePoints();
    if (!m_Physics || m_ForceWorldRaycasts) return;
    m_UseOverlap =
        m_Overlap.Build(*m_Physics, m_LightPosition, m_LightRadius.m_WorldRadius, m_LayerMask, colliders, count);
}

void Light2DRaycast::RaycastByResolution(int resolution) {
    if (resolution <= 0 || !m_LightTransform) return;
    // A cone of 90 degrees at resolution 30 has step 3 and first 135, so 31 rays run from 135 to
    // 225. A full 360 at resolution 360 runs from 0 to 359; one more ray would repeat the first.
    int count = resolution + (m_LightAngle.isFullAngle() ? 0 : 1);
    float step = m_LightAngle.m_Angle / static_cast<float>(resolution);
    float first = 180 - m_LightAngle.m_Angle * 0.5f;
    // The sines and cosines are worked out again only when resolution, cone or turn changes. The
    // key starts at -1, which no accepted resolution equals, so the first call fills the table.
    if (m_FanKey[0] != static_cast<float>(resolution) || m_FanKey[1] != m_LightAngle.m_Angle ||
        m_FanKey[2] != m_LightAngle.m_Rotate) {
        m_FanDirections.resize(static_cast<size_t>(count));
        for (int i = 0; i < count; ++i) {
            float r = (m_LightAngle.m_Rotate + (step * static_cast<float>(i) + first)) * eng::kDeg2Rad;
            m_FanDirections[static_cast<size_t>(i)] = {std::cos(r), std::sin(r)};
        }
        m_FanKey[0] = static_cast<float>(resolution);
        m_FanKey[1] = m_LightAngle.m_Angle;
        m_FanKey[2] = m_LightAngle.m_Rotate;
    }
    // The stored directions are local and already include m_Rotate, while the angle passed along
    // leaves it out. A light that merely moves or turns with its object can therefore reuse the
    // table.
    for (int i = 0; i < count; ++i)
        fanRay(m_FanDirections[static_cast<size_t>(i)], step * static_cast<float>(i) + first);
}

void Light2DRaycast::RaycastCollider(eng::Collider* collider) {
    if (!collider || !m_LightTransform) return;
    Collider2DRaycaster* caster = nullptr;
    switch (collider->shapeKind()) {
        case eng::ColliderShape::Box:
            caster = boxColliderRaycaster.get();
            break;
        case eng::ColliderShape::Circle:
            caster = circleColliderRaycaster.get();
            break;
        case eng::ColliderShape::EdgeChain:
            caster = edgeColliderRaycaster.get();
            break;
        case eng::ColliderShape::Polygon:
            caster = polygonColliderRaycaster.get();
            break;
        case eng::ColliderShape::Capsule:
        case eng::ColliderShape::Other:
            return;
    }
    caster->Raycast(*m_LightTransform, m_LightRadius, *collider);
}

void Light2DRaycast::RaycastCrossings(eng::Collider* const* colliders, int count) {
    if (m_LightTransform) m_Crossings.Raycast(*this, colliders, count);
}

void Light2DRaycast::SortResults() {
    forgetSurfacePoints();  // they point into the results by place
    // The fan comes first and in order already: sort what follows, then merge.
    RaycastInfo* first = m_Results.begin();
    RaycastInfo* last = m_Results.end();
    // Finds where the ascending run ends, which is at least the whole fan when that was cast
    // first. With 361 fan rays and 40 corner rays, no more than those 40 need a real sort.
    RaycastInfo* sorted = std::is_sorted_until(first, last, m_RaycastSortComparer);
    if (sorted == last) return;
    std::sort(sorted, last, m_RaycastSortComparer);
    // std::merge may not write over its own input, so the merged list is built in the scratch
    // array and copied back.
    m_SortScratch.resize(static_cast<size_t>(last - first));
    std::merge(first, sorted, sorted, last, m_SortScratch.begin(), m_RaycastSortComparer);
    std::copy(m_SortScratch.begin(), m_SortScratch.end(), first);
}

inline eng::RaycastHit2D Light2DRaycast::cast(Vec2 origin, Vec2 direction, float distance) {
    ++m_RayCount;
    // The choice is made for each ray: one that Covers rejects goes to the physics world, even
    // while the overlap is in use.
    if (m_UseOverlap && m_Overlap.Covers(origin, distance)) return m_Overlap.Raycast(origin, direction, distance);
    if (!m_Physics) return {};
    return m_Physics->raycast(origin, direction, distance, m_LayerMask);
}

inline void Light2DRaycast::add(eng::Collider* collider, Vec2 localPosition, float angle) {
    if (!isFinite(localPosition)) return;
    m_Results.Add({collider, angle, localPosition});
}

inline const eng::Affine2& Light2DRaycast::toLocal(const eng::SceneObject& lightTransform) const {
    // Compared by address: the light given to Init gets the matrix kept for this computation,
    // another object is asked for its own.
    return &lightTransform == m_LightTransform ? m_ToLocal : lightTransform.worldToLocal();
}

inline void Light2DRaycast::rayTo(eng::SceneObject& lightTransform, Vec2 worldPosition) {
    if (!isFinite(worldPosition)) return;
    const eng::Affine2& local = toLocal(lightTransform);
    Vec2 v = worldPosition - m_LightPosition;
    // The angle comes from the target's direction, not from the hit, and is tested before the
    // cast, so a point outside the cone costs no ray.
    float a = m_LightAngle.ToAngle(local.applyDir(v));
    if (!m_LightAngle.IsOnAngle(a)) return;
    eng::RaycastHit2D hit = cast(m_LightPosition, v, v.length());
    Vec2 end = hit ? hit.point : worldPosition;
    add(hit.collider, local.apply(end), a);
}

inline void Light2DRaycast::rayAlong(eng::SceneObject& lightTransform, Vec2 worldDirection, float worldDistance) {
    if (!isFinite(worldDirection)) return;
    const eng::Affine2& local = toLocal(lightTransform);
    float a = m_LightAngle.ToAngle(local.applyDir(worldDirection));
    if (!m_LightAngle.IsOnAngle(a)) return;
    eng::RaycastHit2D hit = cast(m_LightPosition, worldDirection, worldDistance);
    // The direction may have any length, so it is made a unit vector before scaling. A corner 3
    // units away with a reach of 10 must end the ray at 10, not at 30.
    Vec2 end = hit ? hit.point : m_LightPosition + unitOrZero(worldDirection) * worldDistance;
    add(hit.collider, local.apply(end), a);
}

inline void Light2DRaycast::fanRay(Vec2 localDirection, float localAngle) {
    // There is no cone test here: the fan's angles lie in the cone by construction, and
    // RaycastAngle takes its caller's word. The angle is stored as given instead of being
    // recomputed from the direction, whose rounding could upset the ascending order SortResults
    // profits from.
    Vec2 d = m_ToWorld.applyDir(localDirection);
    Vec2 origin = m_LightPosition;
    float reach = m_LightRadius.m_WorldRadius;
    eng::RaycastHit2D hit = cast(origin, d, reach);
    Vec2 end = hit ? hit.point : origin + unitOrZero(d) * reach;
    add(hit.collider, m_ToLocal.apply(end), localAngle);
}

void Light2DRaycast::RaycastAngle(float localAngle) {
    if (!m_LightTransform) return;
    float r = (m_LightAngle.m_Rotate + localAngle) * eng::kDeg2Rad;
    fanRay({std::cos(r), std::sin(r)}, localAngle);
}

void Light2DRaycast::WorldRaycast(eng::SceneObject& lightTransform, Vec2 worldPosition) {
    rayTo(lightTransform, worldPosition);
}

void Light2DRaycast::WorldRaycast(eng::SceneObject& lightTransform, Vec2 worldDirection, float worldDistance) {
    rayAlong(lightTransform, worldDirection, worldDistance);
}

void Light2DRaycast::RaycastCrossingPoint(Vec2 worldPosition) {
    if (!m_LightTransform || !isFinite(worldPosition)) return;
    Vec2 v = worldPosition - m_LightPosition;
    float a = m_LightAngle.ToAngle(m_ToLocal.applyDir(v));
    if (!m_LightAngle.IsOnAngle(a)) return;
    // For a point 5 units away the ray is 5.0005 long. The cone test above and the stored angle
    // still use the point itself.
    eng::RaycastHit2D hit = cast(m_LightPosition, v, v.length() * (1 + kCrossingOvershoot));
    Vec2 end = hit ? hit.point : worldPosition;
    add(hit.collider, m_ToLocal.apply(end), a);
}

void Light2DRaycast::RaycastColliderSurfacePoint(Vec2 worldPosition) {
    if (!m_LightTransform || !isFinite(worldPosition)) return;
    // Colliders that share a corner, or outlines crossing there, name the
    // same point again: its rays would find what they found the first time.
    const uint32_t x = std::bit_cast<uint32_t>(worldPosition.x), y = std::bit_cast<uint32_t>(worldPosition.y);
    // The lookup may enlarge the table, but nothing below does so before the slot is filled, so
    // the reference stays valid.
    PointSlot& slot = pointSlot(x, y);
    if (slot.computation == m_Computation) {
        const SurfacePoint& s = m_SurfacePoints[static_cast<size_t>(slot.point)];
        // The earlier results are appended again, so the list has the same entries as if the rays
        // had been cast twice, while rayCount stays put.
        for (int i = 0; i < s.count; ++i) {
            // Copied out first, so that no reference into m_Results is held while Add changes it.
            const RaycastInfo copy = m_Results[s.first + i];
            m_Results.Add(copy);
        }
        return;
    }
    // The slot names the index that the push_back at the end will create. Until then it points
    // past the list, so no lookup may happen in between; the three rays make none.
    slot = {m_Computation, static_cast<int>(m_SurfacePoints.size())};
    const int first = m_Results.length();
    rayTo(*m_LightTransform, worldPosition);
    Vec2 v = worldPosition - m_LightPosition;
    rayAlong(*m_LightTransform, kLeftRotation * v, m_LightRadius.m_WorldRadius);
    rayAlong(*m_LightTransform, kRightRotation * v, m_LightRadius.m_WorldRadius);
    // The count runs from 0 to 3, as rays outside the cone add nothing. A count of 0 is remembered
    // too and spares the cone tests next time.
    m_SurfacePoints.push_back({x, y, first, m_Results.length() - first});
}

Light2DRaycast::PointSlot& Light2DRaycast::pointSlot(uint32_t x, uint32_t y) {
    // With 1024 slots, the lookup made while 512 points are stored needs 1026 and doubles the
    // table to 2048. The nested calls then find room enough, so the recursion goes one level deep.
    if (2 * (m_SurfacePoints.size() + 1) > m_PointSlots.size()) {
        // Kept at most half full: grow and put the points back.
        m_PointSlots.assign(2 * m_PointSlots.size(), PointSlot{});
        for (size_t i = 0; i < m_SurfacePoints.size(); ++i) {
            PointSlot& s = pointSlot(m_SurfacePoints[i].x, m_SurfacePoints[i].y);
            s = {m_Computation, static_cast<int>(i)};
        }
    }
    const size_t mask = m_PointSlots.size() - 1;
    // Probes slot after slot, wrapping at the end. The loop has no bound of its own: it ends
    // because at least half of the slots are empty.
    for (size_t i = ((x * 0x9E3779B1u) ^ (y * 0x85EBCA77u) ^ (y >> 15)) & mask;; i = (i + 1) & mask) {
        PointSlot& s = m_PointSlots[i];
        if (s.computation != m_Computation) return s;
        const SurfacePoint& p = m_SurfacePoints[static_cast<size_t>(s.point)];
        if (p.x == x && p.y == y) return s;
    }
}

void Light2DRaycast::AddRaycastResult(eng::Collider* collider, Vec2 localPosition, float angle) {
    add(collider, localPosition, angle);
}

eng::RaycastHit2D Light2DRaycast::Raycast(Vec2 origin, Vec2 direction, float distance) {
    return cast(origin, direction, distance);
}

}  // namespace Light2D
