/*
 * Runs one light's update from start to end: sync physics, find the colliders in reach, cast and
 * sort the rays, note which objects were hit, then rebuild the sprite's triangles. The steps hand
 * data on through the raycaster's result list, which both the lit objects and the mesh are read
 * from. The mesh joins neighbouring results, so they must be in angle order by the time DrawShadow
 * runs.
 */
#include "game/light/Light2DSpriteUpdater.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Sprite.h"
#include "game/light/Light2DProperties.h"

namespace Light2D {

using eng::Vec2;

namespace {

bool finiteMap(const eng::Affine2& m) {
    for (float v : {m.a, m.b, m.c, m.d, m.tx, m.ty}) {
        if (!std::isfinite(v)) return false;
    }
    return true;
}

// Mesh indices are 16 bits wide.
constexpr size_t kMaxVertices = 65536;

}  // namespace

Light2DSpriteUpdater::Light2DSpriteUpdater() {
    m_Scratch.reserve(64);
    m_LitObjects.reserve(64);
}

void Light2DSpriteUpdater::UpdateLightSprite(eng::SceneObject& lightTransform, eng::Sprite& sprite,
                                             const Light2DProperties& properties) {
    if (properties.m_Resolution <= 2) return;
    ++m_ComputeCount;
    eng::World* world = lightTransform.world();
    eng::PhysicsWorld* physics = world ? &eng::PhysicsWorld::of(*world) : nullptr;
    // One sync for all the queries below instead of one per query.
    bool autoSync = physics && physics->autoSyncTransforms();
    // The explicit sync makes pending moves visible to the queries. The previous setting is put
    // back after the last query, so an early return added in between would leave automatic syncing
    // off.
    if (physics) {
        physics->setAutoSyncTransforms(false);
        physics->syncTransforms();
    }

    m_LightAngle.Init(properties.m_Angle, properties.m_Rotation);
    m_LightRadius.Init(lightTransform, sprite, properties.m_Radius);
    m_LightRaycast.Init(lightTransform, m_LightRadius, m_LightAngle, properties.m_LayerMask);
    m_LightOverlap.results().Clear();
    float reach = m_LightRadius.GetWorldRadius();
    // When this fails, the results are still empty from Init, so DrawShadow returns at once and
    // the lit list becomes empty.
    if (finiteMap(lightTransform.localToWorld()) && std::isfinite(reach) && std::isfinite(m_LightAngle.m_Rotate)) {
        // The overlap comes first so that the fan, too, is cast against its colliders only.
        m_LightOverlap.CircleOverlap(lightTransform, reach, properties.m_LayerMask);
        auto& inReach = m_LightOverlap.results();
        m_LightRaycast.UseOverlap(inReach.data(), inReach.length());
        m_LightRaycast.RaycastByResolution(properties.m_Resolution);
        // With nothing in reach the fan is the whole result and already ascends, so no sort is
        // needed.
        if (inReach.length() > 0) {
            for (eng::Collider* c : inReach) m_LightRaycast.RaycastCollider(c);
            m_LightRaycast.RaycastCrossings(inReach.data(), inReach.length());
            m_LightRaycast.SortResults();
        }
    }
    collectLitObjects();

    if (physics) physics->setAutoSyncTransforms(autoSync);
    DrawShadow(sprite, lightTransform, properties);
}

void Light2DSpriteUpdater::collectLitObjects() {
    m_Scratch.clear();
    eng::SceneObject* last = nullptr;
    for (const RaycastInfo& r : m_LightRaycast.results()) {
        if (!r.collider) continue;
        eng::SceneObject* o = &r.collider->object();
        if (o != last) m_Scratch.push_back(o);  // sorted results name one collider in runs
        last = o;
    }
    // Sorting by address brings repeats together, which std::unique relies on. The lit objects
    // therefore come in no meaningful order.
    std::sort(m_Scratch.begin(), m_Scratch.end());
    m_Scratch.erase(std::unique(m_Scratch.begin(), m_Scratch.end()), m_Scratch.end());
    m_LitObjects.clear();
    for (eng::SceneObject* o : m_Scratch) m_LitObjects.push_back(o->ref());
}

void Light2DSpriteUpdater::DrawShadow(eng::Sprite& sprite, eng::SceneObject&, const Light2DProperties& properties) {
    const auto& results = m_LightRaycast.results();
    size_t m = static_cast<size_t>(results.length());
    if (m == 0) return;
    // The centre takes one vertex, so 65535 rays is the limit; the highest index is then 65535,
    // the largest a uint16_t holds.
    if (m + 1 > kMaxVertices) {
        eng::Log::warnOnce("light2d.mesh:" + sprite.name(),
                           "light sprite '" + sprite.name() + "': too many rays for one mesh; mesh kept");
        return;
    }
    Vec2 size = sprite.rect().size();
    // The light sits at the sprite's pivot (the centre for light sprites).
    Vec2 c = sprite.pivotPixels();
    float ppu = sprite.pixelsPerUnit();
    m_Vertices.resize(m + 1);
    m_Vertices[0] = c;
    for (size_t i = 0; i < m; ++i) {
        // Local units become pixels around the pivot: with pivot (128, 128) and 100 pixels per
        // unit, (0.5, -0.2) lands on (178, 108).
        Vec2 p = c + results[static_cast<int>(i)].localPosition * ppu;
        // Tested before the clamp, because NaN compares false with both bounds.
        if (std::isnan(p.x)) p.x = c.x;
        if (std::isnan(p.y)) p.y = c.y;
        m_Vertices[i + 1] = {eng::clampf(p.x, 0, size.x), eng::clampf(p.y, 0, size.y)};
    }
    Light2DAngle cone;
    cone.setAngle(properties.m_Angle);
    // A full circle closes the fan back to the first ray; a cone leaves the gap between its edges open.
    size_t k = cone.isFullAngle() ? m : m - 1;
    // Four rays on a full circle give triangles 0-1-2, 0-2-3, 0-3-4 and 0-4-1; a cone stops after
    // 0-3-4. A cone with a single ray gets no triangles.
    m_Triangles.resize(3 * k);
    size_t vertexCount = m + 1;
    for (size_t j = 1; j <= k; ++j) {
        size_t next = j + 1 < vertexCount ? j + 1 : 1;
        m_Triangles[3 * (j - 1)] = 0;
        m_Triangles[3 * (j - 1) + 1] = static_cast<uint16_t>(j);
        m_Triangles[3 * (j - 1) + 2] = static_cast<uint16_t>(next);
    }
    sprite.setGeometry(m_Vertices, m_Triangles);
}

}  // namespace Light2D
