// The light component in a running world: when it updates, what it sends, and
// how it reshapes its sprite.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Template.h"
#include "engine/render/SpriteMask.h"
#include "game/light/Light2DMask.h"
#include "game/light/SpriteOfLight2D.h"
#include "game/run/FloorGimmick.h"
#include "game/run/LightMask.h"
#include "game/run/Shelter.h"
#include "tests/game/light/LightFixture.h"
#include "tests/support/CaseName.h"

using namespace light_test;
using Light2D::Light2DBase;

namespace {

// Collects error messages while alive.
class ErrorLog {
public:
    // Forgets which once-only errors were already reported, so that an earlier test cannot silence
    // one expected here. The sink captures this, so the object must stay where it was built, and
    // messages below Error are dropped while it lives.
    ErrorLog() {
        eng::Log::resetOnceKeys();
        previous_ = eng::Log::setSink([this](eng::LogLevel l, const std::string& m) {
            if (l == eng::LogLevel::Error) errors.push_back(m);
        });
    }
    // Puts the old sink back before the errors vector is destroyed, so no later message is written
    // into a dead object.
    ~ErrorLog() { eng::Log::setSink(previous_); }
    std::vector<std::string> errors;

private:
    eng::Log::Sink previous_;
};

// Moves its object into place during the frame's updates and back out before
// the lights update (it is created before them).
class Visitor : public eng::Component {
public:
    Vec2 inside, outside;
    void onUpdate() override { object().setPosition({inside.x, inside.y, 0}); }
    void onLateUpdate() override { object().setPosition({outside.x, outside.y, 0}); }
};

using LightComponent = LightFixture;

TEST_F(LightComponent, UpdatesAfterTheFrameAndNotifiesAnObjectHitByManyRaysOnce) {
    LightProbe* near = probeBox("Near", {3, 0}, {1, 4});
    LightProbe* other = probeBox("Other", {-4, 0});
    auto* light = makeLight(world, {0, 0});
    // -1 marks a light that has not updated yet; creating it computes nothing.
    EXPECT_EQ(light->lastUpdateFrame(), -1);
    driver.step();
    EXPECT_EQ(light->lastUpdateFrame(), world.time().frameCount);
    // The box's near side is at x = 2.5 and reaches 2 units up and down, about 38.7 degrees each
    // way. With 64 fan rays, one every 5.6 degrees, 13 of them hit it, yet the object is told
    // once.
    EXPECT_GT(hitsOn(*light, near->getComponent<eng::BoxCollider2D>()), 10);
    EXPECT_EQ(near->enters, 1);
    EXPECT_EQ(other->enters, 1);  // both objects are told
    EXPECT_EQ(light->eventManager().litCount(), 2);
    // Notifications mark changes of the lit set, so frames in which nothing changes send none.
    driver.step(5);
    EXPECT_EQ(near->enters, 1);
    EXPECT_EQ(near->exits, 0);

    near->object().setPosition({30, 0, 0});
    driver.step();
    EXPECT_EQ(near->exits, 1);
    EXPECT_FALSE(near->lit);
    EXPECT_EQ(near->lastLight, light);
    EXPECT_EQ(other->exits, 0);
}

TEST_F(LightComponent, AShelterInFrontHidesWhatIsBehindIt) {
    LightProbe* hidden = probeBox("Hidden", {6, 0}, {0.5f, 0.5f});
    auto& shelter = place(world, "Shelter", {3, 0});
    addBox(shelter, {0.5f, 3});
    shelter.addComponent<Shelter>();
    makeLight(world, {0, 0});
    driver.step();
    EXPECT_EQ(hidden->enters, 0);
    shelter.setPosition({3, 5, 0});
    driver.step();
    EXPECT_EQ(hidden->enters, 1);
}

TEST_F(LightComponent, EnteringAndLeavingWithinOneUpdateGivesNothing) {
    auto& o = place(world, "Visitor", {30, 0});
    auto* visitor = o.addComponent<Visitor>();
    visitor->inside = {2, 0};
    visitor->outside = {30, 0};
    addBox(o, {1, 1});
    auto* probe = o.addComponent<LightProbe>();
    makeLight(world, {0, 0});
    // The light looks at positions only after the late updates, when the visitor is outside again.
    // Both counts stay at zero, so this is not an enter cancelled by an exit.
    driver.step(3);
    EXPECT_EQ(probe->enters, 0);
    EXPECT_EQ(probe->exits, 0);
}

TEST_F(LightComponent, AnObjectDestroyedWhileLitGetsNoExit) {
    LightProbe* probe = probeBox("Doomed", {3, 0});
    auto* light = makeLight(world, {0, 0});
    driver.step();
    ASSERT_EQ(probe->enters, 1);
    // The probe is gone after this, so its counters must not be read any more; the light's own lit
    // count has to show that the object was dropped.
    world.destroy(&probe->object());
    driver.step(3);
    EXPECT_EQ(light->eventManager().litCount(), 0);
}

TEST_F(LightComponent, ResolutionTwoOrLessNeverUpdatesMeshOrResults) {
    LightProbe* probe = probeBox("Probe", {3, 0});
    auto* light = makeLight(world, {0, 0});
    driver.step();
    ASSERT_EQ(probe->enters, 1);
    // Baselines for the three things an update would change: the number of computations, the
    // stored rays and the mesh version.
    int computed = light->updater().computeCount();
    int length = light->updater().results().length();
    uint32_t mesh = light->rendererSprite()->geometryVersion();

    light->properties().m_Resolution = 2;  // only data can set it this low
    // Out of reach, so that a light which did update would send an exit and give itself away.
    probe->object().setPosition({30, 0, 0});
    driver.step(3);
    EXPECT_EQ(light->updater().computeCount(), computed);
    EXPECT_EQ(light->updater().results().length(), length);
    EXPECT_EQ(light->rendererSprite()->geometryVersion(), mesh);
    EXPECT_EQ(probe->exits, 0);  // the lit set stays as it was
    EXPECT_TRUE(light->eventManager().IsLit(probe->object()));

    light->setResolution(1);  // the setter keeps at least 3
    EXPECT_EQ(light->resolution(), 3);
}

// A full circle closes on itself, so its rays and triangles both equal the resolution. A cone
// needs a ray on each edge and so has one ray more: 90 degrees at resolution 16 gives 17 results
// and 16 triangles.
struct MeshCase {
    float angle;
    int resolution;
    int results;
    int triangles;
};

class LightMesh : public LightFixture, public ::testing::WithParamInterface<MeshCase> {};

TEST_P(LightMesh, IsAFanOfTrianglesAroundTheLight) {
    const MeshCase& c = GetParam();
    auto* light = makeLight(world, {0, 0}, {10, c.angle, 0, c.resolution});
    driver.step();
    auto sprite = light->rendererSprite();
    ASSERT_EQ(light->updater().results().length(), c.results);
    // One vertex per ray plus the light's own position, which comes first and is shared by the
    // whole fan.
    EXPECT_EQ(sprite->vertices().size(), static_cast<size_t>(c.results + 1));
    ASSERT_EQ(sprite->triangles().size(), static_cast<size_t>(3 * c.triangles));
    EXPECT_EQ(sprite->vertices()[0], (Vec2{50, 50}));
    auto tri = sprite->triangles();
    EXPECT_EQ(tri[0], 0);
    EXPECT_EQ(tri[1], 1);
    EXPECT_EQ(tri[2], 2);
    // The last triangle of a full circle closes back to the first ray.
    bool full = c.angle >= 360;
    // Triangle i joins the centre to rays i and i + 1. For 16 rays in a full circle the last one
    // is (0, 16, 1); for the 17 rays of a cone it is (0, 16, 17).
    EXPECT_EQ(tri[tri.size() - 1], full ? 1 : c.results);
    // Unobstructed rays end on the circle that the sprite's half size covers.
    for (size_t i = 1; i < sprite->vertices().size(); ++i)
        EXPECT_NEAR((sprite->vertices()[i] - Vec2{50, 50}).length(), 50.0f, 1e-2f);
}

INSTANTIATE_TEST_SUITE_P(Cases, LightMesh,
                         ::testing::Values(MeshCase{360, 16, 16, 16}, MeshCase{90, 16, 17, 16}, MeshCase{360, 3, 3, 3}),
                         testing_support::CaseName{});

// Needs one normal frame first, so that the light has its own sprite to draw into. DrawShadow then
// turns whatever results are stored into a mesh without casting rays again.
TEST_F(LightComponent, VerticesBeyondTheSpriteAreClampedToItsRect) {
    auto* light = makeLight(world, {0, 0});
    driver.step();
    auto sprite = light->rendererSprite();
    auto& raycast = light->updater().raycast();
    // Replaces the computed rays with chosen ones, some of them far outside the sprite.
    raycast.results().Clear();
    raycast.AddRaycastResult(nullptr, {100, 0}, 0);
    raycast.AddRaycastResult(nullptr, {-100, -3}, 90);
    raycast.AddRaycastResult(nullptr, {2, 9}, 180);
    light->updater().DrawShadow(*sprite, light->transform(), light->properties());
    std::vector<Vec2> v(sprite->vertices().begin(), sprite->vertices().end());
    // Pixels are 50 plus 10 times the local position, held to 0..100 on each axis. (-100, -3)
    // gives (-950, 20) and becomes (0, 20); (2, 9) gives (70, 140) and becomes (70, 100).
    EXPECT_EQ(v, (std::vector<Vec2>{{50, 50}, {100, 50}, {0, 20}, {70, 100}}));
}

TEST_F(LightComponent, WithoutASpriteNothingIsRecomputedButTheLitSetHolds) {
    LightProbe* probe = probeBox("Probe", {3, 0});
    auto* light = makeLight(world, {0, 0});
    driver.step();
    ASSERT_EQ(probe->enters, 1);
    int computed = light->updater().computeCount();
    // With no sprite to reshape the light skips the whole update, events included, so moving the
    // probe away below goes unnoticed.
    light->spriteRenderer()->setSprite(nullptr);
    probe->object().setPosition({30, 0, 0});
    driver.step(3);
    EXPECT_EQ(light->updater().computeCount(), computed);
    EXPECT_EQ(probe->exits, 0);
    EXPECT_TRUE(light->eventManager().IsLit(probe->object()));
}

TEST_F(LightComponent, ReshapesItsOwnCopyOfTheSprite) {
    auto source = lightSprite();
    auto* light = makeLight(world, {0, 0}, {}, source);
    driver.step();
    auto shown = light->rendererSprite();
    ASSERT_NE(shown, nullptr);
    EXPECT_NE(shown, source);
    EXPECT_EQ(shown->texture(), source->texture());
    EXPECT_TRUE(shown->hasCustomGeometry());
    // The source may be shown elsewhere too, so reshaping must leave its geometry untouched.
    EXPECT_FALSE(source->hasCustomGeometry());
    EXPECT_EQ(light->sprite(), shown);  // a source light's sprite is its renderer's

    // A new source is applied at the next update, again as a copy.
    auto other = lightSprite(60, 10);
    light->setSprite(other);
    driver.step();
    EXPECT_NE(light->rendererSprite(), other);
    // The width of 60 tells a copy of the new source from one of the old, which is 100 wide.
    EXPECT_EQ(light->rendererSprite()->rect().w, 60);
    EXPECT_FALSE(other->hasCustomGeometry());

    // Disabled, the renderer shows the source; enabled again, a fresh copy.
    auto copy = light->rendererSprite();
    light->setEnabled(false);
    EXPECT_EQ(light->rendererSprite(), other);
    light->setEnabled(true);
    driver.step();
    EXPECT_NE(light->rendererSprite(), other);
    EXPECT_NE(light->rendererSprite(), copy);
}

TEST_F(LightComponent, UpdatesAtMostOncePerFrame) {
    auto* light = makeLight(world, {0, 0});
    // Leaves the explicit calls below as the only cause of an update; stepping the driver then
    // just advances the frame.
    light->autoUpdate = false;
    driver.step();
    EXPECT_EQ(light->updater().computeCount(), 0);
    light->UpdateGeometry();
    light->UpdateGeometry();
    EXPECT_EQ(light->updater().computeCount(), 1);
    driver.step();
    // The step above started a new frame, so this call computes again, while the second call in
    // the earlier frame did not.
    light->UpdateGeometry();
    EXPECT_EQ(light->updater().computeCount(), 2);
}

TEST_F(LightComponent, ScalesItselfSoTheSpriteCoversTheRadius) {
    auto& parent = place(world, "Parent", {0, 0}, 0, {2, 1});
    auto* light = makeLight(world, {0, 0}, {6});
    light->transform().setParent(&parent, false);
    driver.step();
    // Half of the 10-unit sprite covers 6 units times the parent's base scale 2,
    // the parent's squash undone.
    eng::Vec3 s = light->transform().lossyScale();
    // The world radius is 6 * 2 = 12 and half the sprite is 5 units, so both axes need 12 / 5 =
    // 2.4. Under a parent scaled (2, 1) the light's own scale must therefore differ per axis, 1.2
    // and 2.4.
    EXPECT_NEAR(s.x, 2.4f, 1e-5f);
    EXPECT_NEAR(s.y, 2.4f, 1e-5f);
    EXPECT_NEAR(light->updater().raycast().lightRadius().m_WorldRadius, 12.0f, 1e-5f);
}

TEST_F(LightComponent, TheFlagFollowsWhicheverLightNotifiedLast) {
    LightProbe* probe = probeBox("Girl", {0, 0});
    auto* a = makeLight(world, {-3, 0});
    auto* b = makeLight(world, {3, 0});
    driver.step();
    // Each light keeps its own lit set, so the probe between them is told twice, but it has a
    // single flag that both lights write.
    EXPECT_EQ(probe->enters, 2);
    EXPECT_TRUE(probe->lit);
    b->transform().setPosition({30, 0, 0});
    driver.step();
    EXPECT_FALSE(probe->lit);  // b's exit came last though a still lights it
    EXPECT_TRUE(a->eventManager().IsLit(probe->object()));
}

TEST_F(LightComponent, AnObjectWithoutAReceiverIsReportedOnceAndNothingBreaks) {
    // Must exist before the first frame, because the error is reported once and would otherwise be
    // missed.
    ErrorLog log;
    auto& mute = place(world, "Mute", {3, 0});
    addBox(mute, {1, 1});
    makeLight(world, {0, 0});
    driver.step();
    mute.setPosition({30, 0, 0});
    driver.step();
    mute.setPosition({3, 0, 0});
    driver.step();
    // The object enters, leaves and enters again, which makes three undeliverable notifications
    // but one message.
    ASSERT_EQ(log.errors.size(), 1u);
    EXPECT_NE(log.errors[0].find("Mute"), std::string::npos);
}

TEST_F(LightComponent, StageReceiversTakeTheNotificationsSilently) {
    ErrorLog log;
    auto& s = place(world, "Shelter", {3, 0});
    addBox(s, {1, 1});
    s.addComponent<Shelter>();
    auto& f = place(world, "Floor", {0, -3});
    addBox(f, {4, 0.5f});
    f.addComponent<FloorGimmick>();
    auto& m = place(world, "Blocker", {-3, 0});
    addBox(m, {1, 1});
    m.addComponent<LightMask>();
    auto* light = makeLight(world, {0, 0});
    driver.step();
    // Shows that all three objects really were lit; without it an empty error log would prove
    // nothing.
    EXPECT_EQ(light->eventManager().litCount(), 3);
    EXPECT_TRUE(log.errors.empty());
}

// A mask light reshapes the sprite of the SpriteMask instead of a renderer's. Its sprite() still
// returns the source, whereas a source light's returns the reshaped copy.
TEST_F(LightComponent, AMaskLightReshapesItsSpriteMask) {
    LightProbe* probe = probeBox("Probe", {3, 0});
    auto& o = world.createObject("MaskLight");
    auto source = lightSprite();
    o.addComponent<eng::SpriteMask>()->setSprite(source);
    auto* light = o.addComponent<Light2D::Light2DMask>();
    light->sendEventMessage = true;
    driver.step();
    EXPECT_EQ(probe->enters, 1);
    auto shown = o.getComponent<eng::SpriteMask>()->sprite();
    EXPECT_NE(shown, source);
    EXPECT_TRUE(shown->hasCustomGeometry());
    EXPECT_EQ(light->sprite(), source);
}

TEST_F(LightComponent, AMirrorShowsTheLightsReshapedSprite) {
    auto& mirrorObject = world.createObject("Mirror");
    auto* mirrorRenderer = mirrorObject.addComponent<eng::SpriteRenderer>();
    auto* mirror = mirrorObject.addComponent<Light2D::SpriteOfLight2D>();
    auto* light = makeLight(world, {0, 0});
    // With automatic updates off, the single computation counted below can only come from the
    // mirror asking for it.
    light->autoUpdate = false;
    mirror->source = eng::refTo<Light2DBase>(light);
    driver.step();
    EXPECT_EQ(light->updater().computeCount(), 1);  // the mirror made it update
    EXPECT_EQ(mirrorRenderer->sprite(), light->rendererSprite());
}

TEST_F(LightComponent, ScenesCreateLightsAndReceiversByName) {
    for (const char* name : {"Light2DSource", "Light2DMask", "SpriteOfLight2D", "Shelter", "FloorGimmick", "LightMask"})
        EXPECT_TRUE(eng::ComponentRegistry::instance().has(name)) << name;
    // The values differ from one another where possible, so that a field read into the wrong
    // property shows up in the getters below. Beam refers to the light by its object name.
    auto tpl = eng::Template::parse("Templates/LightTest", R"({
        "name": "Cat",
        "children": [
          { "name": "EventLight",
            "components": [ { "type": "SpriteRenderer" },
                            { "type": "Light2DSource", "sendEventMessage": true, "autoUpdate": false,
                              "m_SourceSprite": "Sprites/__missing__",
                              "m_Properties": { "m_Radius": 7, "m_Angle": 90, "m_Rotation": 90,
                                                "m_Resolution": 32, "m_LayerMask": 6 } } ] },
          { "name": "Beam", "components": [ { "type": "SpriteRenderer" },
                                            { "type": "SpriteOfLight2D", "source": "EventLight" } ] }
        ] })");
    ASSERT_NE(tpl, nullptr);
    eng::SceneObject* cat = world.instantiate(*tpl);
    ASSERT_NE(cat, nullptr);
    auto* light = cat->find("EventLight")->getComponent<Light2D::Light2DSource>();
    ASSERT_NE(light, nullptr);
    EXPECT_TRUE(light->sendEventMessage);
    EXPECT_FALSE(light->autoUpdate);
    EXPECT_FLOAT_EQ(light->radius(), 7);
    EXPECT_FLOAT_EQ(light->angle(), 90);
    EXPECT_FLOAT_EQ(light->rotation(), 90);
    EXPECT_EQ(light->resolution(), 32);
    EXPECT_EQ(light->layerMask(), 6);
    // The name in the template has been resolved to the light component of this very instance.
    EXPECT_EQ(cat->find("Beam")->getComponent<Light2D::SpriteOfLight2D>()->source.get(), light);
    driver.step();
    EXPECT_NE(light->rendererSprite(), nullptr);  // made from the source sprite

    // Created only now, so that anything logged while loading the first template is not counted.
    ErrorLog log;
    // A resolution of 2.5 is well-formed JSON, so parsing succeeds; the value is refused on
    // instantiation, which returns null and logs an error naming the field.
    auto bad = eng::Template::parse("Templates/BadLight", R"({ "name": "L", "components": [
        { "type": "Light2DSource", "m_Properties": { "m_Resolution": 2.5 } } ] })");
    ASSERT_NE(bad, nullptr);
    EXPECT_EQ(world.instantiate(*bad), nullptr);
    ASSERT_FALSE(log.errors.empty());
    EXPECT_NE(log.errors[0].find("m_Resolution"), std::string::npos);
}

}  // namespace
