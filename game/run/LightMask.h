#pragma once
// Marks a blocker that bounds a light's lit area: its colliders lie on the
// light's layers, so the rays stop at it.
// Lights do not change it: it takes the light notifications with empty
// bodies, so a detecting light that touches it has a receiver. This is the
// base that the level-run work builds on (it has no fields of its own).
#include "engine/core/Component.h"
#include "game/light/ILight2DReceiver.h"

class LightMask : public eng::Component, public Light2D::ILight2DReceiver {
public:
    void OnEnterLight2D(Light2D::Light2DBase& light) override;
    void OnExitLight2D(Light2D::Light2DBase& light) override;
};
