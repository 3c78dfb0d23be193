// Bodies follow their objects through the moved-body list: moves of
// ancestors reach every body below, removed bodies leave the list safely, and
// auto sync off still holds bodies until an explicit sync or a step.
#include <limits>

#include "tests/engine/physics/PhysicsFixture.h"

namespace {

using namespace eng;
using physics_test::PhysicsFixture;

// Where a ray from `origin` to +x first hits, or NaN on a miss.
float hitX(PhysicsWorld& pw, Vec2 origin) {
    RaycastHit2D hit = pw.raycast(origin, {1, 0}, 100);
    return hit ? hit.point.x : std::numeric_limits<float>::quiet_NaN();
}

TEST_F(PhysicsFixture, MovedAncestorsMoveEveryBodyBelowBeforeTheNextQuery) {
    SceneObject& rig = object("Rig", {10, 0});
    SceneObject& arm = rig.createChild("Arm");
    SceneObject& hand = arm.createChild("Hand");
    SceneObject& marker = rig.createChild("Marker");  // no collider; reading it settles the rig
    arm.setLocalPosition({0, 5, 0});
    hand.setLocalPosition({0, 5, 0});
    box(arm, {2, 2});
    box(hand, {2, 2});
    EXPECT_NEAR(hitX(physics, {0, 5}), 9, 1e-4f);
    EXPECT_NEAR(hitX(physics, {0, 10}), 9, 1e-4f);

    rig.setPosition({20, 0, 0});
    EXPECT_NEAR(hitX(physics, {0, 5}), 19, 1e-4f);
    EXPECT_NEAR(hitX(physics, {0, 10}), 19, 1e-4f);

    // Two moves between queries: the second finds the rig still dirty.
    rig.setPosition({30, 0, 0});
    rig.setPosition({40, 0, 0});
    EXPECT_NEAR(hitX(physics, {0, 10}), 39, 1e-4f);

    // The rig settled by another child while the arm waits: the next move must
    // still reach the arm and the hand.
    rig.setPosition({50, 0, 0});
    EXPECT_NEAR(marker.position().x, 50, 1e-4f);
    rig.setPosition({60, 0, 0});
    EXPECT_NEAR(hitX(physics, {0, 5}), 59, 1e-4f);
    EXPECT_NEAR(hitX(physics, {0, 10}), 59, 1e-4f);

    // Rotation and scale of an ancestor, and a new parent.
    rig.setRotation(90);  // arm now at (55, 0), hand at (50, 0)
    EXPECT_NEAR(hitX(physics, {0, 0}), 49, 1e-4f);
    rig.setLocalScale({2, 2, 1});  // hand at (40, 0), 4 wide
    EXPECT_NEAR(hitX(physics, {0, 0}), 38, 1e-4f);
    SceneObject& cart = object("Cart", {-50, 0});
    hand.setParent(&cart, false);  // hand at (-50, 5)
    cart.setPosition({-30, 0, 0});
    EXPECT_NEAR(hitX(physics, {-40, 5}), -31, 1e-4f);

    // A step leaves everything where the queries saw it.
    driver.step(1);
    EXPECT_NEAR(hitX(physics, {-40, 5}), -31, 1e-4f);
    EXPECT_NEAR(hitX(physics, {0, 0}), 48, 1e-4f) << "the arm, alone on that line now";
}

TEST_F(PhysicsFixture, BodiesRemovedWhileQueuedLeaveTheListSafely) {
    SceneObject& a = object("A", {10, 0});
    SceneObject& b = object("B", {20, 0});
    SceneObject& c = object("C", {30, 0});
    SceneObject& parent = object("Parent", {0, 40});
    SceneObject& child = parent.createChild("Child");
    box(a);
    box(b);
    box(c);
    box(child);
    EXPECT_EQ(physics.bodyCount(), 4);

    // Queued in this order, then the middle one and a queued child go.
    c.setPosition({12, 5, 0});
    a.setPosition({10, 5, 0});
    b.setPosition({11, 5, 0});
    parent.setPosition({0, 50, 0});
    world.destroyImmediate(&b);
    world.destroyImmediate(&parent);
    EXPECT_EQ(physics.bodyCount(), 2);
    EXPECT_NEAR(hitX(physics, {0, 5}), 9.5f, 1e-4f);
    EXPECT_FALSE(physics.raycast({0, 50}, {1, 0}, 100));
    EXPECT_FALSE(physics.raycast({0, 0}, {1, 0}, 100)) << "nothing left on the old line";

    // A collider disabled while queued, moved, then enabled again.
    auto* ca = a.getComponent<BoxCollider2D>();
    a.setPosition({5, 5, 0});
    ca->setEnabled(false);
    a.setPosition({6, 5, 0});
    EXPECT_NEAR(hitX(physics, {0, 5}), 11.5f, 1e-4f);
    ca->setEnabled(true);
    EXPECT_NEAR(hitX(physics, {0, 5}), 5.5f, 1e-4f);

    // Deferred destruction of a moved object, then a step and new objects.
    c.setPosition({3, 5, 0});
    world.destroy(&c);
    driver.step(1);
    EXPECT_EQ(physics.bodyCount(), 1);
    SceneObject& d = object("D", {40, 5});
    box(d);
    d.setPosition({2, 5, 0});
    EXPECT_NEAR(hitX(physics, {0, 5}), 1.5f, 1e-4f);
}

TEST_F(PhysicsFixture, AutoSyncOffHoldsMovesOfAncestorsUntilASync) {
    SceneObject& rig = object("Rig", {10, 0});
    SceneObject& arm = rig.createChild("Arm");
    box(arm, {2, 2});
    SceneObject& post = object("Post", {0, 10});
    box(post, {2, 2});
    EXPECT_NEAR(hitX(physics, {-20, 0}), 9, 1e-4f);

    physics.setAutoSyncTransforms(false);
    rig.setPosition({20, 0, 0});
    post.setPosition({30, 10, 0});
    EXPECT_NEAR(hitX(physics, {-20, 0}), 9, 1e-4f) << "held where the last sync put it";
    EXPECT_NEAR(hitX(physics, {-20, 10}), -1, 1e-4f);
    physics.syncTransforms();
    EXPECT_NEAR(hitX(physics, {-20, 0}), 19, 1e-4f);
    EXPECT_NEAR(hitX(physics, {-20, 10}), 29, 1e-4f);
    physics.syncTransforms();  // nothing moved: nothing changes
    EXPECT_NEAR(hitX(physics, {-20, 0}), 19, 1e-4f);

    rig.setPosition({40, 0, 0});
    EXPECT_NEAR(hitX(physics, {-20, 0}), 19, 1e-4f);
    driver.step(1);  // a step always follows the objects
    EXPECT_NEAR(hitX(physics, {-20, 0}), 39, 1e-4f);
    EXPECT_NEAR(hitX(physics, {-20, 10}), 29, 1e-4f);

    physics.setAutoSyncTransforms(true);
    rig.setPosition({50, 0, 0});
    EXPECT_NEAR(hitX(physics, {-20, 0}), 49, 1e-4f);
}

}  // namespace
