/*
 * Cuts a sprite's mesh along a horizontal world line and keeps the part at or above it. Apply
 * sorts the sprite into wholly above, wholly below or crossing, and for a crossing one Clip trims
 * each triangle. The result goes onto a copy, so the original sprite keeps its geometry. The copy
 * and its last mesh are kept between calls, which lets an unchanged cut skip setGeometry.
 */
#include "game/run/SpriteCut.h"

#include <cstdint>

#include "engine/core/SceneObject.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"

namespace {

// Sprite space → world for one renderer, with its flips as the renderer draws them.
eng::Affine2 spriteToWorld(const eng::SpriteRenderer& r, const eng::Sprite& s) {
    const float fx = r.flipX() ? -1.0f : 1.0f, fy = r.flipY() ? -1.0f : 1.0f;
    const eng::Vec2 pivot = s.pivotPixels();
    const float k = 1.0f / s.pixelsPerUnit();
    // Moves the pivot to 0, scales pixels to units and mirrors: at 100 pixels per unit with the
    // pivot at x 50, pixel 150 lands at 1, or at -1 when flipped.
    const eng::Affine2 toLocal{fx * k, 0, 0, fy * k, -pivot.x * fx * k, -pivot.y * fy * k};
    return r.object().localToWorld() * toLocal;
}

}  // namespace

void SpriteCut::Clip(std::span<const eng::Vec2> vertices, std::span<const uint16_t> triangles,
                     const eng::Affine2& toWorld, float lineY, std::vector<eng::Vec2>& outVertices,
                     std::vector<uint16_t>& outTriangles) {
    outVertices.clear();
    outTriangles.clear();
    // One line through a triangle leaves at most four corners.
    eng::Vec2 poly[4];
    for (size_t t = 0; t + 2 < triangles.size(); t += 3) {
        int n = 0;
        for (int i = 0; i < 3; ++i) {
            const eng::Vec2 p = vertices[triangles[t + i]], q = vertices[triangles[t + (i + 1) % 3]];
            const float hp = toWorld.apply(p).y - lineY, hq = toWorld.apply(q).y - lineY;
            if (hp >= 0) poly[n++] = p;
            // An edge crossing the line contributes the crossing point; the
            // map is affine, so the crossing lies at the same fraction in both spaces.
            if ((hp >= 0) != (hq >= 0)) {
                // The two heights lie on different sides, so the divisor is not 0; heights 1 and
                // -3 give 0.25.
                const float f = hp / (hp - hq);
                poly[n++] = {p.x + (q.x - p.x) * f, p.y + (q.y - p.y) * f};
            }
        }
        if (n < 3) continue;
        const auto base = static_cast<uint16_t>(outVertices.size());
        for (int i = 0; i < n; ++i) outVertices.push_back(poly[i]);
        // A fan from the first corner: four corners give the triangles 0, 1, 2 and 0, 2, 3.
        for (int i = 1; i + 1 < n; ++i) {
            outTriangles.push_back(base);
            outTriangles.push_back(static_cast<uint16_t>(base + i));
            outTriangles.push_back(static_cast<uint16_t>(base + i + 1));
        }
    }
}

SpriteCut::Result SpriteCut::Apply(eng::SpriteRenderer& renderer, float lineY) {
    const std::shared_ptr<eng::Sprite>& shown = renderer.sprite();
    if (!shown) return Result::Gone;
    // A sprite that is neither of the two was set from outside, so the old copy is dropped. The
    // copy has to be recognised, or it would be taken for a new original and cut again.
    if (shown != original_ && shown != cut_) {
        original_ = shown;
        cut_.reset();
    }
    const eng::Affine2 toWorld = spriteToWorld(renderer, *original_);
    const std::span<const eng::Vec2> verts = original_->vertices();
    const std::span<const uint16_t> tris = original_->triangles();
    // A sprite without vertices leaves both true and is reported as Whole, since `above` is tested
    // first.
    bool above = true, below = true;
    for (const eng::Vec2& v : verts) {
        const float y = toWorld.apply(v).y;
        above = above && y >= lineY;
        below = below && y < lineY;
    }
    if (above) {
        // Undoes an earlier cut once the sprite has cleared the line.
        if (shown != original_) renderer.setSprite(original_);
        return Result::Whole;
    }
    scratchVertices_.clear();
    scratchTriangles_.clear();
    // A sprite wholly below skips the clipping and gets an empty mesh.
    if (!below) Clip(verts, tris, toWorld, lineY, scratchVertices_, scratchTriangles_);
    if (!cut_) cut_ = original_->copy();
    // A fresh copy has no mesh of its own yet, even if the new one equals the last; the third test
    // catches that.
    if (scratchVertices_ != vertices_ || scratchTriangles_ != triangles_ || !cut_->hasCustomGeometry()) {
        // Swapping instead of copying keeps both buffers' storage for the next call.
        vertices_.swap(scratchVertices_);
        triangles_.swap(scratchTriangles_);
        cut_->setGeometry(vertices_, triangles_);
    }
    if (shown != cut_) renderer.setSprite(cut_);
    return below ? Result::Gone : Result::Cut;
}
