/*
 * Checks how local position, rotation and scale combine along the parent chain, and how world
 * values are turned back into local ones. Each test builds its own world with one to three objects
 * and compares against numbers that can be worked out by hand.
 */
#include <gtest/gtest.h>

#include "engine/core/World.h"

namespace {

// Rotations in float are not exact, so coordinates are compared within this tolerance.
constexpr float kEps = 1e-4f;

TEST(TransformTest, ChildWorldPositionFollowsParentRotationAndScale) {
    eng::World w;
    auto& p = w.createObject("p");
    p.setLocalPosition({10, 0, 1});
    p.setLocalRotation(90);
    p.setLocalScale({2, 2, 1});
    auto& c = p.createChild("c");
    c.setLocalPosition({1, 0, 2});
    // Scale comes first, then rotation, then translation: (1, 0) doubles to (2, 0), turns by 90
    // degrees to (0, 2) and moves by (10, 0) to (10, 2). Depth adds up as 1 + 2 = 3.
    auto pos = c.position();
    EXPECT_NEAR(pos.x, 10, kEps);
    EXPECT_NEAR(pos.y, 2, kEps);
    EXPECT_NEAR(pos.z, 3, kEps);
    EXPECT_NEAR(c.rotation(), 90, kEps);
    EXPECT_NEAR(c.lossyScale().x, 2, kEps);
}

TEST(TransformTest, PointAndDirectionConversionsRoundTrip) {
    eng::World w;
    auto& p = w.createObject("p");
    p.setLocalPosition({3, -2, 0});
    p.setLocalRotation(30);
    // Uneven and partly negative, so the inverse has to undo a mirrored axis as well as the
    // rotation and size.
    p.setLocalScale({1.5f, -0.5f, 1});
    for (eng::Vec2 v : {eng::Vec2{0, 0}, eng::Vec2{1, 2}, eng::Vec2{-4, 7}}) {
        auto back = p.inverseTransformPoint(p.transformPoint(v));
        EXPECT_NEAR(back.x, v.x, kEps);
        EXPECT_NEAR(back.y, v.y, kEps);
        auto dir = p.inverseTransformDirection(p.transformDirection(v));
        EXPECT_NEAR(dir.x, v.x, kEps);
        EXPECT_NEAR(dir.y, v.y, kEps);
    }
}

TEST(TransformTest, SettingWorldPositionUnderAParentAndReparentingKeepWorld) {
    eng::World w;
    auto& p = w.createObject("p");
    p.setLocalPosition({5, 5, 0});
    p.setLocalScale({2, 2, 1});
    auto& c = w.createObject("c");
    c.setPosition({7, 9, 0});
    // Keeping the world position means solving for a new local one: (7 - 5) / 2 = 1 and (9 - 5) /
    // 2 = 2.
    c.setParent(&p, true);
    EXPECT_NEAR(c.position().x, 7, kEps);
    EXPECT_NEAR(c.position().y, 9, kEps);
    EXPECT_NEAR(c.localPosition().x, 1, kEps);
    EXPECT_NEAR(c.localPosition().y, 2, kEps);
    p.setLocalPosition({0, 0, 0});  // moving the parent moves the child
    // The local x of 1 is unchanged, so the world x is now 0 + 1 * 2 = 2, and detaching below must
    // keep that value.
    EXPECT_NEAR(c.position().x, 2, kEps);
    c.setParent(nullptr, true);
    EXPECT_NEAR(c.position().x, 2, kEps);
    EXPECT_EQ(c.parent(), nullptr);
}

TEST(TransformTest, ZeroScaleInvertsWithoutNaN) {
    eng::World w;
    auto& p = w.createObject("p");
    p.setLocalScale({0, 0, 1});
    auto l = p.inverseTransformPoint({3, 4});
    // A zero scale has no inverse. The test fixes only that the answer is not NaN, not which value
    // it has.
    EXPECT_FALSE(std::isnan(l.x) || std::isnan(l.y));
}

TEST(TransformTest, FindByPathAndVersionBumpsOnParentMove) {
    eng::World w;
    auto& a = w.createObject("a");
    auto& b = a.createChild("b");
    auto& c = b.createChild("c");
    EXPECT_EQ(a.find("b/c"), &c);
    EXPECT_EQ(a.find("b/x"), nullptr);
    // The object that moves is two levels above c, so the change has to reach indirect descendants
    // too.
    auto v = c.transformVersion();
    a.setLocalPosition({1, 0, 0});
    EXPECT_NE(c.transformVersion(), v);
}

}  // namespace
