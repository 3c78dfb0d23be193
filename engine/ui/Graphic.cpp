/*
 * Works out the colour and texture a graphic draws with and whether a point hits it. Both
 * drawColor and drawTexture go through the object's UiColorEffect, and a disabled effect leaves
 * both results as they were.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/FieldReader.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiColorEffect.h"
#include "engine/ui/UiDrawContext.h"

namespace eng {

RectTransform* Graphic::rectTransform() const { return getComponent<RectTransform>(); }

bool Graphic::raycast(Vec2 worldPoint) const {
    auto* rt = rectTransform();
    // Without a rectangle nothing is hit. raycastTarget_ is not consulted here.
    return rt && rt->containsWorldPoint(worldPoint);
}

Color Graphic::drawColor(const UiDrawContext& ctx, bool textured) const {
    // Multiplied per channel: alpha 0.8, tint alpha 1 and group alpha 0.5 give 0.4, which the
    // effect then receives.
    Color c{color_.r * tint_.r, color_.g * tint_.g, color_.b * tint_.b, color_.a * tint_.a * ctx.alpha()};
    if (auto* fx = getComponent<UiColorEffect>(); fx && fx->enabled()) c = fx->applyToColor(c, textured);
    return c;
}

std::shared_ptr<Texture> Graphic::drawTexture(const std::shared_ptr<Texture>& texture) const {
    if (auto* fx = getComponent<UiColorEffect>(); fx && fx->enabled()) return fx->applyToTexture(texture);
    return texture;
}

void Graphic::read(FieldReader& f) {
    f.read("color", color_);
    f.read("raycastTarget", raycastTarget_);
}

void Graphic::onCreate() {
    if (!rectTransform()) object().addComponent<RectTransform>();
}

}  // namespace eng
