#pragma once
// What a graphic draws with: the device, its canvas's mapping from object
// space to view pixels, the clip of the masks above it and the alpha of the
// canvas groups above it.
#include <memory>
#include <span>
#include <vector>

#include "engine/core/Math.h"

namespace eng {

class Canvas;
class RenderDevice;
class SceneObject;
class Texture;

class UiDrawContext {
public:
    UiDrawContext(RenderDevice& device, const Canvas& canvas);

    RenderDevice& device() const { return device_; }
    const Canvas& canvas() const { return canvas_; }
    float alpha() const { return alpha_; }
    void setAlpha(float a) { alpha_ = a; }

    // The region `uv` of `texture` (0..1, origin at the texture's top-left)
    // over the rectangle `local` of `obj` (its own space, y up). A null
    // texture fills with the colour.
    void drawQuad(const SceneObject& obj, const Rect& local, const std::shared_ptr<Texture>& texture, const Rect& uv,
                  Color color);
    // A fan: points[0] is the centre, the rest the rim in order; uvs match.
    // A closed fan also joins the last rim point to the first.
    void drawFan(const SceneObject& obj, std::span<const Vec2> points, std::span<const Vec2> uvs,
                 const std::shared_ptr<Texture>& texture, Color color, bool closed = false);

    // Intersects the clip with a view rectangle; pop restores the previous one.
    void pushClip(const Rect& view);
    void popClip();
    bool clippedAway() const { return !clips_.empty() && (clips_.back().w <= 0 || clips_.back().h <= 0); }

    int drawCount() const { return draws_; }

private:
    Affine2 toView(const SceneObject& obj) const;
    void applyClip();

    RenderDevice& device_;
    const Canvas& canvas_;
    float alpha_ = 1;
    std::vector<Rect> clips_;
    int draws_ = 0;
};

}  // namespace eng
