#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/render/SpriteMask.h"
#include "tests/engine/render/RenderTestUtil.h"

using namespace eng;
using namespace render_test;

namespace {

class Masking : public RenderWorld {
protected:
    // A red 4×4-unit sprite at the origin (pixels 30..70) and a 2×2-unit
    // square mask (pixels 40..60) over its middle.
    SpriteRenderer* masked(MaskInteraction mode) {
        auto* r = addSprite(solidSprite(kRed, 40), {}, "Masked");
        r->setMaskInteraction(mode);
        return r;
    }
    SpriteMask* addMask(std::shared_ptr<Sprite> s, Vec3 pos = {}) {
        auto& o = world.createObject("Mask");
        o.setLocalPosition(pos);
        auto* m = o.addComponent<SpriteMask>();
        m->setSprite(std::move(s));
        return m;
    }
};

TEST_F(Masking, InteractionDecidesWhereTheSpriteShows) {
    struct Case {
        MaskInteraction mode;
        Color32 inMask, inSpriteOnly;
    } cases[] = {{MaskInteraction::None, kRed, kRed},
                 {MaskInteraction::VisibleInsideMask, kRed, kBlack},
                 {MaskInteraction::VisibleOutsideMask, kBlack, kRed}};
    auto* r = masked(MaskInteraction::None);
    addMask(solidSprite(kWhite, 20));
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        r->setMaskInteraction(c.mode);
        rs->render();
        EXPECT_EQ(pixel(50, 50), c.inMask);
        EXPECT_EQ(pixel(42, 42), c.inMask);
        EXPECT_EQ(pixel(33, 50), c.inSpriteOnly);
        EXPECT_EQ(pixel(65, 65), c.inSpriteOnly);
        EXPECT_EQ(pixel(10, 10), kBlack);  // the mask itself is never drawn
    }
}

TEST_F(Masking, WithoutAnyMaskInsideHidesAndOutsideShows) {
    auto* r = masked(MaskInteraction::VisibleInsideMask);
    EXPECT_EQ(renderAt(50, 50), kBlack);
    r->setMaskInteraction(MaskInteraction::VisibleOutsideMask);
    EXPECT_EQ(renderAt(50, 50), kRed);
}

TEST_F(Masking, TheMaskShapeIsItsGeometryAndAlpha) {
    masked(MaskInteraction::VisibleInsideMask);
    // A triangle-only mask (lower-left half of its square) whose right half is
    // nearly transparent, below the cutoff.
    auto tex = paintedTexture(20, 20, [](int x, int) { return x < 10 ? kWhite : Color32{255, 255, 255, 20}; });
    auto shape = Sprite::create(tex, {0.5f, 0.5f}, 10)->copy();
    const Vec2 verts[] = {{0, 0}, {20, 0}, {0, 20}};
    const uint16_t tris[] = {0, 1, 2};
    shape->setGeometry(verts, tris);
    auto* m = addMask(shape);
    rs->render();
    EXPECT_EQ(pixel(42, 57), kRed);    // opaque part of the triangle
    EXPECT_EQ(pixel(53, 58), kBlack);  // inside the triangle, alpha below the cutoff
    EXPECT_EQ(pixel(45, 42), kBlack);  // outside the triangle
    m->setAlphaCutoff(0.05f);
    EXPECT_EQ(renderAt(53, 58), kRed);
}

TEST_F(Masking, MasksUniteAndMoveWithTheirObjects) {
    masked(MaskInteraction::VisibleInsideMask);
    auto* a = addMask(solidSprite(kWhite, 10), {-1.5f, 0, 0});  // pixels 30..40
    addMask(solidSprite(kWhite, 10), {1.5f, 0, 0});             // pixels 60..70
    rs->render();
    EXPECT_EQ(pixel(35, 50), kRed);
    EXPECT_EQ(pixel(65, 50), kRed);
    EXPECT_EQ(pixel(50, 50), kBlack);
    a->object().setLocalPosition({0, 0, 0});
    EXPECT_EQ(renderAt(50, 50), kRed);
    EXPECT_EQ(pixel(35, 50), kBlack);
}

TEST_F(Masking, MaskedRunsKeepTheirPlaceInTheDrawOrder) {
    auto* below = addSprite(solidSprite(kGreen, 60), {}, "Below");
    below->setSortingOrder(0);
    auto* r = masked(MaskInteraction::VisibleInsideMask);
    r->setSortingOrder(1);
    auto* above = addSprite(solidSprite(kBlue, 10), {}, "Above");
    above->setSortingOrder(2);
    addMask(solidSprite(kWhite, 20));
    rs->render();
    EXPECT_EQ(pixel(50, 50), kBlue);   // on top of the masked sprite
    EXPECT_EQ(pixel(42, 42), kRed);    // masked sprite over the green one
    EXPECT_EQ(pixel(33, 50), kGreen);  // masked away: the green one shows
    EXPECT_EQ(rs->stats().maskedRuns, 1);
}

TEST_F(Masking, TranslucentMaskedSpritesBlendLikeUnmaskedOnes) {
    addSprite(solidSprite(kBlue, 60), {}, "Below");
    auto* r = masked(MaskInteraction::VisibleInsideMask);
    r->setSortingOrder(1);
    r->setColor({1, 1, 1, 0.5f});
    addMask(solidSprite(kWhite, 20));
    Color32 maskedPixel = renderAt(50, 50);
    r->setMaskInteraction(MaskInteraction::None);
    Color32 plainPixel = renderAt(50, 50);
    EXPECT_TRUE(near(maskedPixel, plainPixel, 2)) << maskedPixel << " vs " << plainPixel;
    EXPECT_TRUE(near(plainPixel, {128, 0, 127, 255}));
}

TEST_F(Masking, ACameraUsesOnlyTheMasksItSees) {
    masked(MaskInteraction::VisibleInsideMask);
    auto* m = addMask(solidSprite(kWhite, 20));
    m->object().setLayer(5);
    cam->setCullingMask(~(1 << 5));
    EXPECT_EQ(renderAt(50, 50), kBlack);
    cam->setCullingMask(-1);
    EXPECT_EQ(renderAt(50, 50), kRed);
}

TEST_F(Masking, CoarseCoverageKeepsTheMaskEdgesWithinTwoPixels) {
    // Edges on even and odd pixels, in both directions: away from an edge a
    // pixel is wholly in or out; only the two pixels either side may blend.
    struct Case {
        MaskInteraction mode;
        Vec3 pos;  // the mask's centre, units (10 px)
    } cases[] = {{MaskInteraction::VisibleInsideMask, {0, 0, 0}},
                 {MaskInteraction::VisibleInsideMask, {0.1f, -0.3f, 0}},
                 {MaskInteraction::VisibleInsideMask, {-0.7f, 0.5f, 0}},
                 {MaskInteraction::VisibleOutsideMask, {0.3f, 0.1f, 0}}};
    auto* r = masked(MaskInteraction::None);
    auto* m = addMask(solidSprite(kWhite, 20));
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "x " << c.pos.x << " y " << c.pos.y);
        r->setMaskInteraction(c.mode);
        m->object().setLocalPosition(c.pos);
        rs->render();
        float x0 = 40 + 10 * c.pos.x, y0 = 40 - 10 * c.pos.y;  // the mask's top-left pixel edge
        auto within = [](float p, float lo) { return std::min(p - lo, lo + 20 - p); };
        for (int i = 31; i < 70; ++i) {
            // Along the middle row, then down the middle column.
            for (bool row : {true, false}) {
                int x = row ? i : static_cast<int>(x0) + 10, y = row ? static_cast<int>(y0) + 10 : i;
                float depth = within((row ? x : y) + 0.5f, row ? x0 : y0);  // >0 inside the mask
                if (std::fabs(depth) <= 2) continue;
                bool shows = (depth > 0) == (c.mode == MaskInteraction::VisibleInsideMask);
                EXPECT_EQ(pixel(x, y), shows ? kRed : kBlack) << "at " << x << "," << y;
            }
        }
    }
}

TEST_F(Masking, TheTargetGoesWhileNoMaskedSpriteIsDrawnAndComesBack) {
    auto* r = masked(MaskInteraction::VisibleInsideMask);
    addMask(solidSprite(kWhite, 20));
    rs->render();
    EXPECT_GT(rs->maskBytes(), 100 * 100 * 4 - 1);
    r->setMaskInteraction(MaskInteraction::None);
    for (int i = 0; i < MaskCompositor::kIdleFrames; ++i) rs->render();
    EXPECT_EQ(rs->maskBytes(), 0);
    r->setMaskInteraction(MaskInteraction::VisibleInsideMask);
    EXPECT_EQ(renderAt(50, 50), kRed);
    EXPECT_EQ(pixel(33, 50), kBlack);
}

}  // namespace
