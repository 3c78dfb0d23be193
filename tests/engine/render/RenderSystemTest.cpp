/*
 * Renders small worlds into a 100×100 offscreen view and compares single pixels with the colours
 * that placement, tint, flips, sort order, geometry, cameras and overlays should give. Each test
 * starts from the RenderWorld fixture, adds sprites, calls rs->render() and then reads the
 * finished frame; a change to an object shows up in pixels after another render. Parameterised
 * suites cover camera mapping and sorting. Sorting layers, resource roots and the SVG scale live
 * outside the fixture's world, so tests that change them put them back.
 */
#include <gtest/gtest.h>

#include <SDL_image.h>

#include <cmath>
#include <vector>

#include "engine/render/SortingLayers.h"
#include "engine/render/SpriteLoader.h"
#include "engine/resources/Resources.h"
#include "tests/engine/render/RenderTestUtil.h"
#include "tests/support/TestSupport.h"

using namespace eng;
using namespace render_test;

namespace {

// ---------------------------------------------------------------- placement

struct PlaceCase {
    const char* name;
    Vec3 spritePos;
    Vec3 cameraPos;
    // Half the view's height in world units: size 5 shows 10 units over 100 px, so 10 px per unit,
    // and 2.5 gives 20 px per unit.
    float cameraSize;
    int px, py;  // where the 1×1-unit sprite's centre lands
    int halfPx;  // its half size in pixels
};

class Placement : public RenderWorld, public ::testing::WithParamInterface<PlaceCase> {};

TEST_P(Placement, SpriteLandsWhereTheCameraMapsIt) {
    const auto& c = GetParam();
    cam->object().setLocalPosition(c.cameraPos);
    cam->setOrthographicSize(c.cameraSize);
    addSprite(solidSprite(kRed), c.spritePos);
    rs->render();
    EXPECT_EQ(pixel(c.px, c.py), kRed);
    // Samples stay two pixels clear of the edge on either side, so rounding at the rim cannot
    // decide the result. With halfPx 5 the probes sit 3 px (inside) and 7 px (outside) from the
    // centre.
    int in = c.halfPx - 2, out = c.halfPx + 2;
    for (auto [dx, dy] : {std::pair{in, 0}, {-in, 0}, {0, in}, {0, -in}}) EXPECT_EQ(pixel(c.px + dx, c.py + dy), kRed);
    for (auto [dx, dy] : {std::pair{out, 0}, {-out, 0}, {0, out}, {0, -out}}) {
        EXPECT_EQ(pixel(c.px + dx, c.py + dy), kBlack) << dx << "," << dy;
    }
}

// Expected pixels are 50 + dx·scale and 50 − dy·scale, where dx and dy are sprite minus camera.
// For "camera_moved" that is (0, −2) at 10 px per unit, giving (50, 70); for "zoomed_in" it is (1,
// 0) at 20 px per unit, giving (70, 50) and a half size of 10.
INSTANTIATE_TEST_SUITE_P(Cases, Placement,
                         ::testing::Values(PlaceCase{"origin", {0, 0, 0}, {0, 0, -10}, 5, 50, 50, 5},
                                           PlaceCase{"right_up", {2, 3, 0}, {0, 0, -10}, 5, 70, 20, 5},
                                           PlaceCase{"camera_moved", {1, -1, 0}, {1, 1, -10}, 5, 50, 70, 5},
                                           PlaceCase{"zoomed_in", {1, 0, 0}, {0, 0, -10}, 2.5f, 70, 50, 10}),
                         [](const auto& info) { return info.param.name; });

TEST_F(RenderWorld, ObjectRotationAndScaleTurnAndGrowTheSprite) {
    auto* r = addSprite(quadrantSprite(20, 10));  // 2×2 units
    r->object().setLocalRotation(90);             // counter-clockwise: top-left goes to bottom-left
    r->object().setLocalScale({2, 2, 1});         // now 4×4 units = 40 px
    rs->render();
    // The grown sprite covers pixels 30 to 70 on both axes, so 35 and 65 fall well inside its
    // corner quadrants. Unscaled it would cover 40 to 60 and all four probes would read the
    // background.
    EXPECT_EQ(pixel(35, 65), kRed);    // bottom-left
    EXPECT_EQ(pixel(35, 35), kGreen);  // top-left
    EXPECT_EQ(pixel(65, 35), kWhite);  // top-right
    EXPECT_EQ(pixel(65, 65), kBlue);   // bottom-right
    EXPECT_EQ(pixel(50, 8), kBlack);
}

TEST_F(RenderWorld, TurnedAndMirroredSpritesKeepEachQuadrantInPlace) {
    // Each quadrant's centre, turned with the object, must show that quadrant's colour.
    auto* r = addSprite(quadrantSprite(40, 10));  // 4×4 units
    const struct {
        Vec2 local;  // quadrant centre before flips
        Color32 colour;
    } quadrants[] = {{{-1, 1}, kRed}, {{1, 1}, kGreen}, {{-1, -1}, kBlue}, {{1, -1}, kWhite}};
    // The angles are not multiples of 90 degrees, and they are combined with all four flip states;
    // bit 0 of the counter is flip X and bit 1 is flip Y.
    for (float angle : {30.0f, 135.0f, 250.0f}) {
        for (int flips = 0; flips < 4; ++flips) {
            bool fx = flips & 1, fy = flips & 2;
            r->object().setLocalRotation(angle);
            r->setFlipX(fx);
            r->setFlipY(fy);
            rs->render();
            for (const auto& q : quadrants) {
                // The flip is applied to the local point before the rotation, because a sprite
                // mirrors along its own axes and then turns with its object. Swapping the two
                // steps would give different points at these angles.
                Vec2 shown = Vec2{fx ? -q.local.x : q.local.x, fy ? -q.local.y : q.local.y}.rotated(angle);
                // World y runs up and pixel y runs down, hence the minus sign for py. At 30
                // degrees without flips the red centre (−1, 1) turns to about (−1.37, 0.37), which
                // is pixel (36, 46).
                int px = static_cast<int>(std::lround(50 + shown.x * 10));
                int py = static_cast<int>(std::lround(50 - shown.y * 10));
                EXPECT_EQ(pixel(px, py), q.colour) << "angle " << angle << " flips " << flips;
            }
        }
    }
}

// ---------------------------------------------------------------- tint and flips

TEST_F(RenderWorld, TintMultipliesTheSpriteAndItsAlphaBlends) {
    struct Case {
        Color tint;
        // Expected colours are the white texel times the tint, blended over the black background:
        // 255 · 0.5 rounds to 128, whether the half comes from the colour or from the alpha. The
        // frame itself stays opaque.
        Color32 expected;
    } cases[] = {{Color::white(), kWhite},
                 {{1, 0, 0, 1}, kRed},
                 {{0.5f, 0.5f, 1, 1}, {128, 128, 255, 255}},
                 {{1, 1, 1, 0.5f}, {128, 128, 128, 255}}};
    auto* r = addSprite(solidSprite(kWhite));
    for (const auto& c : cases) {
        r->setColor(c.tint);
        Color32 got = renderAt(50, 50);
        // Halves may round either way in the blend, so the comparison allows a few steps per
        // channel.
        EXPECT_TRUE(near(got, c.expected)) << got << " vs " << c.expected;
    }
}

TEST_F(RenderWorld, FlipsMirrorAboutThePivot) {
    struct Case {
        bool flipX, flipY;
        Color32 topLeft, bottomRight;
    } cases[] = {{false, false, kRed, kWhite},
                 {true, false, kGreen, kBlue},
                 {false, true, kBlue, kGreen},
                 {true, true, kWhite, kRed}};
    // The sprite covers pixels 40 to 60 around its central pivot, so flips swap quadrants without
    // moving it, and (45, 45) and (55, 55) stay in opposite corners.
    auto* r = addSprite(quadrantSprite(20, 10));
    for (const auto& c : cases) {
        r->setFlipX(c.flipX);
        r->setFlipY(c.flipY);
        rs->render();
        EXPECT_EQ(pixel(45, 45), c.topLeft) << c.flipX << c.flipY;
        EXPECT_EQ(pixel(55, 55), c.bottomRight) << c.flipX << c.flipY;
    }
}

TEST_F(RenderWorld, FlippedSpriteWithOffCentrePivotStaysOnItsPivot) {
    // Pivot at the left edge: unflipped it extends right, flipped left.
    auto tex = paintedTexture(10, 10, [](int, int) { return kRed; });
    // With the pivot at x = 0 the one-unit sprite spans world x 0 to 1, which is pixels 50 to 60.
    auto* r = addSprite(Sprite::create(tex, {0, 0.5f}, 10));
    EXPECT_EQ(renderAt(55, 50), kRed);
    EXPECT_EQ(pixel(45, 50), kBlack);
    EXPECT_FLOAT_EQ(r->worldBounds().x, 0.0f);
    r->setFlipX(true);
    EXPECT_EQ(renderAt(45, 50), kRed);
    EXPECT_EQ(pixel(55, 50), kBlack);
    // Bounds must follow the flip, or culling could go by the wrong side of the pivot. The rect
    // now runs from −1 to 0, and its width stays positive.
    Rect b = r->worldBounds();
    EXPECT_FLOAT_EQ(b.x, -1.0f);
    EXPECT_FLOAT_EQ(b.w, 1.0f);
}

// ---------------------------------------------------------------- sort order

struct SortCase {
    const char* name;
    const char* layerA;
    int orderA;
    float zA;
    const char* layerB;
    int orderB;
    float zB;
    // Whether A, which is created first, should cover B where they overlap.
    bool aOnTop;
};

class SortOrder : public RenderWorld, public ::testing::WithParamInterface<SortCase> {
protected:
    // Puts one layer on each side of "Default", so that cases can sort both below and above it.
    // TearDown restores the one-layer list, which is shared with other tests.
    void SetUp() override {
        RenderWorld::SetUp();
        SortingLayers::set({"Back", "Default", "Front"});
    }
    void TearDown() override { SortingLayers::set({"Default"}); }
};

TEST_P(SortOrder, LayerThenOrderThenDepthThenCreation) {
    const auto& c = GetParam();
    // Creation order matters here: A comes first, so when layer, order and depth all tie, B is
    // drawn later and hides it.
    auto* a = addSprite(solidSprite(kRed), {0, 0, c.zA}, "A");
    auto* b = addSprite(solidSprite(kBlue), {0, 0, c.zB}, "B");
    a->setSortingLayer(c.layerA);
    a->setSortingOrder(c.orderA);
    b->setSortingLayer(c.layerB);
    b->setSortingOrder(c.orderB);
    EXPECT_EQ(renderAt(50, 50), c.aOnTop ? kRed : kBlue);
}

// Each case sets a stronger key against a weaker one. In "order_beats_depth" A is nearer to the
// camera at z = −10 (5 units away against 15), yet its order 0 loses to 1. In
// "front_layer_beats_order" the layer wins although −5 is far below 9.
INSTANTIATE_TEST_SUITE_P(Cases, SortOrder,
                         ::testing::Values(SortCase{"later_created_wins_ties", "Default", 0, 0, "Default", 0, 0, false},
                                           SortCase{"higher_order", "Default", 1, 0, "Default", 0, 0, true},
                                           SortCase{"front_layer_beats_order", "Front", -5, 0, "Default", 9, 0, true},
                                           SortCase{"back_layer_below_default", "Back", 9, 0, "Default", 0, 0, false},
                                           SortCase{"nearer_depth", "Default", 0, -1, "Default", 0, 0, true},
                                           SortCase{"order_beats_depth", "Default", 0, -5, "Default", 1, 5, false}),
                         [](const auto& info) { return info.param.name; });

TEST_F(RenderWorld, SortingLayerByValueAndUnknownNames) {
    SortingLayers::set({"Back", "Default", "Front"});
    auto* a = addSprite(solidSprite(kRed), {}, "A");
    addSprite(solidSprite(kBlue), {}, "B");
    // Layer values count from "Default", which is 0 wherever it stands in the list; with this list
    // "Back" is −1 and "Front" is 1.
    a->setSortingLayerValue(1);
    EXPECT_EQ(a->sortingLayerName(), "Front");
    EXPECT_EQ(renderAt(50, 50), kRed);
    a->setSortingLayer("NoSuchLayer");  // reported once; falls back to Default
    EXPECT_EQ(a->sortingLayer(), 0);
    // Back on the default layer A ties with B, so the later-created blue sprite covers it again.
    EXPECT_EQ(renderAt(50, 50), kBlue);
    SortingLayers::set({"Default"});
}

// ---------------------------------------------------------------- custom geometry

TEST_F(RenderWorld, CustomGeometryDrawsOnlyItsTriangles) {
    auto shared = solidSprite(kRed, 20);  // 2×2 units
    // The geometry is set on a copy because several renderers may share one sprite; setting it on
    // the shared one would cut the second sprite too.
    auto mesh = shared->copy();
    // One triangle: the lower-left half of the rect.
    const Vec2 verts[] = {{0, 0}, {20, 0}, {0, 20}};
    const uint16_t tris[] = {0, 1, 2};
    // Vertices are in the sprite's pixels with y running up from the bottom-left. The sprite
    // covers view pixels 40 to 60, so (43, 57) is about (3, 3) and inside the triangle, while (57,
    // 43) is about (17, 17) and beyond its slanted edge.
    mesh->setGeometry(verts, tris);
    addSprite(mesh, {0, 0, 0});
    addSprite(shared, {3, 0, 0});  // the source keeps its quad
    rs->render();
    EXPECT_EQ(pixel(43, 57), kRed);    // lower-left, inside
    EXPECT_EQ(pixel(57, 43), kBlack);  // upper-right, cut away
    EXPECT_EQ(pixel(87, 43), kRed);    // the shared sprite is whole
    EXPECT_EQ(pixel(73, 57), kRed);
}

TEST_F(RenderWorld, FanGeometryLikeALightCoversAWedge) {
    // Centre plus three rim points: a closed quarter fan pointing right/up.
    auto mesh = solidSprite(kGreen, 40)->copy();  // 4×4 units
    const Vec2 verts[] = {{20, 20}, {40, 20}, {40, 40}, {20, 40}};
    // Both triangles start at vertex 0, the sprite's centre, and share the diagonal to (40, 40).
    // Together they fill the upper-right quarter, view pixels 50 to 70 across and 30 to 50 down.
    const uint16_t tris[] = {0, 1, 2, 0, 2, 3};
    mesh->setGeometry(verts, tris);
    addSprite(mesh);
    rs->render();
    EXPECT_EQ(pixel(60, 40), kGreen);  // upper-right quarter
    EXPECT_EQ(pixel(40, 60), kBlack);
    EXPECT_EQ(pixel(40, 40), kBlack);
}

TEST_F(RenderWorld, EmptyGeometryDrawsNothing) {
    auto mesh = solidSprite(kRed)->copy();
    // Empty geometry is a valid state that means "draw nothing"; it must not fall back to the full
    // quad.
    mesh->setGeometry({}, {});
    addSprite(mesh);
    EXPECT_EQ(renderAt(50, 50), kBlack);
}

// ---------------------------------------------------------------- cameras

TEST_F(RenderWorld, CullingMaskDepthAndViewportCompose) {
    // Every layer bit except bit 3, so the first camera skips the red sprite and leaves it to the
    // second one.
    cam->setCullingMask(~(1 << 3));
    auto* hidden = addSprite(solidSprite(kRed), {0, 0, 0}, "OnLayer3");
    hidden->object().setLayer(3);
    addSprite(solidSprite(kBlue), {-2, 0, 0}, "Default");

    // A second camera, drawn later, shows only layer 3 in the right half of the view.
    auto& o = world.createObject("Overlay");
    o.setLocalPosition({0, 0, -10});
    auto* top = o.addComponent<Camera>();
    // A higher depth draws later, so this camera's clear lands on top of the first camera's image,
    // but within its own viewport.
    top->setDepth(1);
    top->setCullingMask(1 << 3);
    top->setViewport({0.5f, 0, 0.5f, 1});
    top->setBackgroundColor({0, 1, 0, 1});

    rs->render();
    EXPECT_EQ(rs->stats().cameras, 2);
    EXPECT_EQ(pixel(30, 50), kBlue);   // first camera, left half
    EXPECT_EQ(pixel(52, 50), kGreen);  // right half cleared by the second camera
    // The second camera's view is 50 px wide and 100 tall around the same centre:
    // the layer-3 sprite sits at its centre, pixel (75, 50).
    EXPECT_EQ(pixel(75, 50), kRed);
    EXPECT_EQ(pixel(60, 50), kGreen);
}

TEST_F(RenderWorld, ClearNothingKeepsWhatEarlierCamerasDrew) {
    addSprite(solidSprite(kRed), {-3, 0, 0});
    auto& o = world.createObject("Second");
    o.setLocalPosition({0, 0, -10});
    auto* second = o.addComponent<Camera>();
    second->setDepth(5);
    second->setClearMode(CameraClear::Nothing);
    // An empty culling mask keeps this camera from drawing sprites, so its clear mode is the one
    // thing that can change the picture.
    second->setCullingMask(0);
    EXPECT_EQ(renderAt(20, 50), kRed);
    second->setClearMode(CameraClear::SolidColor);
    second->setBackgroundColor({0, 0, 1, 1});
    EXPECT_EQ(renderAt(20, 50), kBlue);
}

TEST_F(RenderWorld, OffscreenSpritesAreCulled) {
    addSprite(solidSprite(kRed), {0, 0, 0});
    // The view spans −5 to 5 units and this sprite starts at 19.5, so it is counted as culled and
    // not as drawn.
    addSprite(solidSprite(kRed), {20, 0, 0});
    rs->render();
    EXPECT_EQ(rs->stats().sprites, 1);
    EXPECT_EQ(rs->stats().culled, 1);
}

TEST_F(RenderWorld, DisabledRenderersAndObjectsAreNotDrawn) {
    auto* r = addSprite(solidSprite(kRed));
    r->setEnabled(false);
    EXPECT_EQ(renderAt(50, 50), kBlack);
    r->setEnabled(true);
    EXPECT_EQ(renderAt(50, 50), kRed);
    r->object().setActive(false);
    EXPECT_EQ(renderAt(50, 50), kBlack);
}

// ---------------------------------------------------------------- placeholder, overlays, screenshots

TEST_F(RenderWorld, MissingSpriteShowsThePlaceholderChecker) {
    addSprite(Resources::load<Sprite>("Sprites/__no_such_sprite__"));
    rs->render();
    // 1×1 unit = 10 px, 64-px checker with 8-px cells: magenta and black both show.
    int magenta = 0;
    // Each comparison adds 0 or 1. About half of the ten pixels in the row should be magenta;
    // asking for more than two leaves room for how the checker is sampled when shrunk.
    for (int x = 45; x < 55; ++x) magenta += pixel(x, 46) == Color32{255, 0, 255, 255};
    EXPECT_GT(magenta, 2);
}

TEST_F(RenderWorld, OverlaysDrawAfterCamerasInOrder) {
    addSprite(solidSprite(kRed));
    std::vector<int> calls;
    // The overlay with order 2 is registered before the one with order 1, so the call list shows
    // that the order number decides, not the time of registration.
    rs->addOverlay(
        [&](RenderDevice& d) {
            calls.push_back(2);
            d.fillRect({0, 0, 50, 100}, {0, 0, 1, 1});
        },
        2);
    int green = rs->addOverlay(
        [&](RenderDevice& d) {
            calls.push_back(1);
            d.fillRect({0, 0, 100, 50}, {0, 1, 0, 1});
        },
        1);
    rs->render();
    EXPECT_EQ(calls, (std::vector<int>{1, 2}));
    EXPECT_EQ(pixel(25, 25), kBlue);  // both: the later order wins
    EXPECT_EQ(pixel(75, 25), kGreen);
    EXPECT_EQ(pixel(52, 52), kRed);  // the world shows where no overlay draws
    // addOverlay returned this id. Once it is removed, the spot it covered reads black because the
    // camera clears the view anew on each render.
    rs->removeOverlay(green);
    EXPECT_EQ(renderAt(75, 25), kBlack);
}

TEST_F(RenderWorld, ScreenshotIsThePngOfTheFrame) {
    addSprite(quadrantSprite());
    rs->render();
    auto file = testing_support::freshDir("shots") / "frame.png";
    ASSERT_TRUE(rs->saveScreenshot(file));
    SDL_Surface* s = IMG_Load(file.string().c_str());
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->w, 100);
    EXPECT_EQ(s->h, 100);
    // Converting fixes the byte order to R, G, B, A, whichever format the decoder chose, so that
    // the lambda can read the channels by index.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
    auto at = [&](int x, int y) {
        // Rows are stepped by pitch, since a surface row may be padded beyond width · 4 bytes.
        const uint8_t* p = static_cast<const uint8_t*>(rgba->pixels) + y * rgba->pitch + x * 4;
        return Color32{p[0], p[1], p[2], p[3]};
    };
    EXPECT_EQ(at(45, 45), kRed);
    EXPECT_EQ(at(55, 55), kWhite);
    EXPECT_EQ(at(5, 5), kBlack);
    // The conversion made a separate surface, so both have to be freed.
    SDL_FreeSurface(rgba);
    SDL_FreeSurface(s);
}

TEST_F(RenderWorld, DrawingIsPartOfTheWorldFrame) {
    addSprite(solidSprite(kRed));
    // The flag decides whether the frame draws. The update runs first without drawing, so red can
    // appear only through the second call.
    world.runFrame(1.0f / 60, false);
    EXPECT_NE(pixel(50, 50), kRed);  // a frame without drawing leaves the view alone
    world.runFrame(1.0f / 60, true);
    EXPECT_EQ(pixel(50, 50), kRed);
}

}  // namespace

namespace {

TEST_F(RenderWorld, SvgSpriteDrawsAtItsWorldSize) {
    auto saved = Resources::roots();
    Resources::setRoots({std::filesystem::path(GAME_SOURCE_DIR) / "tests/engine/render/data"});
    SpriteLoader::setSvgScale(0.1f);  // 10 px per unit, the test camera's scale
    auto disc = Resources::load<Sprite>("disc");
    // Scale and roots are restored straight after the load, before the first assertion that could
    // leave the test early.
    SpriteLoader::setSvgScale(1.0f);
    Resources::setRoots(saved);
    ASSERT_FALSE(disc->isPlaceholder());
    // The scale shrinks the raster and the pixels per unit together, so the world width stays one
    // unit.
    EXPECT_FLOAT_EQ(disc->bounds().w, 1.0f);
    addSprite(disc);
    rs->render();
    EXPECT_EQ(pixel(50, 50), kRed);  // a disc of radius 0.4 units = 4 px
    EXPECT_EQ(pixel(49, 52), kRed);
    // The middle of this pixel is 3.5 px from the centre on both axes, about 4.9 px away and
    // outside the 4 px radius; (49, 52) is about 2.5 px away and inside.
    EXPECT_EQ(pixel(46, 46), kBlack);
}

}  // namespace
