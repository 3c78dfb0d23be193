#pragma once
// Corner rays at the two points where the light's tangents touch a circle.
// When both lie within reach that is all; a circle across the edge of the
// light's reach also gets corner rays at the tangent point that is within
// reach and a ray at each point where it crosses the light's circle (so a
// small circle there is not lost between two fan rays). A light inside the
// circle has no tangents and adds nothing.
#include "game/light/Collider2DRaycaster.h"

namespace Light2D {

class CircleCollider2DRaycaster : public Collider2DRaycaster {
public:
    using Collider2DRaycaster::Collider2DRaycaster;
    void Raycast(eng::SceneObject& lightTransform, const Light2DRadius& lightRadius, eng::Collider& collider) override;
};

}  // namespace Light2D
