#pragma once
// A light that is the sprite mask on its own object: it reveals the sprites
// that are visible inside masks, within the lit area only.
#include "engine/core/Ref.h"
#include "game/light/Light2DBase.h"

namespace eng {
class SpriteMask;
}

namespace Light2D {

class Light2DMask : public Light2DBase {
public:
    std::shared_ptr<eng::Sprite> GetRendererSprite() const override;
    void SetRendererSprite(std::shared_ptr<eng::Sprite> sprite) override;

    // The sprite mask on this object, looked up once; nullptr without one.
    eng::SpriteMask* spriteMask() const;

private:
    mutable eng::Ref<eng::SpriteMask> m_Mask;
};

}  // namespace Light2D
