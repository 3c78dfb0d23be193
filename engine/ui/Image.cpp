/*
 * Draws a sprite or a plain colour into a UI rectangle, whole or in part. draw() takes the target
 * from drawnRect(), turns the sprite's pixel rectangle into texture fractions and emits one quad,
 * or hands the same values to drawFilled() while a Filled image is less than full. drawFilled()
 * cuts the rectangle and the texture coordinates together, so a partial fill reveals the picture
 * instead of squeezing it.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldReader.h"
#include "engine/render/Sprite.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiDrawContext.h"

namespace eng {

ENGINE_REGISTER_COMPONENT(Image);

void Image::setNativeSize() {
    auto* rt = rectTransform();
    if (!rt || !sprite_) return;
    rt->setSize({sprite_->rect().w, sprite_->rect().h});
}

Rect Image::drawnRect() const {
    auto* rt = rectTransform();
    Rect r = rt ? rt->rect() : Rect{};
    // The size checks keep zero out of the divisions below. A missing rt also leaves here, through
    // its empty rectangle, so rt is not null further down.
    if (!preserveAspect_ || !sprite_ || sprite_->rect().w <= 0 || sprite_->rect().h <= 0 || r.w <= 0 || r.h <= 0)
        return r;
    float aspect = sprite_->rect().w / sprite_->rect().h;
    Vec2 pv = rt->pivot();
    // The pivot shares out the spare room: a square sprite in a 200x100 rectangle is drawn 100
    // wide, and pivot x 0.5 moves it 50 to the right.
    if (r.w / r.h > aspect) {
        float w = r.h * aspect;
        return {r.x + (r.w - w) * pv.x, r.y, w, r.h};
    }
    float h = r.w / aspect;
    return {r.x, r.y + (r.h - h) * pv.y, r.w, h};
}

void Image::draw(UiDrawContext& ctx) {
    Rect r = drawnRect();
    std::shared_ptr<Texture> tex = sprite_ ? drawTexture(sprite_->texture()) : nullptr;
    Rect uv{0, 0, 1, 1};
    if (sprite_ && tex) {
        Rect sr = sprite_->rect();
        uv = {sr.x / tex->width(), sr.y / tex->height(), sr.w / tex->width(), sr.h / tex->height()};
    }
    Color c = drawColor(ctx, tex != nullptr);
    if (type_ == Type::Filled && fillAmount_ < 1) {
        drawFilled(ctx, r, tex, uv, c);
        return;
    }
    ctx.drawQuad(object(), r, tex, uv, c);
}

void Image::drawFilled(UiDrawContext& ctx, const Rect& r, const std::shared_ptr<Texture>& tex, const Rect& uv,
                       Color c) {
    const float f = fillAmount_;
    if (f <= 0) return;
    // Texture coordinates of a point of the rectangle (texture y runs down).
    auto uvOf = [&](Vec2 p) {
        // A rectangle with no width or height maps to fraction 0 instead of dividing by zero.
        float sx = r.w != 0 ? (p.x - r.x) / r.w : 0, sy = r.h != 0 ? (p.y - r.y) / r.h : 0;
        return Vec2{uv.x + uv.w * sx, uv.y + uv.h * (1 - sy)};
    };
    if (fillMethod_ != FillMethod::Radial360) {
        Rect part = r;
        Rect partUv = uv;
        if (fillMethod_ == FillMethod::Horizontal) {
            part.w = r.w * f;
            if (fillOrigin_ == 1) part.x = r.x + r.w - part.w;
        } else {
            part.h = r.h * f;
            if (fillOrigin_ == 1) part.y = r.y + r.h - part.h;
        }
        // Upper-left and lower-right corners, in texture order. With f 0.25 and origin 1, a 200
        // wide rectangle keeps its last 50 units and the last quarter of uv.
        Vec2 a = uvOf({part.x, part.y + part.h}), b = uvOf({part.x + part.w, part.y});
        partUv = {a.x, a.y, b.x - a.x, b.y - a.y};
        ctx.drawQuad(object(), part, tex, partUv, c);
        return;
    }
    // A pie: angles in the unit square around the centre, mapped onto the rectangle.
    static constexpr float kStart[4] = {-90, 0, 90, 180};
    // The origin is stored unchecked, so it is clamped before indexing the table.
    const float start = kStart[std::clamp(fillOrigin_, 0, 3)];
    // Angles grow counterclockwise with y up, hence the negative clockwise sweep.
    const float sweep = (clockwise_ ? -360.0f : 360.0f) * f;
    auto rim = [&](float deg) {
        float a = deg * kDeg2Rad, cx = std::cos(a), cy = std::sin(a);
        // Dividing by the larger component pushes the point from the circle out to the square's
        // edge: 45° lands on the corner (1, 1).
        float m = std::max(std::abs(cx), std::abs(cy));
        Vec2 unit{cx / m, cy / m};
        return Vec2{r.x + (unit.x + 1) * 0.5f * r.w, r.y + (unit.y + 1) * 0.5f * r.h};
    };
    std::vector<Vec2> pts{r.center(), rim(start)};
    // Corners lie at 45° + k·90°; visit the ones inside the sweep, in order.
    const float dir = sweep < 0 ? -1.0f : 1.0f;
    // Finds the nearest corner strictly past start. From -90 clockwise this is -135; with f 0.5
    // the loop below adds -135 and -225, and the pie ends at -270, the top.
    float corner = 45.0f + 90.0f * std::floor((start - 45.0f) / 90.0f);
    if (dir > 0) {
        while (corner <= start) corner += 90;
    } else {
        while (corner >= start) corner -= 90;
    }
    // The strict comparison leaves out a corner that coincides with the end point, which is added
    // next.
    for (; dir * (corner - start) < std::abs(sweep); corner += 90 * dir) pts.push_back(rim(corner));
    pts.push_back(rim(start + sweep));
    std::vector<Vec2> uvs;
    uvs.reserve(pts.size());
    for (Vec2 p : pts) uvs.push_back(uvOf(p));
    ctx.drawFan(object(), pts, uvs, tex, c);
}

void Image::read(FieldReader& f) {
    Graphic::read(f);
    f.readAsset("sprite", sprite_);
    f.readEnum("imageType", type_);  // "type" names the component in a file
    f.readEnum("fillMethod", fillMethod_);
    f.read("fillOrigin", fillOrigin_);
    if (f.read("fillAmount", fillAmount_)) fillAmount_ = clamp01(fillAmount_);
    f.read("fillClockwise", clockwise_);
    f.read("preserveAspect", preserveAspect_);
}

}  // namespace eng
