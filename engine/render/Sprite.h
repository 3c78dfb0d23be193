#pragma once
// A picture to draw: a rectangle of a texture, a pivot and a pixels-per-unit
// ratio that gives it a size in local units, and its geometry (by default the
// rectangle's quad, two triangles).
//
// Spaces:
//   texture pixels  rect(): x, y from the texture's top-left, y down
//   sprite space    vertices(): pixels, origin at the rect's bottom-left, y up;
//                   (0,0)..(rect.w, rect.h) covers the rect
//   local units     bounds(): (sprite space - pivot in pixels) / pixelsPerUnit;
//                   the object's transform places these in the world
//
// Sprites are shared (many renderers show one asset). Code that reshapes a
// sprite works on copy(), which shares the texture and owns its geometry.
// A sprite does not own its texture exclusively: the texture is shared too.
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Texture.h"

namespace eng {

class Sprite {
public:
    // `rect` in texture pixels (clipped to the texture); pivot normalised in
    // the rect, (0,0) = bottom-left, (0.5,0.5) = centre; pixelsPerUnit > 0.
    Sprite(std::shared_ptr<Texture> texture, Rect rect, Vec2 pivot = {0.5f, 0.5f}, float pixelsPerUnit = 100.0f);

    static std::shared_ptr<Sprite> create(std::shared_ptr<Texture> texture, Rect rect, Vec2 pivot = {0.5f, 0.5f},
                                          float pixelsPerUnit = 100.0f);
    // The whole texture.
    static std::shared_ptr<Sprite> create(std::shared_ptr<Texture> texture, Vec2 pivot = {0.5f, 0.5f},
                                          float pixelsPerUnit = 100.0f);
    // A visible checker of `units` × `units` local units standing in for a
    // missing picture (isPlaceholder() is true).
    static std::shared_ptr<Sprite> placeholder(std::string name, float units = 1.0f);

    // A new sprite sharing the texture, with its own copy of the geometry.
    std::shared_ptr<Sprite> copy() const;

    const std::shared_ptr<Texture>& texture() const { return texture_; }
    Rect rect() const { return rect_; }
    Vec2 pivot() const { return pivot_; }
    // The pivot in sprite space (pixels).
    Vec2 pivotPixels() const { return {pivot_.x * rect_.w, pivot_.y * rect_.h}; }
    float pixelsPerUnit() const { return ppu_; }
    // The rect in local units, x/y = its min corner. Custom geometry does not
    // change it.
    Rect bounds() const;

    // ---- geometry (sprite space)
    std::span<const Vec2> vertices() const { return vertices_; }
    std::span<const uint16_t> triangles() const { return triangles_; }
    bool hasCustomGeometry() const { return custom_; }
    // Replaces the quad. Vertices are clamped into the rect; a triangle with an
    // index past the vertices is dropped (reported once), as is a trailing
    // partial triangle. An empty triangle list draws nothing.
    void setGeometry(std::span<const Vec2> vertices, std::span<const uint16_t> triangles);
    // Back to the rect's quad.
    void resetGeometry();
    // Bumped by every geometry change.
    uint32_t geometryVersion() const { return geometryVersion_; }

    // The texture coordinate (0..1) of a sprite-space point.
    Vec2 uvOf(Vec2 spritePoint) const;
    // Sprite space → local units.
    Vec2 toLocal(Vec2 spritePoint) const {
        return {(spritePoint.x - pivot_.x * rect_.w) / ppu_, (spritePoint.y - pivot_.y * rect_.h) / ppu_};
    }

    const std::string& name() const { return name_; }
    void setName(std::string n) { name_ = std::move(n); }
    bool isPlaceholder() const { return placeholder_; }

private:
    void makeQuad();

    std::shared_ptr<Texture> texture_;
    Rect rect_;
    Vec2 pivot_;
    float ppu_;
    std::vector<Vec2> vertices_;
    std::vector<uint16_t> triangles_;
    bool custom_ = false;
    uint32_t geometryVersion_ = 1;
    std::string name_;
    bool placeholder_ = false;
};

}  // namespace eng
