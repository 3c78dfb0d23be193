#pragma once
// Collider outlines cut into the convex pieces that the physics layer gives
// its bodies: welded and cleaned the same way, split the same way (ears
// merged back into convex pieces of at most 8 vertices, a crossing outline
// replaced by its hull). Points are in a body's frame. Having the very same
// pieces is what lets a light's own ray casts give the physics world's
// answer to the bit.
#include <vector>

#include "engine/core/Math.h"

namespace Light2D {

class ShapePieces {
public:
    // Points closer than this are one point; pieces smaller than kMinArea are dropped.
    static constexpr float kWeld = 0.005f;
    static constexpr float kMinArea = kWeld * kWeld;
    static constexpr size_t kMaxVertices = 8;

    // Welds neighbours and, for a closed outline, drops a closing duplicate
    // and points on the line of their neighbours.
    static void Clean(const std::vector<eng::Vec2>& points, bool closed, std::vector<eng::Vec2>& out);
    static float SignedArea(const std::vector<eng::Vec2>& poly);
    static bool IsConvex(const std::vector<eng::Vec2>& ccw);
    // Counter-clockwise hull of `points` (sorted and welded in place), collinear points removed.
    static void Hull(std::vector<eng::Vec2>& points, std::vector<eng::Vec2>& out);
    // The pieces of a cleaned closed outline of either winding (appended to `out`).
    static void Polygon(std::vector<eng::Vec2> cleaned, std::vector<std::vector<eng::Vec2>>& out);

private:
    // One convex outline: its hull, in fans of at most kMaxVertices.
    static void Convex(const std::vector<eng::Vec2>& points, std::vector<std::vector<eng::Vec2>>& out);
    static bool Decompose(const std::vector<eng::Vec2>& ccw, std::vector<std::vector<eng::Vec2>>& out);
    static bool TryMerge(const std::vector<eng::Vec2>& p, const std::vector<eng::Vec2>& q, std::vector<eng::Vec2>& out);
};

} // namespace Light2D
