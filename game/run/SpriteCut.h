#pragma once
// Cuts one sprite renderer's picture along a horizontal world line and keeps
// the part above it, by giving the renderer a copy of its sprite whose
// triangles stop at the line. A picture wholly above the line gets its own
// sprite back (the cheap whole-picture path); one wholly below draws nothing.
// The picture the renderer shows is taken up again whenever someone else
// changes it.
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "engine/core/Math.h"

namespace eng {
class Sprite;
class SpriteRenderer;
}  // namespace eng

class SpriteCut {
public:
    enum class Result { Whole, Cut, Gone };

    Result Apply(eng::SpriteRenderer& renderer, float lineY);

    // Clips the triangles (sprite-space vertices and indices) to where
    // `toWorld` puts them at or above world height `lineY`.
    static void Clip(std::span<const eng::Vec2> vertices, std::span<const uint16_t> triangles,
                     const eng::Affine2& toWorld, float lineY, std::vector<eng::Vec2>& outVertices,
                     std::vector<uint16_t>& outTriangles);

private:
    std::shared_ptr<eng::Sprite> original_;  // the renderer's own picture
    std::shared_ptr<eng::Sprite> cut_;       // a copy carrying the cut geometry
    std::vector<eng::Vec2> vertices_;        // the cut geometry now on cut_
    std::vector<uint16_t> triangles_;
    std::vector<eng::Vec2> scratchVertices_;  // this frame's cut, kept to spare allocations
    std::vector<uint16_t> scratchTriangles_;
};
