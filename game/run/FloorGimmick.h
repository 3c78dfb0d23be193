#pragma once
// A floor tile that changes how the girl moves while she stands on it. Its
// collider lies on the cat's event light's layers.
// Lights do not change it: it takes the light notifications with empty
// bodies, so a detecting light that touches it has a receiver. This is the
// base that the level-run work extends with its kinds.
#include "engine/core/Component.h"
#include "game/light/ILight2DReceiver.h"

class FloorGimmick : public eng::Component, public Light2D::ILight2DReceiver {
public:
    void OnEnterLight2D(Light2D::Light2DBase& light) override;
    void OnExitLight2D(Light2D::Light2DBase& light) override;
};
