// Outlines split into the convex pieces Box2D accepts: the pieces cover the
// outline exactly, and every one of them is a valid Box2D polygon.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/physics/ShapeBuilder.h"

using namespace eng;

namespace {

// Even-odd test: each edge that crosses the horizontal line through p to the right of p flips the
// result, so winding does not matter. In the triangle (0, 0), (2, 0), (0, 1), the point (0.5,
// 0.25) has one such crossing, at x = 1.5, and is inside. Comparing both ends with the same >
// skips level edges, which keeps the division from being by zero.
bool insideOutline(const std::vector<Vec2>& poly, Vec2 p) {
    bool in = false;
    for (size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++) {
        Vec2 a = poly[i], b = poly[j];
        if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) in = !in;
    }
    return in;
}

// The identity transform fits because the pieces are built in the outline's own coordinates.
bool insidePiece(const b2PolygonShape& s, Vec2 p) {
    b2Transform id;
    id.SetIdentity();
    return s.TestPoint(id, {p.x, p.y});
}

struct OutlineCase {
    const char* name;
    std::vector<Vec2> outline;
};

// Even vertices lie on the outer radius and odd ones on the inner. Equal radii give a regular
// polygon: star(8, 2, 2) has 16 corners, more than one Box2D polygon may hold.
std::vector<Vec2> star(int points, float outer, float inner) {
    std::vector<Vec2> v;
    for (int i = 0; i < points * 2; ++i) v.push_back(Vec2{i % 2 ? inner : outer, 0}.rotated(180.0f * i / points));
    return v;
}

// Teeth one wide and up to y = 3 on a base one high, listed counter-clockwise from the right.
// comb(6) is 11 wide with 24 vertices.
std::vector<Vec2> comb(int teeth) {
    std::vector<Vec2> v{{0, 0}, {static_cast<float>(teeth * 2 - 1), 0}};
    for (int t = teeth - 1; t >= 0; --t) {
        float x = t * 2.0f;
        v.push_back({x + 1, 3});
        v.push_back({x, 3});
        // The leftmost tooth has no gap after it; its left side closes down to (0, 0).
        if (t > 0) {
            v.push_back({x, 1});
            v.push_back({x - 1, 1});
        }
    }
    return v;
}

class Decomposition : public ::testing::TestWithParam<OutlineCase> {};

TEST_P(Decomposition, PiecesAreValidAndCoverTheOutlineExactly) {
    const auto& outline = GetParam().outline;
    ShapeBuilder b(Affine2{});
    b.addPolygon(outline);
    ASSERT_FALSE(b.polygons().empty());
    EXPECT_EQ(b.rejected(), 0);

    float area = 0;
    for (auto& s : b.polygons()) {
        ASSERT_GE(s.m_count, 3);
        ASSERT_LE(s.m_count, b2_maxPolygonVertices);
        std::vector<Vec2> v;
        for (int i = 0; i < s.m_count; ++i) v.push_back({s.m_vertices[i].x, s.m_vertices[i].y});
        EXPECT_GT(ShapeBuilder::signedArea(v), 0) << "counter-clockwise";
        area += ShapeBuilder::signedArea(v);
    }
    // The grid below can't see pieces that overlap, but their summed area would come out too
    // large. fabs is for outlines given clockwise, whose signed area is negative.
    EXPECT_NEAR(area, std::fabs(ShapeBuilder::signedArea(outline)), 1e-3f);

    // Sample a grid: inside the outline exactly when inside some piece.
    Vec2 lo = outline[0], hi = outline[0];
    for (Vec2 p : outline) {
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    int mismatches = 0;
    // The small offsets start the samples off the bounding box's edge, where the two inside tests
    // may disagree.
    for (float x = lo.x + 0.013f; x < hi.x; x += (hi.x - lo.x) / 37) {
        for (float y = lo.y + 0.017f; y < hi.y; y += (hi.y - lo.y) / 41) {
            bool inPiece = false;
            for (auto& s : b.polygons()) inPiece = inPiece || insidePiece(s, {x, y});
            mismatches += inPiece != insideOutline(outline, {x, y});
        }
    }
    EXPECT_EQ(mismatches, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Outlines, Decomposition,
    ::testing::Values(OutlineCase{"Triangle", {{0, 0}, {2, 0}, {0, 1}}},
                      OutlineCase{"LShape", {{0, 0}, {3, 0}, {3, 1}, {1, 1}, {1, 3}, {0, 3}}},
                      OutlineCase{"UClockwise", {{-3, 2}, {-2, 2}, {-2, 0}, {2, 0}, {2, 2}, {3, 2}, {3, -1}, {-3, -1}}},
                      OutlineCase{"Star", star(7, 3, 1)}, OutlineCase{"Comb", comb(6)},
                      OutlineCase{"ConvexSixteen", star(8, 2, 2)},
                      OutlineCase{"CollinearRuns", {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {3, 1}, {3, 2}, {0, 2}, {0, 1}}}),
    [](const auto& info) { return std::string(info.param.name); });

// The box spans x 0 to 2 and y -1 to 1, so the map takes it to x -4 to 0 and y -3 to 3. The
// mirrored result must still be a valid polygon.
TEST(ShapeBuilderTest, TheMapScalesAndMirrorsOutlinesAndCircles) {
    ShapeBuilder b(Affine2{-2, 0, 0, 3, 0, 0});
    b.addBox({1, 0}, {2, 2});
    b.addCircle({1, 1}, 0.5f);
    ASSERT_EQ(b.polygons().size(), 1u);
    b2Transform id;
    id.SetIdentity();
    EXPECT_TRUE(b.polygons()[0].TestPoint(id, {-3.9f, 2.9f}));
    EXPECT_FALSE(b.polygons()[0].TestPoint(id, {0.5f, 0}));
    ASSERT_EQ(b.circles().size(), 1u);
    EXPECT_FLOAT_EQ(b.circles()[0].m_p.x, -2);
    EXPECT_FLOAT_EQ(b.circles()[0].m_p.y, 3);
    EXPECT_FLOAT_EQ(b.circles()[0].m_radius, 1.5f) << "the larger scale";
}

// The repeated (0, 0) and the pair 0.001 apart each collapse to one point, leaving three points
// and so two edges.
TEST(ShapeBuilderTest, EdgesSkipWeldedPointsAndStayTwoSided) {
    ShapeBuilder b(Affine2{});
    b.addEdges({{0, 0}, {0, 0}, {1, 0}, {1, 0.001f}, {1, 1}});
    ASSERT_EQ(b.edges().size(), 2u);
    EXPECT_FALSE(b.edges()[0].m_oneSided);
}

}  // namespace
