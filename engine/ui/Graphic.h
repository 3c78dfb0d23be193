#pragma once
// Base of everything a canvas draws (images, texts) and of the UI's raycast
// targets. The drawn colour is color × stateTint (a widget's pressed or
// disabled look) × the alpha of the canvas groups above, then the object's
// UiColorEffect if it has one.
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace eng {

class RectTransform;
class Texture;
class UiDrawContext;

class Graphic : public Component {
public:
    Color color() const { return color_; }
    void setColor(Color c) { color_ = c; }
    Color stateTint() const { return tint_; }
    void setStateTint(Color c) { tint_ = c; }
    bool raycastTarget() const { return raycastTarget_; }
    void setRaycastTarget(bool on) { raycastTarget_ = on; }

    RectTransform* rectTransform() const;

    // Draws with the context's transform, clip and group alpha.
    virtual void draw(UiDrawContext& ctx) {}
    // Whether a world (canvas) point hits this graphic: inside its rectangle.
    virtual bool raycast(Vec2 worldPoint) const;

    // The colour to draw with, before the texture (effects applied).
    Color drawColor(const UiDrawContext& ctx, bool textured) const;
    // The texture to draw, replaced by the fill effect's when there is one.
    std::shared_ptr<Texture> drawTexture(const std::shared_ptr<Texture>& texture) const;

    void read(FieldReader& fields) override;
    // Graphics need a rectangle: one is added when the object has none.
    void onCreate() override;

protected:
    Color color_ = Color::white();
    Color tint_ = Color::white();
    bool raycastTarget_ = true;
};

}  // namespace eng
