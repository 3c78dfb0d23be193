// The ray caster on its own: fan, corner, tangent and crossing rays against
// real colliders in a real physics world.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>

#include "engine/time/HeadlessDriver.h"
#include "game/light/Light2DRaycast.h"
#include "game/light/Tools.h"
#include "tests/game/light/LightScenes.h"
#include "tests/support/CaseName.h"

using namespace light_test;
using Light2D::Light2DAngle;
using Light2D::Light2DRadius;
using Light2D::Light2DRaycast;
using Light2D::RaycastInfo;

namespace {

class RaycastFixture : public ::testing::Test {
protected:
    eng::World world;
    eng::HeadlessDriver driver{world};
    eng::PhysicsWorld& physics = eng::PhysicsWorld::of(world);
    eng::SceneObject& lightObject = place(world, "Light", {0, 0});
    Light2DRaycast raycast{1024};

    // One full computation, as the light's updater runs it.
    const Light2D::ScalableArray<RaycastInfo>& cast(float radius, float angle, int resolution, float rotate = 0,
                                                    std::vector<eng::Collider*> colliders = {}, bool fast = true) {
        Light2DRadius r;
        r.m_WorldRadius = radius;
        Light2DAngle a;
        a.Init(angle, rotate);
        raycast.Init(lightObject, r, a, -1);
        if (fast) raycast.UseOverlap(colliders.data(), static_cast<int>(colliders.size()));
        raycast.RaycastByResolution(resolution);
        for (auto* c : colliders) raycast.RaycastCollider(c);
        if (!colliders.empty()) {
            raycast.RaycastCrossings(colliders.data(), static_cast<int>(colliders.size()));
            raycast.SortResults();
        }
        return raycast.results();
    }
    Vec2 worldEnd(const RaycastInfo& r) const { return lightObject.transformPoint(r.localPosition); }
    int countNear(Vec2 p, float tol = 1e-3f) {
        int n = 0;
        for (const auto& r : raycast.results()) n += (worldEnd(r) - p).length() < tol;
        return n;
    }
};

struct FanCase {
    float angle;
    int resolution;
    float rotate;
    int count;
    float first, step;
};

class FanRays : public RaycastFixture, public ::testing::WithParamInterface<FanCase> {};

TEST_P(FanRays, SpreadEvenlyOverTheConeOutToTheRadius) {
    const FanCase& c = GetParam();
    const auto& res = cast(4, c.angle, c.resolution, c.rotate);
    ASSERT_EQ(res.length(), c.count);
    for (int i = 0; i < res.length(); ++i) {
        EXPECT_NEAR(res[i].localAngle, c.first + c.step * static_cast<float>(i), 1e-3f) << i;
        EXPECT_EQ(res[i].collider, nullptr);
        EXPECT_NEAR(worldEnd(res[i]).length(), 4.0f, 1e-4f);
        Vec2 dir = rayDirection(lightObject, c.rotate, res[i].localAngle);
        EXPECT_NEAR((worldEnd(res[i]) - dir * 4.0f).length(), 0.0f, 1e-4f);
        // In order without a sort.
        if (i > 0 && c.step > 0) {
            EXPECT_LT(res[i - 1].localAngle, res[i].localAngle);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, FanRays,
                         ::testing::Values(FanCase{360, 10, 0, 10, 0, 36},  // full circle: 0 .. 324
                                           FanCase{90, 10, 0, 11, 135, 9},  // cone: both edges
                                           FanCase{180, 4, 45, 5, 90, 45},  // turned cone
                                           FanCase{400, 8, 0, 8, 0, 45},    // more than a circle is a circle
                                           FanCase{0, 3, 0, 4, 180, 0}),
                         testing_support::CaseName{});  // a closed cone still casts its edges

TEST_F(RaycastFixture, ConeCentredOnLocalAngle180ShinesTowardsMinusX) {
    const auto& res = cast(2, 90, 2);
    ASSERT_EQ(res.length(), 3);
    EXPECT_NEAR(worldEnd(res[1]).x, -2.0f, 1e-5f);
    EXPECT_NEAR(worldEnd(res[1]).y, 0.0f, 1e-5f);
}

TEST_F(RaycastFixture, BoxCornerOutOfReachStillGetsRaysWhereItsSidesCross) {
    // Tall box: all corners far outside radius 5, both long sides cross the circle.
    auto* box = addBox(place(world, "Box", {4, 0}), {1.5f, 20});
    const auto& res = cast(5, 360, 8, 0, {box});
    EXPECT_EQ(res.length(), 8 + 4);  // fan + four crossings, no corner rays
    float y = std::sqrt(25 - 3.25f * 3.25f);
    // The near side's crossings end on the circle; the far side's are hidden behind the near side.
    EXPECT_EQ(countNear({3.25f, y}), 1);
    EXPECT_EQ(countNear({3.25f, -y}), 1);
    for (Vec2 corner : {Vec2{3.25f, 10}, Vec2{4.75f, 10}, Vec2{3.25f, -10}, Vec2{4.75f, -10}})
        EXPECT_EQ(countNear(corner, 0.5f), 0);
}

TEST_F(RaycastFixture, CornerRayOutsideTheConeIsNotCast) {
    // Corner angles seen from the light: 139.4, 129.8 (outside 135..225), 141.3, 150.3.
    auto* box = addBox(place(world, "Box", {-3, 2.5f}), {1, 1});
    const auto& res = cast(10, 90, 10, 0, {box});
    EXPECT_EQ(res.length(), 11 + 3 * 3);
    EXPECT_EQ(countNear({-2.5f, 3}, 1e-2f), 0);
    EXPECT_EQ(countNear({-3.5f, 2}, 1e-4f), 1);  // a silhouette corner: its exact ray ends on it
    EXPECT_EQ(countNear({-3.5f, 3}, 1e-2f), 0);  // the far corner hides behind the near sides
    for (const auto& r : res) {
        EXPECT_GE(r.localAngle, 135.0f);
        EXPECT_LE(r.localAngle, 225.0f);
    }
}

TEST_F(RaycastFixture, CircleTangentsGetCornerRaysUnlessTheLightIsInside) {
    auto* ahead = addCircle(place(world, "Ahead", {5, 0}), 1);
    EXPECT_EQ(cast(10, 360, 12, 0, {ahead}).length(), 12 + 2 * 3);
    // Tangent points lie sqrt(24) from the light, at x = 24 / 5.
    EXPECT_EQ(countNear({4.8f, std::sqrt(24.0f) / 5}), 1);

    auto& aroundObject = place(world, "Around", {0.3f, 0});
    auto* around = addCircle(aroundObject, 2);
    const auto& res = cast(10, 360, 12, 0, {ahead, around});
    EXPECT_EQ(res.length(), 12 + 2 * 3);  // the surrounding circle adds nothing
    // A ray that starts inside a collider stops there, at once.
    for (const auto& r : res) {
        EXPECT_EQ(r.collider, around);
        EXPECT_NEAR(r.localPosition.length(), 0.0f, 1e-6f);
    }
}

TEST_F(RaycastFixture, ACircleAcrossTheEdgeOfReachIsFoundBetweenFanRays) {
    // Fan rays at 0 and 45 degrees pass it by; its tangents lie out of reach.
    auto* c = addCircle(place(world, "Far", Vec2{std::cos(0.35f), std::sin(0.35f)} * 10.3f), 0.5f);
    const auto& res = cast(10, 360, 8, 0, {c});
    int hits = 0;
    for (const auto& r : res) hits += r.collider == c;
    EXPECT_GE(hits, 2);  // the rays to the two crossings with the light's circle
}

TEST_F(RaycastFixture, AColliderPokingOutOfAnotherIsFoundWhereTheirOutlinesCross) {
    // The circle's tangent points hide inside the box; only a cap of it, between
    // the crossings (5.5, 0.08) and (5.5, 0.52), faces the light.
    auto* wall = addBox(place(world, "Wall", {6, 0}), {1, 6});
    auto* cap = addCircle(place(world, "Cap", {5.7f, 0.3f}), 0.3f);
    const auto& res = cast(10, 360, 8, 0, {wall, cap});
    int hits = 0;
    for (const auto& r : res) hits += r.collider == cap;
    EXPECT_GE(hits, 2);
}

TEST_F(RaycastFixture, CapsuleStopsFanRaysButAddsNone) {
    auto& o = place(world, "Capsule", {2, 0});
    auto* cap = o.addComponent<eng::CapsuleCollider2D>();
    cap->setSize({0.5f, 3});
    const auto& res = cast(6, 360, 16, 0, {cap});
    ASSERT_EQ(res.length(), 16);
    int stopped = 0;
    for (const auto& r : res) stopped += r.collider == cap;
    EXPECT_EQ(stopped, 3);  // angles -22.5, 0, 22.5
    EXPECT_NEAR(worldEnd(res[0]).x, 1.75f, 1e-4f);
}

struct OutlineCase {
    const char* name;
    bool polygon;
    Vec2 at;
    std::vector<Vec2> points;
    int extraRays;
};

class OutlineRays : public RaycastFixture, public ::testing::WithParamInterface<OutlineCase> {};

TEST_P(OutlineRays, ThreePerPointInReachAndOnePerCrossing) {
    const OutlineCase& c = GetParam();
    auto& o = place(world, c.name, c.at);
    eng::Collider* col = c.polygon ? static_cast<eng::Collider*>(addPolygon(o, c.points)) : addEdge(o, c.points);
    EXPECT_EQ(cast(5, 360, 10, 0, {col}).length(), 10 + c.extraRays);
}

INSTANTIATE_TEST_SUITE_P(Cases, OutlineRays,
                         ::testing::Values(
                             // A polygon visits its first point again when it closes.
                             OutlineCase{"Triangle", true, {0, -3}, {{-1, 0}, {1, 0}, {0, 1}}, 4 * 3},
                             OutlineCase{"Chain", false, {0, -3}, {{-1, 0}, {0, 1}, {1, 0}}, 3 * 3},
                             // Beside the light, its last point out of reach: two points' rays, one crossing
                             // on the way out and one on the closing step back.
                             OutlineCase{"TallChain", false, {1, -3}, {{0, 4}, {0, 0}, {0, -4}}, 3 + 3 + 1 + 1},
                             OutlineCase{"NoPoints", true, {0, -3}, {}, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RaycastFixture, GrowingPast1024ResultsKeepsEveryEntry) {
    const auto& res = cast(3, 360, 1500);
    ASSERT_EQ(res.length(), 1500);
    EXPECT_GE(res.capacity(), 1500);
    for (int i = 0; i < 1500; ++i) ASSERT_NEAR(res[i].localAngle, 0.24f * static_cast<float>(i), 1e-2f) << i;
}

TEST_F(RaycastFixture, WithoutTheOverlapEveryRayIsAWorldRayCast) {
    auto* box = addBox(place(world, "Box", {2, 0}), {1, 1});
    cast(5, 360, 10, 0, {box}, false);
    EXPECT_FALSE(raycast.usingOverlap());
    cast(5, 360, 10, 0, {box}, true);
    EXPECT_TRUE(raycast.usingOverlap());
    raycast.setForceWorldRaycasts(true);
    cast(5, 360, 10, 0, {box}, true);
    EXPECT_FALSE(raycast.usingOverlap());
}

TEST_F(RaycastFixture, CornerRaysKeepAimingAtAnOutlineAsFirstSeen) {
    auto* poly = addPolygon(place(world, "Poly", {0, -3}), {{-1, 0}, {1, 0}, {0, 1}});
    EXPECT_EQ(cast(5, 360, 10, 0, {poly}).length(), 10 + 4 * 3);
    poly->setPoints({{-1, 0}, {1, 0}, {1, 1}, {-1, 1}});
    EXPECT_EQ(cast(5, 360, 10, 0, {poly}).length(), 10 + 4 * 3);  // still the triangle's corners
    // The rays themselves stop at the outline as it is now.
    bool hitsSquareTop = false;
    for (const auto& r : raycast.results()) hitsSquareTop |= r.collider == poly && std::fabs(worldEnd(r).y + 2) < 1e-4f;
    EXPECT_TRUE(hitsSquareTop);
}

// ---- the small helpers

TEST(Light2DScalableArray, GrowsByDoublingAndKeepsItsEntries) {
    Light2D::ScalableArray<int> a(2);
    for (int i = 0; i < 5; ++i) a.Add(i);
    EXPECT_EQ(a.length(), 5);
    EXPECT_EQ(a.capacity(), 8);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(a[i], i);
    a.Insert(9, 20);  // past the capacity: room for twice the index
    EXPECT_EQ(a.capacity(), 40);
    EXPECT_EQ(a.length(), 21);
    EXPECT_EQ(a[20], 9);
    EXPECT_EQ(a[4], 4);
    a.Insert(7, 1);  // inside: length stays
    EXPECT_EQ(a.length(), 21);
    a.Clear();
    EXPECT_EQ(a.length(), 0);
    EXPECT_EQ(a[1], 7);  // cleared entries stay in the array
    a.SetLength(3);
    a.Rescale(2, true);  // a smaller array keeps what fits
    EXPECT_EQ(a.capacity(), 2);
    EXPECT_EQ(a.length(), 2);
    EXPECT_EQ(a[1], 7);
    a.Rescale(4, false);
    EXPECT_EQ(a[1], 0);

    Light2D::ScalableArray<int> empty(0);  // nothing to double: grows to one
    empty.Add(5);
    EXPECT_EQ(empty.capacity(), 1);
    EXPECT_EQ(empty[0], 5);
    empty.Insert(1, -1);  // ignored
    EXPECT_EQ(empty.length(), 1);
}

TEST(Light2DTools, ScaleBaseIsTheLargerFactorUnlessMirrored) {
    struct Case {
        eng::Vec3 scale;
        float base;
    };
    for (const Case& c : {Case{{2, 3, 9}, 3}, Case{{3, 2, 1}, 3}, Case{{-2, 3, 1}, -2}, Case{{2, -3, 1}, -3},
                          Case{{-1, -4, 1}, -4}, Case{{0, 0, 1}, 0}})
        EXPECT_EQ(Light2D::Tools::GetScaleBase(c.scale), c.base);
}

TEST(Light2DAngle, WrapsClampsAndTestsTheCone) {
    for (auto [in, out] : {std::pair{0.0f, 0.0f}, {360.0f, 0.0f}, {-90.0f, 270.0f}, {725.0f, 5.0f}, {-1e-7f, 0.0f}})
        EXPECT_NEAR(Light2DAngle::Clamp360(in), out, 1e-4f) << in;
    Light2DAngle a;
    a.Init(-10, 0);
    EXPECT_EQ(a.m_Angle, 0);
    a.Init(720, 0);
    EXPECT_TRUE(a.isFullAngle());
    a.Init(std::numeric_limits<float>::quiet_NaN(), 0);
    EXPECT_TRUE(a.isFullAngle());
    a.Init(90, 30);
    EXPECT_TRUE(a.IsOnAngle(135));
    EXPECT_TRUE(a.IsOnAngle(225));
    EXPECT_FALSE(a.IsOnAngle(134.9f));
    EXPECT_FALSE(a.IsOnAngle(std::numeric_limits<float>::quiet_NaN()));
    EXPECT_NEAR(a.ToAngle({0, 1}), 60, 1e-4f);   // 90 - 30
    EXPECT_NEAR(a.ToAngle({1, 0}), 330, 1e-4f);  // -30 wrapped
}

TEST(Light2DAngle, Atan2AndClamp360AgreeWithTheLibrary) {
    std::mt19937 rng(3);
    std::uniform_real_distribution<float> u(-50, 50);
    for (int i = 0; i < 200000; ++i) {
        float y = u(rng) * (i % 3 ? 1.0f : 1e-4f), x = u(rng) * (i % 5 ? 1.0f : 1e-5f);
        float mine = Light2DAngle::Atan2(y, x), lib = std::atan2(y, x);
        ASSERT_LE(std::fabs(mine - lib), 2 * (std::nextafter(std::fabs(lib), 4.0f) - std::fabs(lib))) << y << " " << x;
        float v = u(rng) * 40;
        float literal = std::fmod(std::fmod(v, 360.0f) + 360.0f, 360.0f);
        ASSERT_EQ(Light2DAngle::Clamp360(v), literal >= 360 ? 0 : literal) << v;
    }
    float inf = std::numeric_limits<float>::infinity();
    for (auto [y, x] : {std::pair{0.0f, 0.0f},
                        {-0.0f, -1.0f},
                        {0.0f, -1.0f},
                        {1.0f, 0.0f},
                        {-1.0f, -0.0f},
                        {inf, 1.0f},
                        {1.0f, -inf}})
        EXPECT_EQ(Light2DAngle::Atan2(y, x), std::atan2(y, x)) << y << " " << x;
    EXPECT_TRUE(std::isnan(Light2DAngle::Atan2(std::numeric_limits<float>::quiet_NaN(), 1)));
}

TEST(Light2DRaycastInfoComparer, OrdersByAngleWithNotANumberFirst) {
    using Light2D::RaycastInfoComparer;
    float nan = std::numeric_limits<float>::quiet_NaN();
    RaycastInfo a{nullptr, 10, {}}, b{nullptr, 20, {}}, n{nullptr, nan, {}};
    EXPECT_EQ(RaycastInfoComparer::Compare(a, b), -1);
    EXPECT_EQ(RaycastInfoComparer::Compare(b, a), 1);
    EXPECT_EQ(RaycastInfoComparer::Compare(a, a), 0);
    EXPECT_EQ(RaycastInfoComparer::Compare(n, a), -1);
    EXPECT_EQ(RaycastInfoComparer::Compare(a, n), 1);
    EXPECT_EQ(RaycastInfoComparer::Compare(n, n), 0);
}

TEST(Light2DRadius, ParentScaleAppliesToTheRadius) {
    eng::World world;
    auto& parent = place(world, "Parent", {0, 0}, 0, {2, 3});
    auto& child = parent.createChild("Light");
    auto sprite = lightSprite(80, 10);  // 8×8 units
    Light2DRadius r;
    r.Init(child, *sprite, -4);
    EXPECT_FLOAT_EQ(r.m_WorldRadius, 12);
    EXPECT_FLOAT_EQ(r.m_LocalRadius, 80);
    EXPECT_FLOAT_EQ(r.m_SpriteRadius, 4);
    parent.setLocalScale({-2, 3, 1});
    r.Init(child, *sprite, 4);
    EXPECT_FLOAT_EQ(r.GetWorldRadius(), 8);
    r.Init(parent, *sprite, -4);  // no parent: the radius as it is
    EXPECT_FLOAT_EQ(r.GetWorldRadius(), 4);
}

}  // namespace
