/*
 * Registers one overlay on a RenderSystem that calls ParticleRenderer::drawAll, from the
 * constructor if a renderer is given, otherwise through attach or frameBegin.
 */
#include "engine/particles/ParticleRenderSystem.h"

#include "engine/core/World.h"
#include "engine/particles/ParticleRenderer.h"
#include "engine/render/RenderSystem.h"

namespace eng {

ParticleRenderSystem::ParticleRenderSystem(RenderSystem* renderer) {
    if (renderer) attach(*renderer);
}

void ParticleRenderSystem::attach(RenderSystem& renderer) {
    // A second overlay would draw the particles twice.
    if (attached_) return;
    attached_ = true;
    renderer.addOverlay([](RenderDevice& device) { ParticleRenderer::drawAll(device); }, kOverlayOrder);
}

void ParticleRenderSystem::frameBegin(World& world) {
    if (!attached_) {
        if (auto* rs = world.system<RenderSystem>()) attach(*rs);
    }
}

}  // namespace eng
