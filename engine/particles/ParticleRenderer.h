#pragma once
// Draws the particles of the ParticleSystem on its object as quads: the
// sprite's picture, or a plain square of the particle's colour without one.
// Each quad is centred on its particle, `size` units wide, turned by the
// particle's rotation, tinted by the particle's colour times `color`.
//
// Particles draw through the ParticleRenderSystem's overlay: after the world's
// sprites of every camera and before the UI, ordered among themselves by
// sorting layer, then order in layer, then creation order.
#include <memory>
#include <string>
#include <vector>

#include <SDL.h>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/Sprite.h"

namespace eng {

class Camera;
class ParticleSystem;
class RenderDevice;

class ParticleRenderer : public Component {
public:
    ParticleRenderer();
    ~ParticleRenderer() override;

    const std::shared_ptr<Sprite>& sprite() const { return sprite_; }
    void setSprite(std::shared_ptr<Sprite> s) { sprite_ = std::move(s); }
    Color color() const { return color_; }
    void setColor(Color c) { color_ = c; }
    int sortingLayer() const { return layer_; }
    void setSortingLayer(int value) { layer_ = value; }
    int sortingOrder() const { return order_; }
    void setSortingOrder(int order) { order_ = order; }

    // Quads drawn by the last drawAll.
    static int lastDrawnQuads();
    // Every enabled renderer through every camera that sees it.
    static void drawAll(RenderDevice& device);

    // Fields: sprite, color, sortingLayer (name), sortingOrder.
    void read(FieldReader& fields) override;
    void onEnable() override;
    void onDisable() override;

private:
    void drawFor(RenderDevice& device, const Camera& cam, std::vector<SDL_Vertex>& verts,
                 std::vector<uint16_t>& indices) const;

    std::shared_ptr<Sprite> sprite_;
    Color color_ = Color::white();
    int layer_ = 0;
    int order_ = 0;
    unsigned seq_ = 0;
    int slot_ = -1;
};

}  // namespace eng
