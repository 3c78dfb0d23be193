#pragma once
// Corner and crossing rays along the points of an edge chain (including the
// closing step from its last point back to its first, which only adds rays).
#include "game/light/Collider2DRaycaster.h"

namespace Light2D {

class EdgeCollider2DRaycaster : public Collider2DRaycaster {
public:
    using Collider2DRaycaster::Collider2DRaycaster;
    void Raycast(eng::SceneObject& lightTransform, const Light2DRadius& lightRadius, eng::Collider& collider) override;
};

}  // namespace Light2D
