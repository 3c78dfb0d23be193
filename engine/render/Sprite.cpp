/*
 * Builds sprites from a texture, a clipped rectangle, a pivot and a pixel ratio, and keeps the
 * triangles to draw. Each construction path ends in the constructor, which starts from the plain
 * quad. Later reshaping replaces the vertex and index arrays together and bumps a version, so a
 * holder can tell that its derived data is out of date.
 */
#include "engine/render/Sprite.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace eng {

Sprite::Sprite(std::shared_ptr<Texture> texture, Rect rect, Vec2 pivot, float pixelsPerUnit)
    : texture_(std::move(texture)), rect_(rect), pivot_(pivot), ppu_(pixelsPerUnit > 0 ? pixelsPerUnit : 100.0f) {
    if (!texture_) texture_ = Texture::placeholder();
    float tw = static_cast<float>(texture_->width()), th = static_cast<float>(texture_->height());
    // The corner is clamped before the size, since the room left depends on it: in a texture 64
    // wide, x = 50 and w = 30 give w = 14.
    rect_.x = clampf(rect_.x, 0, tw);
    rect_.y = clampf(rect_.y, 0, th);
    rect_.w = clampf(rect_.w, 0, tw - rect_.x);
    rect_.h = clampf(rect_.h, 0, th - rect_.y);
    name_ = texture_->name();
    makeQuad();
}

std::shared_ptr<Sprite> Sprite::create(std::shared_ptr<Texture> texture, Rect rect, Vec2 pivot, float pixelsPerUnit) {
    return std::make_shared<Sprite>(std::move(texture), rect, pivot, pixelsPerUnit);
}

std::shared_ptr<Sprite> Sprite::create(std::shared_ptr<Texture> texture, Vec2 pivot, float pixelsPerUnit) {
    if (!texture) texture = Texture::placeholder();
    Rect r{0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height())};
    return std::make_shared<Sprite>(std::move(texture), r, pivot, pixelsPerUnit);
}

std::shared_ptr<Sprite> Sprite::placeholder(std::string name, float units) {
    auto tex = Texture::placeholder();
    // The ratio is chosen so the whole texture spans the requested units: 64 pixels over 2 units
    // gives 32 pixels per unit.
    float ppu = tex->width() / (units > 0 ? units : 1.0f);
    auto s = create(tex, {0.5f, 0.5f}, ppu);
    s->name_ = std::move(name);
    s->placeholder_ = true;
    return s;
}

std::shared_ptr<Sprite> Sprite::copy() const { return std::make_shared<Sprite>(*this); }

Rect Sprite::bounds() const {
    // A 200×100 rect with pivot (0.5, 0) at 100 pixels per unit gives x = -1, y = 0, w = 2, h = 1.
    return {-pivot_.x * rect_.w / ppu_, -pivot_.y * rect_.h / ppu_, rect_.w / ppu_, rect_.h / ppu_};
}

void Sprite::makeQuad() {
    // Corners run from the bottom-left through the bottom-right; both triangles share the diagonal
    // from corner 0 to corner 2.
    vertices_ = {{0, 0}, {rect_.w, 0}, {rect_.w, rect_.h}, {0, rect_.h}};
    triangles_ = {0, 1, 2, 0, 2, 3};
}

void Sprite::setGeometry(std::span<const Vec2> vertices, std::span<const uint16_t> triangles) {
    // Reuse the arrays: lights reshape their copy every frame.
    vertices_.resize(vertices.size());
    for (size_t i = 0; i < vertices.size(); ++i) {
        vertices_[i] = {clampf(vertices[i].x, 0, rect_.w), clampf(vertices[i].y, 0, rect_.h)};
    }
    triangles_.clear();
    // Rounds down to full triples: 8 indices leave 6, and the 2 left over count as dropped.
    size_t whole = triangles.size() - triangles.size() % 3;
    bool dropped = whole != triangles.size();
    for (size_t i = 0; i < whole; i += 3) {
        uint16_t a = triangles[i], b = triangles[i + 1], c = triangles[i + 2];
        if (a >= vertices.size() || b >= vertices.size() || c >= vertices.size()) {
            dropped = true;
            continue;
        }
        triangles_.insert(triangles_.end(), {a, b, c});
    }
    if (dropped)
        Log::warnOnce("sprite-geometry:" + name_, "sprite '" + name_ + "': geometry has bad triangles; dropped");
    custom_ = true;
    ++geometryVersion_;
}

void Sprite::resetGeometry() {
    makeQuad();
    custom_ = false;
    ++geometryVersion_;
}

Vec2 Sprite::uvOf(Vec2 p) const {
    float tw = static_cast<float>(texture_->width()), th = static_cast<float>(texture_->height());
    // Sprite space has y up and the texture y down, so y is measured back from the rect's bottom
    // edge. For rect (10, 20, 30, 40) in a 100×100 texture, (0, 0) maps to (0.1, 0.6).
    return {(rect_.x + p.x) / tw, (rect_.y + rect_.h - p.y) / th};
}

}  // namespace eng
