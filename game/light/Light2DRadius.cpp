/*
 * Turns a radius into world units through the parent's scale and measures the sprite beside it.
 */
#include "game/light/Light2DRadius.h"

#include <algorithm>
#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/render/Sprite.h"
#include "game/light/Tools.h"

namespace Light2D {

void Light2DRadius::Init(const eng::SceneObject& lightTransform, const eng::Sprite& sprite, float radius) {
    eng::Rect b = sprite.bounds(), r = sprite.rect();
    m_SpriteRadius = 0.5f * std::min(b.w, b.h);
    m_LocalRadius = std::min(r.w, r.h);
    const eng::SceneObject* parent = lightTransform.parent();
    // The fabs keeps the reach positive when the parent is mirrored or the radius negative.
    m_WorldRadius = parent ? std::fabs(Tools::GetScaleBase(parent->lossyScale()) * radius) : std::fabs(radius);
}

}  // namespace Light2D
