#pragma once
// The per-update work of one light: cast its rays against the colliders in
// reach and reshape the light's own sprite copy into the lit polygon, a fan
// of triangles around the light. Every array is kept between updates, so a
// light in a steady scene allocates nothing.
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/light/Light2DAngle.h"
#include "game/light/Light2DOverlap.h"
#include "game/light/Light2DRadius.h"
#include "game/light/Light2DRaycast.h"

namespace eng {
class SceneObject;
class Sprite;
}  // namespace eng

namespace Light2D {

class Light2DProperties;

class Light2DSpriteUpdater {
public:
    Light2DSpriteUpdater();

    // Recomputes the rays and the mesh. A resolution of 2 or less leaves
    // both as they were; a light whose transform or radius is not finite
    // lights nothing (its mesh stays).
    void UpdateLightSprite(eng::SceneObject& lightTransform, eng::Sprite& sprite, const Light2DProperties& properties);
    // Replaces the sprite's geometry with the fan of the current results
    // (nothing when there are none).
    void DrawShadow(eng::Sprite& sprite, eng::SceneObject& lightTransform, const Light2DProperties& properties);

    const ScalableArray<RaycastInfo>& results() const { return m_LightRaycast.results(); }
    // The objects of the colliders named by the last computed results, each
    // once; dead ones read as null.
    const std::vector<eng::Ref<eng::SceneObject>>& litObjects() const { return m_LitObjects; }
    // Computations so far (resolution and sprite checks passed).
    int computeCount() const { return m_ComputeCount; }

    Light2DRaycast& raycast() { return m_LightRaycast; }
    Light2DOverlap& overlap() { return m_LightOverlap; }
    // Cast every ray against the physics world instead of the overlap's colliders.
    void setForceWorldRaycasts(bool on) { m_LightRaycast.setForceWorldRaycasts(on); }

private:
    void collectLitObjects();

    Light2DAngle m_LightAngle;
    Light2DRadius m_LightRadius;
    Light2DOverlap m_LightOverlap{1024};
    Light2DRaycast m_LightRaycast{1024};
    std::vector<eng::Vec2> m_Vertices;  // sprite space, pixels
    std::vector<uint16_t> m_Triangles;
    std::vector<eng::SceneObject*> m_Scratch;
    std::vector<eng::Ref<eng::SceneObject>> m_LitObjects;
    int m_ComputeCount = 0;
};

}  // namespace Light2D
