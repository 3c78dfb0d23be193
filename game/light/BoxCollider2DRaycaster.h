#pragma once
// Corner rays at the four corners of a box within reach, and rays where its
// sides cross the light's circle.
#include "game/light/Collider2DRaycaster.h"

namespace Light2D {

class BoxCollider2DRaycaster : public Collider2DRaycaster {
public:
    using Collider2DRaycaster::Collider2DRaycaster;
    void Raycast(eng::SceneObject& lightTransform, const Light2DRadius& lightRadius, eng::Collider& collider) override;
};

}  // namespace Light2D
