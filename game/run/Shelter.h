#pragma once
// Stage furniture the girl hides behind: its collider lies on the cat's event
// light's layers, so the light's rays stop at it.
// Lights do not change it: it takes the light notifications with empty
// bodies, so a detecting light that touches it has a receiver. This is the
// base that the level-run work extends with its kinds.
#include "engine/core/Component.h"
#include "game/light/ILight2DReceiver.h"

class Shelter : public eng::Component, public Light2D::ILight2DReceiver {
public:
    void OnEnterLight2D(Light2D::Light2DBase& light) override;
    void OnExitLight2D(Light2D::Light2DBase& light) override;
};
