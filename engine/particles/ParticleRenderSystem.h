#pragma once
// Puts the particle renderers on the world's RenderSystem: an overlay drawn
// after the cameras' sprites and before the UI. Add it with the renderer:
//   world.addSystem(std::make_unique<ParticleRenderSystem>());
// It attaches itself at the first frame that has a RenderSystem.
#include "engine/core/System.h"

namespace eng {

class RenderSystem;

class ParticleRenderSystem : public System {
public:
    static constexpr int kOverlayOrder = 0;  // below the UI's overlay

    explicit ParticleRenderSystem(RenderSystem* renderer = nullptr);
    void attach(RenderSystem& renderer);
    void frameBegin(World& world) override;

private:
    bool attached_ = false;
};

}  // namespace eng
