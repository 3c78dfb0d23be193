// Broken numbers and degenerate shapes: no crash, nothing that is not a
// number in the mesh, and a defined result.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "tests/game/light/LightFixture.h"

using namespace light_test;

namespace {

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

// Looks at vertex coordinates alone, and a sprite without vertices passes, so it says nothing
// about whether rays were cast.
bool meshIsFinite(const eng::Sprite& s) {
    for (Vec2 v : s.vertices()) {
        if (!std::isfinite(v.x) || !std::isfinite(v.y)) return false;
    }
    return true;
}

using BadInput = LightFixture;

// The numbers after the position are radius, angle, rotation and resolution. A zero radius is a
// legal value: the full circle still yields its 16 results, each of length zero, so the mesh
// collapses onto the light.
TEST_F(BadInput, ARadiusOfZeroLightsAPoint) {
    probeBox("Probe", {3, 0});
    auto* light = makeLight(world, {0, 0}, {0, 360, 0, 16});
    driver.step(2);
    auto s = light->rendererSprite();
    ASSERT_EQ(light->updater().results().length(), 16);
    EXPECT_TRUE(meshIsFinite(*s));
    // The sprite is 100 by 100 pixels with the light at its middle, so a local offset of (0, 0)
    // lands on (50, 50), for the centre vertex and for the 16 ray ends.
    for (Vec2 v : s->vertices()) EXPECT_EQ(v, (Vec2{50, 50}));
    EXPECT_EQ(light->eventManager().litCount(), 0);
}

// Each case breaks either the light's local position or its parent's scale and leaves the other
// sane. The name becomes part of the test's name, so it must be unique and a valid identifier.
struct BrokenTransform {
    const char* name;
    eng::Vec3 position;
    eng::Vec3 parentScale;
};

class BrokenLight : public LightFixture, public ::testing::WithParamInterface<BrokenTransform> {};

// Starts from a light that works and has lit the probe, so that losing its rays shows up as an
// exit.
TEST_P(BrokenLight, LightsNothingAndKeepsAFiniteMesh) {
    const BrokenTransform& c = GetParam();
    LightProbe* probe = probeBox("Probe", {3, 0});
    auto& parent = place(world, "Parent", {0, 0});
    auto* light = makeLight(world, {0, 0});
    light->transform().setParent(&parent, false);
    driver.step();
    ASSERT_EQ(probe->enters, 1);
    ASSERT_TRUE(meshIsFinite(*light->rendererSprite()));

    light->transform().setLocalPosition(c.position);
    parent.setLocalScale(c.parentScale);
    // Two frames, yet one exit is expected: the first broken frame empties the lit set and the
    // second finds nothing left to tell.
    driver.step(2);
    EXPECT_TRUE(meshIsFinite(*light->rendererSprite()));
    EXPECT_EQ(light->updater().results().length(), 0);
    EXPECT_EQ(probe->exits, 1);
    for (float v : {light->transform().localScale().x, light->transform().localScale().y})
        EXPECT_TRUE(std::isfinite(v));  // the light never spreads a broken scale to its children

    // Back to sane numbers, it lights again.
    light->transform().setLocalPosition({0, 0, 0});
    parent.setLocalScale({1, 1, 1});
    driver.step();
    // One enter before the break and one after the repair; had the probe stayed in the lit set,
    // this would still be 1.
    EXPECT_EQ(probe->enters, 2);
}

INSTANTIATE_TEST_SUITE_P(Cases, BrokenLight,
                         ::testing::Values(BrokenTransform{"NaNPosition", {kNaN, 0, 0}, {1, 1, 1}},
                                           BrokenTransform{"InfinitePosition", {kInf, -kInf, 0}, {1, 1, 1}},
                                           BrokenTransform{"NaNParentScale", {0, 0, 0}, {kNaN, 1, 1}},
                                           BrokenTransform{"InfiniteParentScale", {0, 0, 0}, {kInf, kInf, 1}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(BadInput, ANonNumberRadiusOrRotationLightsNothing) {
    auto* light = makeLight(world, {0, 0});
    light->properties().m_Radius = kNaN;
    driver.step();
    EXPECT_EQ(light->updater().results().length(), 0);
    // The radius is made good first, so the infinite rotation alone accounts for the empty
    // results.
    light->properties().m_Radius = 5;
    light->properties().m_Rotation = kInf;
    driver.step();
    EXPECT_EQ(light->updater().results().length(), 0);
    light->setRotation(kNaN);  // the setter makes it 0
    driver.step();
    EXPECT_EQ(light->updater().results().length(), 64);
    EXPECT_TRUE(meshIsFinite(*light->rendererSprite()));
}

// Kinds 0 and 1 read points, kind 2 reads size; the field a kind does not use is left empty.
struct BadShape {
    const char* name;
    int kind;  // 0 polygon, 1 edge chain, 2 box
    std::vector<Vec2> points;
    Vec2 size;
};

class DegenerateShape : public LightFixture, public ::testing::WithParamInterface<BadShape> {};

TEST_P(DegenerateShape, NeitherCrashesNorPoisonsTheMesh) {
    const BadShape& c = GetParam();
    auto& o = place(world, c.name, {2, 0});
    o.addComponent<LightProbe>();
    if (c.kind == 0) addPolygon(o, c.points);
    if (c.kind == 1) addEdge(o, c.points);
    if (c.kind == 2) addBox(o, c.size);
    auto* light = makeLight(world, {0, 0});
    driver.step(2);
    EXPECT_TRUE(meshIsFinite(*light->rendererSprite()));
    // The 64 fan rays are cast whatever the shape; corners and crossings can only add to them.
    EXPECT_GE(light->updater().results().length(), 64);
    // Whatever the physics layer made of it, the fast path agrees with the world.
    auto results =
        std::vector<Light2D::RaycastInfo>(light->updater().results().begin(), light->updater().results().end());
    // The earlier results were copied because this run overwrites them. The updater is called
    // directly because UpdateGeometry computes at most once per frame, so calling it again here
    // would change nothing.
    light->updater().setForceWorldRaycasts(true);
    light->updater().UpdateLightSprite(light->transform(), *light->rendererSprite(), light->properties());
    ASSERT_EQ(light->updater().results().length(), static_cast<int>(results.size()));
    for (size_t i = 0; i < results.size(); ++i) {
        // A NaN on either side fails this too, since no comparison with NaN holds.
        EXPECT_NEAR((light->updater().results()[static_cast<int>(i)].localPosition - results[i].localPosition).length(),
                    0.0f, 1e-4f);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DegenerateShape,
    ::testing::Values(BadShape{"TwoPoints", 0, {{0, 0}, {1, 0}}, {}},
                      BadShape{"RepeatedPoints", 0, {{0, 0}, {0, 0}, {1, 0}, {1, 0}, {0, 1}, {0, 1}}, {}},
                      BadShape{"AllTheSamePoint", 0, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}}, {}},
                      BadShape{"Collinear", 0, {{0, 0}, {1, 0}, {2, 0}}, {}},
                      BadShape{"Crossing", 0, {{0, 0}, {1, 1}, {1, 0}, {0, 1}}, {}},
                      BadShape{"NaNPoint", 0, {{0, 0}, {kNaN, 1}, {1, 0}}, {}},
                      BadShape{"OnePointChain", 1, {{0, 0}}, {}},
                      BadShape{"RepeatedChain", 1, {{0, 0}, {0, 0}, {0, 1}, {0, 1}}, {}},
                      BadShape{"EmptyChain", 1, {}, {}}, BadShape{"ZeroBox", 2, {}, {0, 0}},
                      BadShape{"FlatBox", 2, {}, {2, 0}}, BadShape{"NegativeBox", 2, {}, {-1, -2}}),
    [](const auto& info) { return std::string(info.param.name); });

// Covering the radius means scaling by the radius over half the sprite's size, which is zero here,
// so the light must keep its scale of 1.
TEST_F(BadInput, AZeroSizedSpriteIsLeftAlone) {
    auto empty = eng::Sprite::create(eng::Texture::blank(8, 8), {0, 0, 0, 0}, {0.5f, 0.5f}, 10);
    auto* light = makeLight(world, {0, 0}, {}, empty);
    driver.step(2);
    EXPECT_EQ(light->transform().localScale(), (eng::Vec3{1, 1, 1}));
    EXPECT_TRUE(meshIsFinite(*light->rendererSprite()));
}

}  // namespace
