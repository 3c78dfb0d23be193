/*
 * Each late update brings the source light up to date and hands its sprite to this object's
 * renderer, if there is one.
 */
#include "game/light/SpriteOfLight2D.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldReader.h"
#include "engine/render/SpriteRenderer.h"
#include "game/light/Light2DBase.h"

ENGINE_REGISTER_COMPONENT_AS(Light2D::SpriteOfLight2D, "SpriteOfLight2D");

namespace Light2D {

eng::SpriteRenderer* SpriteOfLight2D::spriteRenderer() const {
    // A failed lookup is not remembered; the next call asks again.
    if (!m_Renderer) m_Renderer = eng::refTo(getComponent<eng::SpriteRenderer>());
    return m_Renderer.get();
}

void SpriteOfLight2D::read(eng::FieldReader& fields) {
    Component::read(fields);
    fields.readRef("source", source);
}

void SpriteOfLight2D::onLateUpdate() {
    Light2DBase* light = source.get();
    if (!light) return;
    // Comes before rendererSprite so that the sprite read below is the updated light's.
    light->UpdateGeometry();
    eng::SpriteRenderer* r = spriteRenderer();
    if (!r) return;
    std::shared_ptr<eng::Sprite> shown = light->rendererSprite();
    if (r->sprite() != shown) r->setSprite(std::move(shown));
}

}  // namespace Light2D
