// Closest-hit ray casts as a light uses them: the first collider on the mask
// along the ray, and the point where the ray meets it.
#include <cmath>
#include <functional>

#include "PhysicsFixture.h"

using namespace eng;
using physics_test::PhysicsFixture;

namespace {

constexpr int kWall = 8;
constexpr int kOther = 9;
constexpr int32_t kWallMask = 1 << kWall;

struct KindCase {
    const char* name;
    ColliderShape kind;
    std::function<Collider*(SceneObject&)> make;  // a shape centred on its object
    float nearSide;                               // where a ray along +x at y = 0 meets it, from the centre
    bool checkNormal;
};

Collider* makeBox(SceneObject& o) {
    auto* c = o.addComponent<BoxCollider2D>();
    c->setSize({2, 2});
    return c;
}
Collider* makeCircle(SceneObject& o) {
    auto* c = o.addComponent<CircleCollider2D>();
    c->setRadius(1);
    return c;
}
// Concave: a notch opens towards the ray, so the ray passes part of the hull
// before it meets the outline at x = -1/3.
Collider* makeNotched(SceneObject& o) {
    auto* c = o.addComponent<PolygonCollider2D>();
    c->setPoints({{1, -1}, {1, 1}, {-1, 1}, {0, 0.5f}, {-1, -1}});
    return c;
}
Collider* makeEdge(SceneObject& o) {
    auto* c = o.addComponent<EdgeCollider2D>();
    c->setPoints({{0, -1}, {0, 1}});
    return c;
}
Collider* makeCapsule(SceneObject& o) {
    auto* c = o.addComponent<CapsuleCollider2D>();
    c->setSize({1, 3});
    return c;
}
Collider* makeLyingCapsule(SceneObject& o) {
    auto* c = o.addComponent<CapsuleCollider2D>();
    c->setSize({3, 1});
    c->setDirection(CapsuleDirection::Horizontal);
    return c;
}

class RayByKind : public PhysicsFixture, public ::testing::WithParamInterface<KindCase> {};

TEST_P(RayByKind, StopsAtTheFirstColliderOnTheMaskAndIgnoresOtherLayers) {
    const KindCase& k = GetParam();
    SceneObject& ignored = object("Ignored", {5, 0}, kOther);
    k.make(ignored)->setTrigger(true);
    SceneObject& first = object("First", {10, 0}, kWall);
    Collider* target = k.make(first);
    SceneObject& behind = object("Behind", {15, 0}, kWall);
    k.make(behind);
    ASSERT_EQ(target->shapeKind(), k.kind);
    ASSERT_TRUE(target->hasShape());

    RaycastHit2D hit = physics.raycast({0, 0}, {1, 0}, 20, kWallMask);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit.collider, target);
    EXPECT_NEAR(hit.point.x, 10 + k.nearSide, 1e-4f);
    EXPECT_NEAR(hit.point.y, 0, 1e-4f);
    EXPECT_NEAR(hit.distance, 10 + k.nearSide, 1e-4f);
    EXPECT_NEAR(hit.fraction, hit.distance / 20, 1e-6f);
    if (k.checkNormal) {
        EXPECT_NEAR(hit.normal.x, -1, 1e-4f);
        EXPECT_NEAR(hit.normal.y, 0, 1e-4f);
    }

    // All layers: the nearer one, a trigger, stops the ray.
    RaycastHit2D any = physics.raycast({0, 0}, {1, 0}, 20, kAllLayers);
    ASSERT_TRUE(any);
    EXPECT_EQ(&any.collider->object(), &ignored);
    // Too short to reach the wall on the mask.
    EXPECT_FALSE(physics.raycast({0, 0}, {1, 0}, 8, kWallMask));
    // Coming from the other side, the same collider, met on its far face.
    RaycastHit2D back = physics.raycast({12.9f, 0}, {-1, 0}, 20, kWallMask);
    ASSERT_TRUE(back);
    EXPECT_EQ(back.collider, target);
    EXPECT_GT(back.normal.x, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, RayByKind,
    ::testing::Values(KindCase{"Box", ColliderShape::Box, makeBox, -1, true},
                      KindCase{"Circle", ColliderShape::Circle, makeCircle, -1, true},
                      KindCase{"ConcavePolygon", ColliderShape::Polygon, makeNotched, -1.0f / 3.0f, false},
                      KindCase{"EdgeChain", ColliderShape::EdgeChain, makeEdge, 0, true},
                      KindCase{"Capsule", ColliderShape::Capsule, makeCapsule, -0.5f, true},
                      KindCase{"LyingCapsule", ColliderShape::Capsule, makeLyingCapsule, -1.5f, true}),
    [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------- starts inside

class StartInside : public PhysicsFixture {
protected:
    void SetUp() override {
        room = &object("Room", {0, 0}, kWall);
        box(*room, {4, 4});
        SceneObject& wall = object("Wall", {10, 0}, kWall);
        box(wall, {2, 2});
        farWall = wall.getComponent<BoxCollider2D>();
    }
    SceneObject* room = nullptr;
    Collider* farWall = nullptr;
};

TEST_F(StartInside, ARayFromInsideAColliderHitsItAtTheOrigin) {
    RaycastHit2D hit = physics.raycast({0.5f, 0.5f}, {2, 0}, 20, kWallMask);
    ASSERT_TRUE(hit);
    EXPECT_EQ(&hit.collider->object(), room);
    EXPECT_EQ(hit.point, (Vec2{0.5f, 0.5f}));
    EXPECT_EQ(hit.distance, 0);
    EXPECT_EQ(hit.fraction, 0);
    EXPECT_EQ(hit.normal, (Vec2{-1, 0}));
}

TEST_F(StartInside, OffTheMaskTheInsideDoesNotCount) {
    room->setLayer(kOther);
    RaycastHit2D hit = physics.raycast({0.5f, 0.5f}, {1, 0}, 20, kWallMask);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit.collider, farWall);
    EXPECT_NEAR(hit.point.x, 9, 1e-4f);
}

TEST_F(StartInside, SwitchedOffTheRayIgnoresWhatItStartsInEvenAConcaveOne) {
    physics.setQueriesStartInColliders(false);
    EXPECT_EQ(physics.raycast({0.5f, 0.5f}, {1, 0}, 20, kWallMask).collider, farWall);
    // Starting in one convex piece of a concave outline, heading through the
    // next piece: the piece boundary inside the outline is not a hit.
    SceneObject& u = object("U", {0, 10}, kWall);
    u.addComponent<PolygonCollider2D>()->setPoints(
        {{-3, -1}, {3, -1}, {3, 2}, {2, 2}, {2, 0}, {-2, 0}, {-2, 2}, {-3, 2}});
    RaycastHit2D hit = physics.raycast({-2.5f, 11.5f}, {0, -1}, 2.0f, kWallMask);
    EXPECT_FALSE(hit) << "hit " << (hit ? hit.collider->object().name() : "") << " at " << hit.point.y;
    // Nothing found where the origin is, for a ray with no direction.
    EXPECT_FALSE(physics.raycast({0, 0}, {0, 0}, 5, kWallMask));
}

TEST_F(StartInside, AZeroDirectionAsksWhatContainsTheOrigin) {
    RaycastHit2D hit = physics.raycast({1, 1}, {0, 0}, 0, kAllLayers);
    ASSERT_TRUE(hit);
    EXPECT_EQ(&hit.collider->object(), room);
    EXPECT_EQ(hit.normal, (Vec2{0, 0}));
    EXPECT_FALSE(physics.raycast({5, 5}, {0, 0}, 0, kAllLayers));
}

// ---------------------------------------------------------------- transforms

TEST_F(PhysicsFixture, RaysSeeRotationAndScaleIncludingTheParents) {
    SceneObject& turned = object("Turned", {10, 0});
    turned.setRotation(45);
    box(turned, {2, 2});
    EXPECT_NEAR(physics.raycast({0, 0}, {1, 0}).point.x, 10 - std::sqrt(2.0f), 1e-4f);

    SceneObject& parent = object("Parent", {0, 5});
    parent.setLocalScale({2, 2, 1});
    SceneObject& child = parent.createChild("Child");
    child.setLocalPosition({5, 0, 0});  // world (10, 5)
    box(child, {1, 1});
    EXPECT_NEAR(physics.raycast({0, 5}, {1, 0}).point.x, 9, 1e-4f);
    parent.setLocalScale({3, 3, 1});  // child now at (15, 5), 3 wide
    EXPECT_NEAR(physics.raycast({0, 5}, {1, 0}).point.x, 13.5f, 1e-4f);

    // A mirrored outline: (2, 0) on the +x side becomes the tip on the -x side.
    SceneObject& mirrored = object("Mirrored", {10, -5});
    mirrored.setLocalScale({-1, 1, 1});
    mirrored.addComponent<PolygonCollider2D>()->setPoints({{2, 0}, {-1, 1}, {-1, -1}});
    EXPECT_NEAR(physics.raycast({0, -5}, {1, 0}).point.x, 8, 1e-4f);
}

TEST_F(PhysicsFixture, QueriesFollowMovesAtOnceUnlessAutoSyncIsOff) {
    SceneObject& shelter = object("Shelter", {10, 0});
    box(shelter, {2, 2});
    ASSERT_TRUE(physics.autoSyncTransforms());
    shelter.setPosition({6, 0, 0});
    EXPECT_NEAR(physics.raycast({0, 0}, {1, 0}).point.x, 5, 1e-4f) << "no step needed";

    physics.setAutoSyncTransforms(false);
    shelter.setPosition({12, 0, 0});
    EXPECT_NEAR(physics.raycast({0, 0}, {1, 0}).point.x, 5, 1e-4f) << "still where the last sync put it";
    physics.syncTransforms();
    EXPECT_NEAR(physics.raycast({0, 0}, {1, 0}).point.x, 11, 1e-4f);
    shelter.setPosition({20, 0, 0});
    driver.step(1);  // a physics step always follows the objects
    EXPECT_NEAR(physics.raycast({0, 0}, {1, 0}, 50).point.x, 19, 1e-4f);
}

TEST_F(PhysicsFixture, CollidersBeingDestroyedOrDisabledStopNoRays) {
    SceneObject& bird = object("Bird", {5, 0});
    auto* c = box(bird, {1, 1});
    SceneObject& runner = object("Runner", {10, 0});
    box(runner, {1, 1});
    c->setEnabled(false);
    EXPECT_EQ(&physics.raycast({0, 0}, {1, 0}).collider->object(), &runner);
    c->setEnabled(true);
    EXPECT_EQ(&physics.raycast({0, 0}, {1, 0}).collider->object(), &bird);
    world.destroy(&bird);  // still there until the frame ends
    EXPECT_EQ(&physics.raycast({0, 0}, {1, 0}).collider->object(), &runner);
}

// ---------------------------------------------------------------- bad input

TEST_F(PhysicsFixture, BadRaysHitNothingAndLongOnesAreCut) {
    SceneObject& wall = object("Wall", {10, 0});
    box(wall, {2, 2});
    const float nan = std::nanf(""), inf = std::numeric_limits<float>::infinity();
    struct Ray {
        Vec2 origin, dir;
        float distance;
    };
    for (Ray r :
         {Ray{{nan, 0}, {1, 0}, 20}, Ray{{0, 0}, {nan, 0}, 20}, Ray{{0, 0}, {inf, 0}, 20}, Ray{{0, 0}, {1, 0}, nan},
          Ray{{0, 0}, {1, 0}, -1}, Ray{{0, 0}, {1, 0}, 0}, Ray{{0, 0}, {1e-30f, 0}, 20}}) {
        EXPECT_FALSE(physics.raycast(r.origin, r.dir, r.distance));
    }
    RaycastHit2D far = physics.raycast({0, 0}, {1, 0}, inf);
    ASSERT_TRUE(far);
    EXPECT_NEAR(far.point.x, 9, 1e-3f);
    EXPECT_NEAR(physics.raycast({0, 0}, {123, 0}, 20).point.x, 9, 1e-4f) << "direction need not be unit";
}

}  // namespace
