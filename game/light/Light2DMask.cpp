/*
 * Connects the base light's sprite reads and writes to the mask on the same object; without a
 * mask, reads give null and writes do nothing.
 */
#include "game/light/Light2DMask.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/render/SpriteMask.h"

ENGINE_REGISTER_COMPONENT_AS(Light2D::Light2DMask, "Light2DMask");

namespace Light2D {

eng::SpriteMask* Light2DMask::spriteMask() const {
    // An empty result is not kept, so a later call searches again.
    if (!m_Mask) m_Mask = eng::refTo(getComponent<eng::SpriteMask>());
    return m_Mask.get();
}

std::shared_ptr<eng::Sprite> Light2DMask::GetRendererSprite() const {
    eng::SpriteMask* m = spriteMask();
    return m ? m->sprite() : nullptr;
}

void Light2DMask::SetRendererSprite(std::shared_ptr<eng::Sprite> sprite) {
    if (eng::SpriteMask* m = spriteMask()) m->setSprite(std::move(sprite));
}

}  // namespace Light2D
