#pragma once
// A picture in a UI rectangle. Simple stretches the sprite over the
// rectangle (or fits it, keeping its aspect, with preserveAspect); Filled
// shows the part given by fillAmount: a bar from one edge (Horizontal,
// Vertical) or a pie from the centre (Radial360). Without a sprite the
// rectangle is filled with the colour.
//
// File fields: sprite, color, raycastTarget, imageType (0 Simple, 1 Filled),
// fillMethod, fillOrigin, fillAmount, fillClockwise, preserveAspect.
#include <memory>

#include "engine/ui/Graphic.h"

namespace eng {

class Sprite;

class Image : public Graphic {
public:
    enum class Type { Simple, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial360 };
    // Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top.
    // Radial360: 0 bottom, 1 right, 2 top, 3 left.
    using FillOrigin = int;

    const std::shared_ptr<Sprite>& sprite() const { return sprite_; }
    void setSprite(std::shared_ptr<Sprite> s) { sprite_ = std::move(s); }
    Type type() const { return type_; }
    void setType(Type t) { type_ = t; }
    FillMethod fillMethod() const { return fillMethod_; }
    void setFillMethod(FillMethod m) { fillMethod_ = m; }
    FillOrigin fillOrigin() const { return fillOrigin_; }
    void setFillOrigin(FillOrigin o) { fillOrigin_ = o; }
    float fillAmount() const { return fillAmount_; }
    void setFillAmount(float f) { fillAmount_ = clamp01(f); }
    bool fillClockwise() const { return clockwise_; }
    void setFillClockwise(bool on) { clockwise_ = on; }
    bool preserveAspect() const { return preserveAspect_; }
    void setPreserveAspect(bool on) { preserveAspect_ = on; }

    // Sizes the rectangle to the sprite's pixels (one canvas unit each).
    void setNativeSize();

    // The part of the rectangle that shows the sprite (preserveAspect fits it).
    Rect drawnRect() const;
    void draw(UiDrawContext& ctx) override;
    void read(FieldReader& fields) override;

private:
    void drawFilled(UiDrawContext& ctx, const Rect& r, const std::shared_ptr<Texture>& tex, const Rect& uv, Color c);

    std::shared_ptr<Sprite> sprite_;
    Type type_ = Type::Simple;
    FillMethod fillMethod_ = FillMethod::Horizontal;
    FillOrigin fillOrigin_ = 0;
    float fillAmount_ = 1;
    bool clockwise_ = true;
    bool preserveAspect_ = false;
};

}  // namespace eng
