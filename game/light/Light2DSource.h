#pragma once
// A light drawn by the sprite renderer on its own object.
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/light/Light2DBase.h"

namespace eng {
class SpriteRenderer;
}

namespace Light2D {

class Light2DSource : public Light2DBase {
public:
    std::shared_ptr<eng::Sprite> GetRendererSprite() const override;
    void SetRendererSprite(std::shared_ptr<eng::Sprite> sprite) override;

    // The renderer's sprite. Setting it also makes it the light's source, so
    // the next update swaps in a fresh copy to reshape.
    std::shared_ptr<eng::Sprite> sprite() const override;
    void setSprite(std::shared_ptr<eng::Sprite> s) override;
    // The renderer's colour (white without a renderer).
    eng::Color color() const;
    void setColor(eng::Color c);

    // The sprite renderer on this object, looked up once; nullptr without one.
    eng::SpriteRenderer* spriteRenderer() const;

private:
    mutable eng::Ref<eng::SpriteRenderer> m_Renderer;
};

}  // namespace Light2D
