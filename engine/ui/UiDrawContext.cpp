/*
 * Turns rectangles and fans given in an object's own space into device draws in view pixels.
 * Points go through the object's matrix and then the canvas's; an upright rectangle becomes one
 * fill or copy, while a turned or mirrored one is handed on as a fan of triangles. A stack of view
 * rectangles, each already cut by the one beneath it, drives the SDL clip and lets draws return
 * early when nothing can show.
 */
#include "engine/ui/UiDrawContext.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/render/RenderDevice.h"
#include "engine/ui/Canvas.h"

namespace eng {

UiDrawContext::UiDrawContext(RenderDevice& device, const Canvas& canvas) : device_(device), canvas_(canvas) {}

Affine2 UiDrawContext::toView(const SceneObject& obj) const { return canvas_.worldToViewMatrix() * obj.localToWorld(); }

void UiDrawContext::drawQuad(const SceneObject& obj, const Rect& local, const std::shared_ptr<Texture>& texture,
                             const Rect& uv, Color color) {
    if (color.a <= 0 || local.w == 0 || local.h == 0 || clippedAway()) return;
    Affine2 m = toView(obj);
    ++draws_;
    // Unrotated (the usual case): one copy, which the software renderer does fastest.
    if (m.b == 0 && m.c == 0 && m.a > 0 && m.d < 0) {
        // Local y runs up and view y runs down, so m.d is negative and the local top edge gives
        // the top of the target. With m.d = -2 and an offset of 100, a rectangle at y 10 with
        // height 20 starts at 100 - 60 = 40 and is 40 high.
        Vec2 tl = m.apply({local.x, local.y + local.h});
        Rect dst{tl.x, tl.y, local.w * m.a, -local.h * m.d};
        if (!texture) {
            device_.fillRect(dst, color);
            return;
        }
        // The device takes the source in texels, so the fractions are scaled: uv.x 0.25 of a 256
        // wide texture starts at 64.
        Rect src{uv.x * texture->width(), uv.y * texture->height(), uv.w * texture->width(), uv.h * texture->height()};
        device_.drawTexture(texture, src, dst, color);
        return;
    }
    // Centre first, then the four corners as the rim. Local y is up but uv y is down, so the
    // bottom corners take uv.y + uv.h.
    Vec2 pts[5] = {local.center(),
                   {local.x, local.y},
                   {local.x, local.y + local.h},
                   {local.x + local.w, local.y + local.h},
                   {local.x + local.w, local.y}};
    Vec2 uvs[5] = {{uv.x + uv.w * 0.5f, uv.y + uv.h * 0.5f},
                   {uv.x, uv.y + uv.h},
                   {uv.x, uv.y},
                   {uv.x + uv.w, uv.y},
                   {uv.x + uv.w, uv.y + uv.h}};
    // drawFan counts the draw itself, so the count made above is taken back.
    --draws_;
    drawFan(obj, pts, uvs, texture, color, true);
}

void UiDrawContext::drawFan(const SceneObject& obj, std::span<const Vec2> points, std::span<const Vec2> uvs,
                            const std::shared_ptr<Texture>& texture, Color color, bool closed) {
    if (points.size() < 3 || uvs.size() != points.size() || color.a <= 0 || clippedAway()) return;
    Affine2 m = toView(obj);
    SDL_Color c = toSdlColor(color);
    std::vector<SDL_Vertex> verts(points.size());
    for (size_t i = 0; i < points.size(); ++i) {
        Vec2 p = m.apply(points[i]);
        verts[i] = SDL_Vertex{{p.x, p.y}, c, {uvs[i].x, uvs[i].y}};
    }
    std::vector<uint16_t> idx;
    // Five points give the triangles 0-1-2, 0-2-3 and 0-3-4; closing adds 0-4-1. With three points
    // the closing triangle would only repeat the first.
    for (size_t i = 1; i + 1 < points.size(); ++i) {
        idx.push_back(0);
        idx.push_back(static_cast<uint16_t>(i));
        idx.push_back(static_cast<uint16_t>(i + 1));
    }
    if (closed && points.size() > 3) {
        idx.push_back(0);
        idx.push_back(static_cast<uint16_t>(points.size() - 1));
        idx.push_back(1);
    }
    ++draws_;
    device_.drawTriangles(texture, verts, idx);
}

void UiDrawContext::pushClip(const Rect& view) {
    Rect r = view;
    if (!clips_.empty()) {
        const Rect& o = clips_.back();
        float x0 = std::max(o.x, r.x), y0 = std::max(o.y, r.y);
        float x1 = std::min(o.x + o.w, r.x + r.w), y1 = std::min(o.y + o.h, r.y + r.h);
        // Rectangles that do not overlap give size 0 instead of a negative one, which clippedAway
        // then reports. Spans 0..100 and 80..150 leave x 80 with width 20.
        r = {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
    }
    clips_.push_back(r);
    applyClip();
}

void UiDrawContext::popClip() {
    if (!clips_.empty()) clips_.pop_back();
    applyClip();
}

void UiDrawContext::applyClip() {
    if (clips_.empty()) {
        SDL_RenderSetClipRect(device_.sdl(), nullptr);
        return;
    }
    const Rect& r = clips_.back();
    // Rounds outwards so that partly covered edge pixels stay visible: x 10.4 with width 5.2
    // covers pixels 10 to 16, a width of 6.
    SDL_Rect sr{static_cast<int>(std::floor(r.x)), static_cast<int>(std::floor(r.y)),
                static_cast<int>(std::ceil(r.x + r.w) - std::floor(r.x)),
                static_cast<int>(std::ceil(r.y + r.h) - std::floor(r.y))};
    // An empty clip must still be passed as a rectangle, because a null pointer would turn
    // clipping off.
    if (sr.w <= 0 || sr.h <= 0) sr = {-1, -1, 0, 0};
    SDL_RenderSetClipRect(device_.sdl(), &sr);
}

}  // namespace eng
