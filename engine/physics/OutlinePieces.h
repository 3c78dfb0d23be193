#pragma once
// Collider outlines cut into the convex pieces bodies are made of: welded and
// cleaned, split by ear clipping with the ears merged back into convex pieces
// of at most kMaxVertices, a crossing outline replaced by its hull. The one
// place this geometry lives: the physics shapes are built from it, and a
// light that casts its own rays over copies of those shapes builds the copies
// from it too, so both see the very same pieces to the bit.
#include <vector>

#include "engine/core/Math.h"

namespace eng {

class OutlinePieces {
public:
    // Points closer than this are one point; pieces smaller than kMinArea are dropped.
    static constexpr float kWeld = 0.005f;
    static constexpr float kMinArea = kWeld * kWeld;
    // The most vertices of one convex piece (the physics engine's limit).
    static constexpr size_t kMaxVertices = 8;

    // Welds neighbours and, for a closed outline, drops a closing duplicate
    // and points on the line of their neighbours.
    static void clean(const std::vector<Vec2>& points, bool closed, std::vector<Vec2>& out);
    static float signedArea(const std::vector<Vec2>& poly);
    static bool isConvex(const std::vector<Vec2>& ccw);
    // Counter-clockwise hull of `points` (sorted and welded in place), collinear points removed.
    static void hull(std::vector<Vec2>& points, std::vector<Vec2>& out);
    // Splits a simple counter-clockwise outline into convex pieces of at most
    // `maxVertices`. False when the outline is not simple (no ear found).
    static bool decompose(const std::vector<Vec2>& ccw, size_t maxVertices, std::vector<std::vector<Vec2>>& out);

    // The hull of `points` as pieces (a fan when it has too many vertices),
    // appended to `out`. Returns how many degenerate pieces were dropped.
    static int convex(const std::vector<Vec2>& points, std::vector<std::vector<Vec2>>& out);
    // The pieces of a cleaned closed outline of either winding, appended to
    // `out`. False when the outline was not simple (or had no area) and its
    // hull stands in for it; `dropped` counts degenerate pieces left out.
    static bool polygon(std::vector<Vec2> cleaned, std::vector<std::vector<Vec2>>& out, int& dropped);

    // The larger axis scale of a linear map: how far a circle's radius grows.
    static float scaleOf(const Affine2& map);
};

}  // namespace eng
