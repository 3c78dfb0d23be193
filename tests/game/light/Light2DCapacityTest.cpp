// The light's result buffers start small here so that the growth paths run:
// a buffer filled exactly, or several times over, still holds every collider
// and every ray.
#include <gtest/gtest.h>

#include <set>

#include "engine/time/HeadlessDriver.h"
#include "game/light/Light2DOverlap.h"
#include "game/light/Light2DRaycast.h"
#include "tests/game/light/LightScenes.h"

using namespace light_test;

namespace {

class LightCapacity : public ::testing::Test {
protected:
    // Declared first because the driver, the physics reference and the light's object are all
    // initialised from it.
    eng::World world;
    eng::HeadlessDriver driver{world};
    eng::PhysicsWorld& physics = eng::PhysicsWorld::of(world);
    eng::SceneObject& lightObject = place(world, "Light", {0, 0});

    // Box i sits at x = 1.5 + 0.6 i and is 0.4 wide, which leaves gaps of 0.2, so no two boxes
    // touch. The last of nine is at 6.3.
    std::vector<eng::Collider*> boxes(int n) {
        std::vector<eng::Collider*> out;
        for (int i = 0; i < n; ++i)
            out.push_back(
                addBox(place(world, "B" + std::to_string(i), {1.5f + 0.6f * i, 0.3f * (i % 3)}), {0.4f, 0.4f}));
        // These tests step no frame, so the new positions are handed to physics here, before any
        // query.
        physics.syncTransforms();
        return out;
    }
};

TEST_F(LightCapacity, OverlapKeepsEveryColliderWhenTheBufferFillsExactlyOrOverflows) {
    // Below capacity, exactly full, one over, several enlargements, and the smallest buffer filled
    // exactly.
    struct Case {
        int capacity, colliders;
    } cases[] = {{4, 3}, {4, 4}, {4, 5}, {2, 9}, {1, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "capacity " << c.capacity << ", colliders " << c.colliders);
        // Clears the previous case's boxes; otherwise {4, 4} would find 3 + 4 = 7 colliders.
        for (auto* o : world.findAll<eng::BoxCollider2D>()) world.destroyImmediate(&o->object());
        auto made = boxes(c.colliders);
        Light2D::Light2DOverlap overlap(c.capacity);
        overlap.CircleOverlap(lightObject, 50, -1);
        std::set<eng::Collider*> found(overlap.results().begin(), overlap.results().end());
        EXPECT_EQ(found, std::set<eng::Collider*>(made.begin(), made.end()));
        // The set above would hide a collider stored twice; the count does not.
        EXPECT_EQ(overlap.results().length(), c.colliders);
    }
}

TEST_F(LightCapacity, RaysBeyondTheFirstBufferAreAllKept) {
    auto made = boxes(6);
    Light2D::Light2DRaycast small(3), large(4096);
    for (auto* r : {&small, &large}) {
        Light2D::Light2DRadius radius;
        radius.m_WorldRadius = 20;
        Light2D::Light2DAngle angle;
        angle.Init(360, 0);
        r->Init(lightObject, radius, angle, -1);
        r->UseOverlap(made.data(), static_cast<int>(made.size()));
        r->RaycastByResolution(64);
        for (auto* c : made) r->RaycastCollider(c);
    }
    // Makes sure the small buffer grew: by doubling, 3 becomes 6, 12, 24 and then 48, so more than
    // 24 results take four enlargements.
    ASSERT_GT(large.results().length(), 3 * 8);
    ASSERT_EQ(small.results().length(), large.results().length());
    for (int i = 0; i < large.results().length(); ++i) {
        EXPECT_EQ(small.results()[i].collider, large.results()[i].collider) << i;
        EXPECT_EQ(small.results()[i].localPosition, large.results()[i].localPosition) << i;
    }
}

}  // namespace
