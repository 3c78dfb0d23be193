/*
 * Routes a light's sprite and colour through the sprite renderer on its object, with null or white
 * read and renderer writes skipped when there is none.
 */
#include "game/light/Light2DSource.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/render/SpriteRenderer.h"

ENGINE_REGISTER_COMPONENT_AS(Light2D::Light2DSource, "Light2DSource");

namespace Light2D {

eng::SpriteRenderer* Light2DSource::spriteRenderer() const {
    // An empty result is not remembered as final: the next call searches again, so a renderer
    // added later is found.
    if (!m_Renderer) m_Renderer = eng::refTo(getComponent<eng::SpriteRenderer>());
    return m_Renderer.get();
}

std::shared_ptr<eng::Sprite> Light2DSource::GetRendererSprite() const {
    eng::SpriteRenderer* r = spriteRenderer();
    return r ? r->sprite() : nullptr;
}

void Light2DSource::SetRendererSprite(std::shared_ptr<eng::Sprite> sprite) {
    if (eng::SpriteRenderer* r = spriteRenderer()) r->setSprite(std::move(sprite));
}

std::shared_ptr<eng::Sprite> Light2DSource::sprite() const { return GetRendererSprite(); }

void Light2DSource::setSprite(std::shared_ptr<eng::Sprite> s) {
    // Stored before the move below, which leaves s empty.
    m_SourceSprite = s;
    SetRendererSprite(std::move(s));
}

eng::Color Light2DSource::color() const {
    eng::SpriteRenderer* r = spriteRenderer();
    return r ? r->color() : eng::Color::white();
}

void Light2DSource::setColor(eng::Color c) {
    if (eng::SpriteRenderer* r = spriteRenderer()) r->setColor(c);
}

}  // namespace Light2D
