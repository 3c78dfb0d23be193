// The light against independent answers on random stages: ray for ray against
// physics world ray casts, and as a whole against a dense brute-force fan.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

#include "tests/game/light/LightFixture.h"

using namespace light_test;
using Light2D::RaycastInfo;

namespace {

std::vector<RaycastInfo> compute(Light2D::Light2DBase& light, bool world) {
    auto& u = light.updater();
    u.setForceWorldRaycasts(world);
    u.UpdateLightSprite(light.transform(), *light.rendererSprite(), light.properties());
    u.setForceWorldRaycasts(false);
    return {u.results().begin(), u.results().end()};
}

// A random light over a random stage: cones and circles, turned, some under
// turned and squashed parents, colliders of every kind, some sheared.
struct RandomStage {
    Light2D::Light2DSource* light = nullptr;
    std::vector<eng::Collider*> colliders;
};

RandomStage randomStage(eng::World& world, uint32_t seed, const StageMix& mix, float radius, bool shearLight) {
    std::mt19937 rng(seed);
    auto uni = [&](float a, float b) { return std::uniform_real_distribution<float>(a, b)(rng); };
    RandomStage s;
    Vec2 at{uni(-50, 50), uni(-50, 50)};
    LightSetup setup;
    setup.radius = radius;
    setup.angle = rng() % 3 == 0 ? 360 : uni(30, 300);
    setup.rotation = uni(0, 360);
    s.light = makeLight(world, at, setup);
    if (rng() % 2) {
        auto& parent = place(world, "LightParent", at, uni(0, 360), {uni(0.5f, 2), uni(0.5f, 2)});
        s.light->transform().setParent(&parent, false);
        s.light->transform().setLocalPosition({0, 0, 0});
        // Turned under a squashed parent, the light's own frame is sheared.
        if (shearLight) s.light->transform().setLocalRotation(uni(0, 90));
    }
    s.colliders = buildStage(world, seed * 7919u + 1, mix, at, radius * 1.1f);
    // A few children of a squashed, turned parent: sheared outlines.
    auto& holder = place(world, "Holder", at + Vec2{uni(-3, 3), uni(-3, 3)}, uni(0, 360), {uni(0.5f, 2), uni(0.5f, 2)});
    for (int i = 0; i < 3; ++i) {
        auto& child = holder.createChild("Sheared" + std::to_string(i));
        child.setLocalPosition({uni(-4, 4), uni(-4, 4), 0});
        child.setLocalRotation(uni(0, 360));
        child.addComponent<LightProbe>();
        if (i == 0) s.colliders.push_back(addBox(child, {uni(0.3f, 1.5f), uni(0.3f, 1.5f)}));
        if (i == 1) s.colliders.push_back(addCircle(child, uni(0.2f, 0.8f)));
        if (i == 2) s.colliders.push_back(addPolygon(child, {{0, 0}, {1, 0}, {1, 1}, {0.5f, 0.4f}, {0, 1}}));
    }
    return s;
}

TEST(LightReference, CastingAgainstTheOverlapGivesTheWorldRayCastsAnswerToTheBit) {
    int rays = 0;
    for (uint32_t seed = 1; seed <= 40; ++seed) {
        eng::World w;
        eng::HeadlessDriver d(w);
        RandomStage s = randomStage(w, seed, {6, 4, 4, 3, 3}, 8, true);
        d.step();
        // Twice: as built, and after the whole stage scrolled (bodies move, shapes stay).
        for (int pass = 0; pass < 2; ++pass) {
            if (pass == 1) {
                std::vector<eng::SceneObject*> roots;
                for (eng::Collider* c : s.colliders) {
                    eng::SceneObject* root = &c->object();
                    while (root->parent()) root = root->parent();
                    if (std::find(roots.begin(), roots.end(), root) == roots.end()) roots.push_back(root);
                }
                for (eng::SceneObject* root : roots) root->setPosition(root->position() + eng::Vec3{-1.37f, 0.25f, 0});
                d.step();
            }
            auto fast = compute(*s.light, false);
            ASSERT_TRUE(s.light->updater().raycast().usingOverlap()) << seed;
            auto reference = compute(*s.light, true);
            ASSERT_EQ(fast.size(), reference.size()) << seed;
            for (size_t i = 0; i < fast.size(); ++i) {
                ASSERT_EQ(fast[i].localAngle, reference[i].localAngle) << seed << " ray " << i;
                ASSERT_EQ(fast[i].collider, reference[i].collider) << seed << " pass " << pass << " ray " << i;
                ASSERT_EQ(fast[i].localPosition, reference[i].localPosition)
                    << seed << " pass " << pass << " ray " << i;
            }
            rays += static_cast<int>(fast.size());
        }
    }
    EXPECT_GT(rays, 12000);
}

TEST(LightReference, LitCollidersAndAreaMatchADenseBruteForceFan) {
    constexpr int kRays = 20000;
    int stages = 0;
    for (uint32_t seed = 1; seed <= 60; ++seed) {
        eng::World w;
        eng::HeadlessDriver d(w);
        RandomStage s = randomStage(w, 1000 + seed, {8, 5, 5, 0, 0}, 10, false);
        d.step();
        auto& light = *s.light;
        const auto& results = light.updater().results();
        float angle = light.updater().raycast().lightAngle().m_Angle;
        float rotate = light.updater().raycast().lightAngle().m_Rotate;
        float R = light.updater().raycast().lightRadius().m_WorldRadius;
        FanReference ref = bruteForceFan(eng::PhysicsWorld::of(w), light.transform(), angle, rotate, R, -1, kRays);

        std::vector<eng::Collider*> lit;
        for (const auto& r : results) {
            if (r.collider) lit.push_back(r.collider);
        }
        std::sort(lit.begin(), lit.end());
        lit.erase(std::unique(lit.begin(), lit.end()), lit.end());
        // Every collider the dense fan sees, the light sees, but for slivers
        // that the fan itself barely resolves (two of its rays or fewer).
        for (size_t i = 0; i < ref.colliders.size(); ++i) {
            if (ref.rays[i] <= 2) continue;
            EXPECT_TRUE(std::binary_search(lit.begin(), lit.end(), ref.colliders[i]))
                << seed << " misses " << ref.colliders[i]->object().name();
        }
        // The light may see slivers narrower than the fan's spacing.
        float spacing = angle / kRays;
        for (eng::Collider* c : lit) {
            if (std::binary_search(ref.colliders.begin(), ref.colliders.end(), c)) continue;
            float lo = 1e9f, hi = -1e9f;
            for (const auto& r : results) {
                if (r.collider != c) continue;
                lo = std::min(lo, r.localAngle);
                hi = std::max(hi, r.localAngle);
            }
            EXPECT_LT(hi - lo, 2 * spacing) << seed << " sees " << c->object().name() << " the fan cannot";
        }
        double area = fanArea(light.transform().position().xy(), litOutline(light), angle >= 360);
        EXPECT_NEAR(area, ref.area, 0.01 * ref.area + 1e-4) << seed;
        ++stages;
    }
    EXPECT_EQ(stages, 60);
}

}  // namespace

namespace {

// Outlines the physics layer stands in for with their hull (they cross
// themselves, even with parts that cancel out) stop the light's own rays
// exactly where they stop world ray casts.
TEST(LightReference, CrossingOutlinesStopTheFastRaysWhereTheyStopWorldRays) {
    const std::vector<std::vector<Vec2>> outlines = {
        {{0, 0}, {2, 2}, {2, 0}, {0, 2}},           // a bow tie: no area at all
        {{0, 0}, {3, 0}, {0, 1}, {3, 1.2f}},        // a twisted strip
        {{0, 0}, {2, 0}, {2, 2}, {1, -1}, {0, 2}},  // a crossing star point
    };
    for (size_t k = 0; k < outlines.size(); ++k) {
        SCOPED_TRACE(k);
        eng::World w;
        eng::HeadlessDriver d(w);
        auto* light = makeLight(w, {0, 0});
        auto& o = place(w, "Crossing", {3, -1});
        o.addComponent<LightProbe>();
        eng::Collider* c = addPolygon(o, outlines[k]);
        d.step();
        auto fast = compute(*light, false);
        auto reference = compute(*light, true);
        ASSERT_EQ(fast.size(), reference.size());
        int blocked = 0;
        for (size_t i = 0; i < fast.size(); ++i) {
            ASSERT_EQ(fast[i].collider, reference[i].collider) << "ray " << i;
            ASSERT_EQ(fast[i].localPosition, reference[i].localPosition) << "ray " << i;
            blocked += reference[i].collider == c;
        }
        EXPECT_GT(blocked, 0) << "the outline stops rays";
    }
}

}  // namespace
