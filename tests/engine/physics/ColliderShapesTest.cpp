// Collider shape data as callers read it, bad geometry, and colliders made
// from template files.
#include <cmath>
#include <functional>
#include <set>

#include "PhysicsFixture.h"
#include "engine/core/Log.h"
#include "engine/core/Template.h"

using namespace eng;
using physics_test::PhysicsFixture;
using physics_test::TriggerLog;

namespace {

// find() only looks and returns null until a collider exists, and of() must then return that same
// world. Bodies are counted per object, not per collider, and destroyImmediate() takes the body
// out without a step.
TEST(PhysicsWorldSetup, TheFirstColliderBringsThePhysicsWorld) {
    World w;
    EXPECT_EQ(PhysicsWorld::find(w), nullptr);
    SceneObject& o = w.createObject("Crate");
    o.addComponent<BoxCollider2D>();
    PhysicsWorld* pw = PhysicsWorld::find(w);
    ASSERT_NE(pw, nullptr);
    w.createObject("Other").addComponent<CircleCollider2D>();
    EXPECT_EQ(&PhysicsWorld::of(w), pw);
    EXPECT_EQ(pw->bodyCount(), 2);
    o.addComponent<CircleCollider2D>();
    EXPECT_EQ(pw->bodyCount(), 2) << "one body per object";
    w.destroyImmediate(&o);
    EXPECT_EQ(pw->bodyCount(), 1);
}

// Size, offset, corners and points are read back in the object's own unscaled space, while
// bounds() is in world space with position (3, 4) and scale (2, 3) applied. Five colliders share
// the one object.
TEST_F(PhysicsFixture, ShapeDataForTheLightMatchesWhatWasSet) {
    SceneObject& o = object("Shelter", {3, 4}, 11);
    o.setLocalScale({2, 3, 1});
    auto* b = box(o, {2, 1});
    b->setOffset({0.5f, 0});
    auto* c = circle(o, 0.5f);
    c->setOffset({1, 0});
    auto* p = o.addComponent<PolygonCollider2D>();
    // The point (0, 0.5) makes a notch, so the outline is concave and differs from any convex
    // pieces made from it.
    std::vector<Vec2> outline{{1, -1}, {1, 1}, {-1, 1}, {0, 0.5f}, {-1, -1}};
    p->setPoints(outline);
    auto* e = o.addComponent<EdgeCollider2D>();
    e->setPoints({{0, 0}, {1, 1}, {2, 0}});
    auto* k = o.addComponent<CapsuleCollider2D>();

    EXPECT_EQ(b->shapeKind(), ColliderShape::Box);
    EXPECT_EQ(c->shapeKind(), ColliderShape::Circle);
    EXPECT_EQ(p->shapeKind(), ColliderShape::Polygon);
    EXPECT_EQ(e->shapeKind(), ColliderShape::EdgeChain);
    EXPECT_EQ(k->shapeKind(), ColliderShape::Capsule);
    std::set<int> ids{b->instanceId(), c->instanceId(), p->instanceId(), e->instanceId(), k->instanceId()};
    EXPECT_EQ(ids.size(), 5u);
    // The set is sorted, so its first element is the smallest id and this covers all five.
    EXPECT_GT(*ids.begin(), 0);

    EXPECT_EQ(b->size(), (Vec2{2, 1}));
    EXPECT_EQ(b->offset(), (Vec2{0.5f, 0}));
    // Half the size is (1, 0.5) around the offset (0.5, 0), so x runs from -0.5 to 1.5 and y from
    // -0.5 to 0.5.
    std::vector<Vec2> corners{{-0.5f, 0.5f}, {1.5f, 0.5f}, {1.5f, -0.5f}, {-0.5f, -0.5f}};
    EXPECT_EQ(b->corners(), corners) << "top-left, top-right, bottom-right, bottom-left";

    Bounds2D cb = c->bounds();
    EXPECT_NEAR(cb.center.x, 5, 1e-5f);  // 3 + 2 * 1
    EXPECT_NEAR(cb.center.y, 4, 1e-5f);
    EXPECT_NEAR(cb.size.x, 3, 1e-5f);  // diameter 1 times the larger scale
    EXPECT_NEAR(cb.size.y, 3, 1e-5f);

    EXPECT_EQ(p->points(), outline) << "as given, not the convex pieces";
    EXPECT_EQ(p->pathCount(), 1u);
    EXPECT_EQ(e->points().size(), 3u);
    EXPECT_EQ(e->points()[1], (Vec2{1, 1}));
    Bounds2D eb = e->bounds();
    // The chain spans x 0 to 2 and y 0 to 1, so the world limits are 3 + 2 * 0 = 3, 3 + 2 * 2 = 7
    // and 4 + 3 * 1 = 7.
    EXPECT_NEAR(eb.min().x, 3, 1e-5f);
    EXPECT_NEAR(eb.max().x, 7, 1e-5f);
    EXPECT_NEAR(eb.max().y, 7, 1e-5f);

    EXPECT_EQ(b->layer(), 11);
    // The collider has to follow the object's layer after creation, not keep the one it was made
    // with.
    o.setLayer(12);
    EXPECT_EQ(b->layer(), 12);
    for (Collider* col : std::initializer_list<Collider*>{b, c, p, e, k}) EXPECT_TRUE(col->hasShape());
}

// The search starts at the collider's own object and goes up through its parents, passing over a
// disabled body. The answer must be current at every call, as bodies are added and disabled
// without a step in between.
TEST_F(PhysicsFixture, TheRigidBodyOfTheNearestAncestorDecides) {
    SceneObject& cat = object("Cat");
    SceneObject& paw = cat.createChild("Paw");
    auto* pawBox = box(paw);
    EXPECT_EQ(pawBox->attachedRigidBody(), nullptr);
    RigidBody2D* rb = body(cat, BodyType::Kinematic);
    EXPECT_EQ(pawBox->attachedRigidBody(), rb);
    RigidBody2D* own = body(paw, BodyType::Dynamic);
    EXPECT_EQ(pawBox->attachedRigidBody(), own);
    own->setEnabled(false);
    EXPECT_EQ(pawBox->attachedRigidBody(), rb);
}

// ---------------------------------------------------------------- bad geometry

struct BadCase {
    // Becomes the last part of the test's name, so it must be unique and hold only characters that
    // GoogleTest accepts there: letters, digits and underscores.
    const char* name;
    // Adds the collider to the given object, applies the bad values and returns it as the base
    // type.
    std::function<Collider*(SceneObject&)> make;
    // The single expectation of a case: it decides what hasShape(), the queries and the trigger
    // count must all report.
    bool hasShape;
};

// NaN makes every ordered comparison false, so a check such as "size <= minimum" alone would let
// it through.
const float kNaN = std::nanf("");
const float kInf = std::numeric_limits<float>::infinity();

// Wraps a setter into a BadCase::make. T is named by the caller and F deduced, so a case can pass
// a generic lambda with auto&. The setter is captured by value, because the returned function runs
// long after this call has ended.
template <class T, class F>
std::function<Collider*(SceneObject&)> with(F set) {
    return [set](SceneObject& o) {
        // The component is added before it is set up, so the bad values reach a collider that
        // already belongs to an object. The cases that scale c.object() depend on this.
        T* c = o.addComponent<T>();
        c->setTrigger(true);
        set(*c);
        return c;
    };
}

// The points lie evenly on a circle, starting at (r, 0). For n = 40 they are 9 degrees apart and
// the last is at 351, so the first point is not repeated.
std::vector<Vec2> ring(int n, float r) {
    std::vector<Vec2> pts;
    for (int i = 0; i < n; ++i) pts.push_back(Vec2{r, 0}.rotated(360.0f * i / n));
    return pts;
}

class BadGeometry : public PhysicsFixture, public ::testing::WithParamInterface<BadCase> {};

// Runs once for each BadCase. A shape must be absent or present everywhere at once: in hasShape(),
// in queries and in trigger events. Two steps are taken with a runner standing at the origin,
// where the collider is.
TEST_P(BadGeometry, NeverCrashesAndEitherMakesAShapeOrNone) {
    TriggerLog* runner = walker("Runner", {0, 0});
    // The runner stands where the queries look. On layer 1 it is left out by their 1 << 0 mask, so
    // it can't be hit in place of the collider.
    runner->object().setLayer(1);
    SceneObject& o = object("Thing");
    Collider* c = GetParam().make(o);
    driver.step(2);
    EXPECT_EQ(c->hasShape(), GetParam().hasShape);
    // Either query is enough. The ray covers x from -5 to 5 along y = 0 and finds an edge chain,
    // which has no inside for overlapPoint() to hit: EdgeRepeatedInside crosses the ray at x = 0.
    bool seen = physics.raycast({-5, 0}, {1, 0}, 10, 1 << 0).collider == c || physics.overlapPoint({0, 0}, 1 << 0) == c;
    EXPECT_EQ(seen, GetParam().hasShape) << "queries see exactly what exists";
    // One 'E' after two steps also shows that a lasting overlap is not logged again.
    EXPECT_EQ(runner->count('E'), GetParam().hasShape ? 1 : 0);
    // Leaving is tried for colliders without a shape too, where there is nothing to remove. No
    // value is checked after it; the step only has to finish.
    o.setActive(false);  // and it leaves cleanly
    driver.step(1);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BadGeometry,
    ::testing::Values(BadCase{"BoxZero", with<BoxCollider2D>([](auto& c) {
                                  c.setSize({0, 0});
                              }),
                              false},
                      BadCase{"BoxFlat", with<BoxCollider2D>([](auto& c) {
                                  // One zero side is enough to leave no area, even though the
                                  // other is valid.
                                  c.setSize({2, 0});
                              }),
                              false},
                      BadCase{"BoxNaN", with<BoxCollider2D>([](auto& c) {
                                  c.setSize({kNaN, 1});
                              }),
                              false},
                      BadCase{"BoxInfinite", with<BoxCollider2D>([](auto& c) {
                                  c.setSize({kInf, 1});
                              }),
                              false},
                      BadCase{"BoxTiny", with<BoxCollider2D>([](auto& c) {
                                  // The sides are positive, so a test against zero alone would
                                  // accept this box; it is expected to be too small for a shape.
                                  c.setSize({0.001f, 0.001f});
                              }),
                              false},
                      BadCase{"BoxNegative", with<BoxCollider2D>([](auto& c) {
                                  // A negative side does not count as empty: the box must still
                                  // exist and be found at the origin.
                                  c.setSize({-2, 2});
                              }),
                              true},
                      BadCase{"BoxNaNOffset", with<BoxCollider2D>([](auto& c) {
                                  // The size is left alone here; a bad position by itself must
                                  // prevent the shape.
                                  c.setOffset({kNaN, 0});
                              }),
                              false},
                      BadCase{"CircleZero", with<CircleCollider2D>([](auto& c) { c.setRadius(0); }), false},
                      BadCase{"CircleNaN", with<CircleCollider2D>([](auto& c) { c.setRadius(kNaN); }), false},
                      BadCase{"CircleNegative", with<CircleCollider2D>([](auto& c) { c.setRadius(-1); }), true},
                      BadCase{"PolygonEmpty", with<PolygonCollider2D>([](auto&) {}), false},
                      BadCase{"PolygonTwoPoints", with<PolygonCollider2D>([](auto& c) {
                                  c.setPoints({{0, 0}, {1, 1}});
                              }),
                              false},
                      BadCase{"PolygonCollinear", with<PolygonCollider2D>([](auto& c) {
                                  c.setPoints({{-1, 0}, {0, 0}, {1, 0}});
                              }),
                              false},
                      BadCase{"PolygonAllRepeated", with<PolygonCollider2D>([](auto& c) {
                                  // Four points pass a simple count check, but they span only 1e-4
                                  // and form no polygon.
                                  c.setPoints({{0, 0}, {0, 0}, {0, 0}, {1e-4f, 0}});
                              }),
                              false},
                      BadCase{"PolygonRepeatedCorners", with<PolygonCollider2D>([](auto& c) {
                                  // Eight points with four different corners: dropping the repeats
                                  // leaves a 2 by 2 square, so the polygon must survive.
                                  c.setPoints({{-1, -1}, {-1, -1}, {1, -1}, {1, -1}, {1, 1}, {1, 1}, {-1, 1}, {-1, 1}});
                              }),
                              true},
                      BadCase{"PolygonSliver", with<PolygonCollider2D>([](auto& c) {
                                  // The area is 0.5 * 2 * 1e-6 = 1e-6, which is not zero but still
                                  // too thin.
                                  c.setPoints({{-1, 0}, {1, 0}, {0, 1e-6f}});
                              }),
                              false},
                      BadCase{"PolygonCrossingItself", with<PolygonCollider2D>([](auto& c) {
                                  // The first and third sides cross at the origin, so this is no
                                  // simple polygon, yet it must still give some shape.
                                  c.setPoints({{-1, -1}, {1, 1}, {1, -1}, {-1, 1}});
                              }),
                              true},
                      BadCase{"PolygonClockwise", with<PolygonCollider2D>([](auto& c) {
                                  // The order goes up, right and down, which is clockwise; the
                                  // winding must not decide whether a shape is made.
                                  c.setPoints({{-1, -1}, {-1, 1}, {1, 1}, {1, -1}});
                              }),
                              true},
                      BadCase{"PolygonManyVertices", with<PolygonCollider2D>([](auto& c) { c.setPoints(ring(40, 1)); }),
                              true},
                      BadCase{"PolygonNaNPoint", with<PolygonCollider2D>([](auto& c) {
                                  // One NaN among six coordinates must reject the whole polygon,
                                  // not just the point.
                                  c.setPoints({{-1, -1}, {1, -1}, {0, kNaN}});
                              }),
                              false},
                      BadCase{"EdgeOnePoint", with<EdgeCollider2D>([](auto& c) {
                                  c.setPoints({{0, 0}});
                              }),
                              false},
                      BadCase{"EdgeSamePoint", with<EdgeCollider2D>([](auto& c) {
                                  c.setPoints({{0, 0}, {0, 0}, {0, 0}});
                              }),
                              false},
                      BadCase{"EdgeNaN", with<EdgeCollider2D>([](auto& c) {
                                  c.setPoints({{0, -1}, {kNaN, 1}});
                              }),
                              false},
                      BadCase{"EdgeRepeatedInside", with<EdgeCollider2D>([](auto& c) {
                                  // The first segment has no length, but the one from (0, -1) to
                                  // (0, 1) remains and is enough.
                                  c.setPoints({{0, -1}, {0, -1}, {0, 1}});
                              }),
                              true},
                      BadCase{"CapsuleZero", with<CapsuleCollider2D>([](auto& c) {
                                  c.setSize({0, 0});
                              }),
                              false},
                      BadCase{"CapsuleShorterThanWide", with<CapsuleCollider2D>([](auto& c) {
                                  c.setSize({1, 0.5f});
                              }),
                              true},
                      BadCase{"ObjectScaledToZero", with<BoxCollider2D>([](auto& c) {
                                  // The box is valid by itself; only the object's scale takes away
                                  // its area.
                                  c.object().setLocalScale({0, 0, 1});
                              }),
                              false},
                      BadCase{"ObjectSquashedFlat", with<CircleCollider2D>([](auto& c) {
                                  // A circle uses the larger of the two scales, here 1, so unlike
                                  // a box it keeps its radius when one axis is 0.
                                  c.object().setLocalScale({0, 1, 1});
                              }),
                              true}),
    [](const auto& info) { return std::string(info.param.name); });

// A zero scale and a zero size both remove the shape, but only the size is reported. A scale
// change is given a step before it is checked, whereas setSize() must take effect at once, for
// hasShape() and for queries.
TEST_F(PhysicsFixture, FixingTheGeometryBringsTheShapeBackAndZeroScaleIsNotReported) {
    int warnings = 0;
    // The comparison adds 1 for a warning and 0 for any other level.
    auto old = Log::setSink([&](LogLevel level, const std::string&) { warnings += level == LogLevel::Warning; });
    SceneObject& o = object("Popup");
    o.setLocalScale({0, 0, 1});  // a pop-in animation starts here
    auto* b = box(o, {1, 1});
    driver.step(1);
    EXPECT_FALSE(b->hasShape());
    o.setLocalScale({1, 1, 1});
    driver.step(1);
    EXPECT_TRUE(b->hasShape());
    EXPECT_EQ(warnings, 0);

    b->setSize({0, 1});
    EXPECT_FALSE(b->hasShape());
    EXPECT_EQ(warnings, 1);
    b->setSize({1, 1});
    EXPECT_TRUE(b->hasShape());
    EXPECT_EQ(physics.overlapPoint({0.4f, 0.4f}), b);
    // The sink refers to the local counter, so it must be replaced before the test returns.
    Log::setSink(old);
}

// ---------------------------------------------------------------- template files

TEST_F(PhysicsFixture, CollidersAndBodiesReadTheirFieldsFromTemplates) {
    auto tpl = Template::parse("Templates/PhysicsProbe", R"({
      "name": "Probe", "layer": 8,
      "components": [
        {"type": "RigidBody2D", "bodyType": "Kinematic", "gravityScale": 0},
        {"type": "BoxCollider2D", "isTrigger": true, "offset": [1, 2], "size": [3, 4]},
        {"type": "CircleCollider2D", "radius": 2},
        {"type": "PolygonCollider2D", "points": [[0, 0], [1, 0], [0, 1]]},
        {"type": "EdgeCollider2D", "points": [[0, 0], [1, 1]]},
        {"type": "CapsuleCollider2D", "size": [1, 2], "direction": 1}
      ],
      "children": [
        {"name": "Holes", "components": [
          {"type": "PolygonCollider2D", "paths": [[[0, 0], [1, 0], [0, 1]], [[5, 5], [6, 5], [5, 6]]]}]}
      ]})");
    ASSERT_TRUE(tpl);
    SceneObject* o = world.instantiate(*tpl);
    ASSERT_NE(o, nullptr);
    auto* rb = o->getComponent<RigidBody2D>();
    EXPECT_EQ(rb->bodyType(), BodyType::Kinematic);
    EXPECT_EQ(rb->gravityScale(), 0);
    auto* b = o->getComponent<BoxCollider2D>();
    EXPECT_TRUE(b->isTrigger());
    EXPECT_EQ(b->offset(), (Vec2{1, 2}));
    EXPECT_EQ(b->size(), (Vec2{3, 4}));
    EXPECT_EQ(b->attachedRigidBody(), rb);
    EXPECT_EQ(o->getComponent<CircleCollider2D>()->radius(), 2);
    EXPECT_EQ(o->getComponent<PolygonCollider2D>()->points().size(), 3u);
    EXPECT_EQ(o->getComponent<EdgeCollider2D>()->points()[1], (Vec2{1, 1}));
    EXPECT_EQ(o->getComponent<CapsuleCollider2D>()->direction(), CapsuleDirection::Horizontal);
    auto* holes = o->find("Holes")->getComponent<PolygonCollider2D>();
    ASSERT_EQ(holes->pathCount(), 2u);
    // With two paths, points() gives the first: its second point is (1, 0), while that of the
    // other path is (6, 5).
    EXPECT_EQ(holes->points()[1], (Vec2{1, 0}));
    // The point is 0.2 along both legs of the second triangle, and 0.2 + 0.2 is below 1, so it is
    // inside. The colliders on the parent do not reach that far.
    EXPECT_EQ(physics.overlapPoint({5.2f, 5.2f}), holes) << "every path is solid";

    auto old = Log::setSink([](LogLevel, const std::string&) {});
    // In order: an unknown key, an unknown body type, a path of numbers instead of points, a
    // direction out of range and text for a radius. The messages they cause are expected, so the
    // sink drops them.
    for (const char* bad : {R"({"components": [{"type": "BoxCollider2D", "sise": [1, 1]}]})",
                            R"({"components": [{"type": "RigidBody2D", "bodyType": "Flying"}]})",
                            R"({"components": [{"type": "PolygonCollider2D", "paths": [[1, 2]]}]})",
                            R"({"components": [{"type": "CapsuleCollider2D", "direction": 2}]})",
                            R"({"components": [{"type": "CircleCollider2D", "radius": "big"}]})"}) {
        auto t = Template::parse("Templates/Bad", bad);
        // All five are well-formed JSON and must parse; the bad field is refused when the template
        // is instantiated, and then no object comes back.
        ASSERT_TRUE(t);
        EXPECT_EQ(world.instantiate(*t), nullptr) << bad;
    }
    Log::setSink(old);
    // The two bodies are those of Probe and its child Holes, which counts as its own although the
    // rigid body sits on the parent.
    EXPECT_EQ(physics.bodyCount(), 2) << "nothing of the broken ones entered the physics world";
}

}  // namespace
