/*
 * Builds sprites on small textures and checks the geometry and coordinates they derive from rect,
 * pivot and pixels per unit. Vertices are in rect pixels with y up; uvOf() maps them to texture
 * coordinates and toLocal() to units around the pivot. setGeometry() replaces the default quad of
 * one sprite and resetGeometry() brings it back, while a copy shares its original's texture.
 * Nothing is drawn: the values are read back from the sprite and its texture.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/render/Sprite.h"
#include "tests/engine/render/RenderTestUtil.h"
#include "tests/support/CaseName.h"

using namespace eng;
using render_test::solidSprite;

namespace {

struct BoundsCase {
    Rect rect;
    Vec2 pivot;
    float ppu;
    Rect bounds;
};

class SpriteBounds : public ::testing::TestWithParam<BoundsCase> {};

TEST_P(SpriteBounds, FollowPivotAndPixelsPerUnit) {
    const auto& c = GetParam();
    auto tex = Texture::blank(200, 100);
    Sprite s(tex, c.rect, c.pivot, c.ppu);
    Rect b = s.bounds();
    EXPECT_FLOAT_EQ(b.x, c.bounds.x);
    EXPECT_FLOAT_EQ(b.y, c.bounds.y);
    EXPECT_FLOAT_EQ(b.w, c.bounds.w);
    EXPECT_FLOAT_EQ(b.h, c.bounds.h);
    EXPECT_FLOAT_EQ(s.pixelsPerUnit(), c.ppu);
}

// Size is the rect divided by pixels per unit, and the origin is minus pivot times size. The third
// case gives 40/20 by 80/20, so 2 by 4, and pivot (0, 1) puts its bottom at -4. In the last, the
// 200 by 100 texture leaves 50 by 50 of the rect, which is 1 by 1 at 50 pixels per unit.
INSTANTIATE_TEST_SUITE_P(Cases, SpriteBounds,
                         ::testing::Values(BoundsCase{{0, 0, 100, 100}, {0.5f, 0.5f}, 100, {-0.5f, -0.5f, 1, 1}},
                                           BoundsCase{{0, 0, 200, 100}, {0.5f, 0.0f}, 100, {-1, 0, 2, 1}},
                                           BoundsCase{{50, 20, 40, 80}, {0, 1}, 20, {0, -4, 2, 4}},
                                           // A rect reaching past the texture is clipped to it.
                                           BoundsCase{{150, 50, 100, 100}, {0.5f, 0.5f}, 50, {-0.5f, -0.5f, 1, 1}}),
                         testing_support::CaseName{});

TEST(Sprite, DefaultGeometryIsTheRectQuad) {
    auto s = Sprite::create(Texture::blank(40, 20), {0.5f, 0.5f}, 10);
    EXPECT_FALSE(s->hasCustomGeometry());
    std::vector<Vec2> v(s->vertices().begin(), s->vertices().end());
    EXPECT_EQ(v, (std::vector<Vec2>{{0, 0}, {40, 0}, {40, 20}, {0, 20}}));
    EXPECT_EQ(s->triangles().size(), 6u);
    // Sprite space is y up from the rect's bottom: (0,0) samples the texture's bottom-left.
    EXPECT_EQ(s->uvOf({0, 0}), (Vec2{0, 1}));
    EXPECT_EQ(s->uvOf({40, 20}), (Vec2{1, 0}));
    // The pivot is at pixel (20, 10), so the top-right corner lies (20, 10) from it, which is (2,
    // 1) at 10 pixels per unit.
    EXPECT_EQ(s->toLocal({40, 20}), (Vec2{2, 1}));
}

TEST(Sprite, CopySharesTextureAndOwnsGeometry) {
    auto original = solidSprite(render_test::kRed);
    auto copy = original->copy();
    EXPECT_EQ(copy->texture(), original->texture());
    const Vec2 tri[] = {{0, 0}, {10, 0}, {0, 10}};
    const uint16_t idx[] = {0, 1, 2};
    copy->setGeometry(tri, idx);
    EXPECT_TRUE(copy->hasCustomGeometry());
    EXPECT_EQ(copy->vertices().size(), 3u);
    EXPECT_FALSE(original->hasCustomGeometry());
    EXPECT_EQ(original->vertices().size(), 4u);
    // Replacing the quad with a triangle leaves the bounds as wide as the original's.
    EXPECT_FLOAT_EQ(copy->bounds().w, original->bounds().w);
}

TEST(Sprite, SetGeometryClampsVerticesAndDropsBadTriangles) {
    auto s = solidSprite(render_test::kRed, 10);
    uint32_t before = s->geometryVersion();
    // The sprite is 10 pixels square, so x -5 becomes 0, and x 15 and y 20 become 10.
    const Vec2 verts[] = {{-5, 3}, {15, 20}, {5, 5}};
    // The second triangle names a vertex that does not exist; the trailing pair is partial.
    const uint16_t idx[] = {0, 1, 2, 0, 1, 7, 1, 2};
    s->setGeometry(verts, idx);
    std::vector<Vec2> v(s->vertices().begin(), s->vertices().end());
    EXPECT_EQ(v, (std::vector<Vec2>{{0, 3}, {10, 10}, {5, 5}}));
    std::vector<uint16_t> t(s->triangles().begin(), s->triangles().end());
    EXPECT_EQ(t, (std::vector<uint16_t>{0, 1, 2}));
    EXPECT_GT(s->geometryVersion(), before);

    s->resetGeometry();
    EXPECT_FALSE(s->hasCustomGeometry());
    EXPECT_EQ(s->vertices().size(), 4u);
}

TEST(Sprite, PlaceholderIsVisibleAndMarked) {
    auto s = Sprite::placeholder("Sprites/none", 2.0f);
    EXPECT_TRUE(s->isPlaceholder());
    EXPECT_FLOAT_EQ(s->bounds().w, 2.0f);
    // Magenta and black cells.
    EXPECT_EQ(s->texture()->pixel(0, 0), 0xff00ffffu);
    EXPECT_EQ(s->texture()->pixel(8, 0), 0x000000ffu);
}

}  // namespace
