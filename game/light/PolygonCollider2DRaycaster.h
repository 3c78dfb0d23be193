#pragma once
// Corner and crossing rays along the first outline of a polygon collider.
#include "game/light/Collider2DRaycaster.h"

namespace Light2D {

class PolygonCollider2DRaycaster : public Collider2DRaycaster {
public:
    using Collider2DRaycaster::Collider2DRaycaster;
    void Raycast(eng::SceneObject& lightTransform, const Light2DRadius& lightRadius, eng::Collider& collider) override;
};

}  // namespace Light2D
