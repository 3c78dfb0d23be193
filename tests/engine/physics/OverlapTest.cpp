// Circle and point overlaps as a light's reach test uses them.
#include <algorithm>
#include <set>

#include "PhysicsFixture.h"

using namespace eng;
using physics_test::PhysicsFixture;

namespace {

class Overlap : public PhysicsFixture {
protected:
    // Five small circles in a row on layer 8, and one on layer 9 among them.
    void SetUp() override {
        for (int i = 0; i < 5; ++i) {
            SceneObject& o = object("Coin" + std::to_string(i), {static_cast<float>(i), 0}, 8);
            circle(o, 0.25f, true);
        }
        SceneObject& other = object("Other", {2, 1}, 9);
        circle(other, 0.25f);
    }
};

TEST_F(Overlap, ABufferSmallerThanTheResultIsFilledAndNeverOverrun) {
    Collider* buf[8];
    struct Case {
        int capacity;
        int expect;
    };
    for (Case c : {Case{3, 3}, Case{5, 5}, Case{8, 5}, Case{1, 1}, Case{0, 0}}) {
        SCOPED_TRACE(c.capacity);
        std::fill(std::begin(buf), std::end(buf), nullptr);
        int n = physics.overlapCircle({2, 0}, 10, 1 << 8, buf, c.capacity);
        ASSERT_EQ(n, c.expect);
        std::set<Collider*> distinct(buf, buf + n);
        EXPECT_EQ(distinct.size(), static_cast<size_t>(n));
        for (int i = 0; i < n; ++i) EXPECT_EQ(buf[i]->layer(), 8);
        for (int i = n; i < 8; ++i) EXPECT_EQ(buf[i], nullptr) << "written past the count at " << i;
    }
    EXPECT_EQ(physics.overlapCircle({2, 0}, 10, 1 << 8, nullptr, 4), 0);
}

TEST_F(Overlap, TheCallersGrowAndRetryLoopEndsWithEverything) {
    // Doubling until the count is below the capacity, as a light's buffer does.
    std::vector<Collider*> buf(1);
    int n = 0;
    while ((n = physics.overlapCircle({2, 0}, 10, kAllLayers, buf.data(), static_cast<int>(buf.size()))) ==
           static_cast<int>(buf.size())) {
        buf.assign(buf.size() * 2, nullptr);
    }
    EXPECT_EQ(n, 6);
    EXPECT_EQ(buf.size(), 8u);
}

TEST_F(Overlap, OnlyShapesThatReallyTouchTheCircleCount) {
    Collider* buf[8];
    struct Case {
        Vec2 center;
        float radius;
        int32_t mask;
        int expect;
    };
    for (Case c : {Case{{2, 0}, 0.5f, 1 << 8, 1},                                      // the middle coin only
                   Case{{2, 0}, 0.76f, 1 << 8, 3},                                     // reaches the neighbours' rims
                   Case{{2, 0}, 0.76f, kAllLayers, 4}, Case{{2, 0}, 0.7f, 1 << 9, 0},  // Other's rim is 0.75 away
                   Case{{2.5f, 0}, 0, 1 << 8, 0},                                      // a point between two coins
                   Case{{3, 0}, 0, 1 << 8, 1},                                         // a point inside one
                   Case{{2, 0}, -1, kAllLayers, 0}, Case{{std::nanf(""), 0}, 1, kAllLayers, 0}}) {
        EXPECT_EQ(physics.overlapCircle(c.center, c.radius, c.mask, buf, 8), c.expect)
            << c.center.x << "," << c.center.y << " r " << c.radius;
    }
}

TEST_F(PhysicsFixture, CornersAndOutlinesAreTestedExactlyNotByTheirBoxes) {
    SceneObject& crate = object("Crate", {2, 2});
    box(crate, {2, 2});  // nearest corner (1, 1), 1.414 from the origin
    SceneObject& u = object("U", {0, -10});
    auto* poly = u.addComponent<PolygonCollider2D>();
    poly->setPoints({{-3, -1}, {3, -1}, {3, 2}, {2, 2}, {2, 0}, {-2, 0}, {-2, 2}, {-3, 2}});
    SceneObject& rail = object("Rail", {10, 0});
    rail.addComponent<EdgeCollider2D>()->setPoints({{0, -1}, {0, 1}});
    Collider* buf[4];

    EXPECT_EQ(physics.overlapCircle({0, 0}, 1.35f, kAllLayers, buf, 4), 0);
    EXPECT_EQ(physics.overlapCircle({0, 0}, 1.45f, kAllLayers, buf, 4), 1);
    // In the U's notch, clear of both arms.
    EXPECT_EQ(physics.overlapCircle({0, -8.5f}, 1.4f, kAllLayers, buf, 4), 0);
    // Over several of the U's pieces: still one collider.
    ASSERT_EQ(physics.overlapCircle({0, -10}, 5, kAllLayers, buf, 4), 1);
    EXPECT_EQ(buf[0], poly);
    EXPECT_EQ(physics.overlapCircle({10.4f, 0.5f}, 0.5f, kAllLayers, buf, 4), 1) << "edges overlap too";

    EXPECT_EQ(physics.overlapPoint({2, 2}), crate.getComponent<Collider>());
    EXPECT_EQ(physics.overlapPoint({0, -8.5f}), nullptr) << "the notch";
    EXPECT_EQ(physics.overlapPoint({-2.5f, -8.5f}), poly) << "an arm";
    EXPECT_EQ(physics.overlapPoint({10, 0}), nullptr) << "an edge has no inside";
    EXPECT_EQ(physics.overlapPoint({2, 2}, 1 << 3), nullptr) << "off the mask";
}

}  // namespace
