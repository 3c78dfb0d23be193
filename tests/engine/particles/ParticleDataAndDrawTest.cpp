/*
 * Loads particle systems from JSON templates and draws one through an offscreen camera, checking
 * the parsed values, the log warnings and single pixels. The template tests write a file into a
 * fresh content folder, instantiate it by its path without the extension and read the component
 * back. Resource roots are shared by the whole process, so they are swapped before a test and
 * restored after it.
 */
#include <algorithm>
#include <filesystem>
#include <fstream>

#include "engine/core/Template.h"
#include "engine/particles/ParticleRenderSystem.h"
#include "engine/particles/ParticleRenderer.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/resources/Resources.h"
#include "tests/engine/particles/ParticleFixture.h"
#include "tests/support/TestSupport.h"

namespace {

class ParticleFileTest : public ParticleTest {
protected:
    void SetUp() override {
        ParticleTest::SetUp();
        content = testing_support::freshDir("particle_content");
        savedRoots = eng::Resources::roots();
        eng::Resources::setRoots({content});
    }
    void TearDown() override {
        // The world goes first, while the test's own roots are still in place; the old roots
        // return once nothing of this test is left.
        ParticleTest::TearDown();
        eng::Resources::setRoots(savedRoots);
    }
    void writeFile(const std::string& rel, const std::string& text) {
        auto p = content / rel;
        std::filesystem::create_directories(p.parent_path());
        // The stream is a temporary, closed and flushed at the end of this statement, so the text
        // is on disk before the cache is dropped.
        std::ofstream(p) << text;
        eng::Resources::clearCache();
    }
    std::filesystem::path content;
    std::vector<std::filesystem::path> savedRoots;
};

}  // namespace

// Twelve coins burst at time 0 and live 0.5 to 1.5 s. The 17 frames stepped make 2.125 s, enough
// for the last coin to die and for its 0.25 s sparkles to go as well.
TEST_F(ParticleFileTest, ModulesAndSubEmittersFromATemplate) {
    writeFile("Templates/Coins.json", R"({
      "name": "Coins",
      "components": [{"type": "ParticleSystem",
        "main": {"duration": 1, "looping": false, "startLifetime": [0.5, 1.5], "startSpeed": 3,
                 "startSize": {"curve": [[0, 1], [1, 2]], "multiplier": 0.5}, "startColor": ["#ffcc00", "#ffffff"],
                 "gravityModifier": 1, "simulationSpace": "world", "maxParticles": 64,
                 "autoRandomSeed": false, "randomSeed": 3},
        "emission": {"rateOverTime": 0, "bursts": [{"time": 0, "count": 12}]},
        "shape": {"type": "circle", "radius": 0.25},
        "colorOverLifetime": {"color": {"alphas": [[0, 1], [1, 0]]}},
        "trails": {"lifetime": 0.4},
        "subEmitters": ["Sparkle"], "subEmitterTypes": ["death"]}],
      "children": [{"name": "Sparkle", "components": [{"type": "ParticleSystem", "main": {"playOnAwake": false, "startLifetime": 0.25},
                                                       "emission": {"bursts": [{"count": 2}]}}]}]
    })");
    eng::SceneObject* o = world->instantiate("Templates/Coins");
    ASSERT_NE(o, nullptr);
    auto* ps = o->getComponent<eng::ParticleSystem>();
    ASSERT_NE(ps, nullptr);
    EXPECT_EQ(ps->main.startLifetime.mode, eng::MinMaxCurve::Mode::TwoConstants);
    EXPECT_EQ(ps->main.startLifetime.constantMax, 1.5f);
    EXPECT_EQ(ps->main.startSize.mode, eng::MinMaxCurve::Mode::Curve);
    EXPECT_EQ(ps->main.startSize.multiplier, 0.5f);
    EXPECT_EQ(ps->main.startColor.mode, eng::MinMaxGradient::Mode::TwoColors);
    EXPECT_EQ(ps->main.simulationSpace, eng::SimulationSpace::World);
    EXPECT_EQ(ps->shape.type, eng::ShapeType::Circle);
    // The template has no "enabled" key: giving a module's section is what switches it on, here
    // and for trails.
    EXPECT_TRUE(ps->colorOverLifetime.enabled);
    EXPECT_TRUE(ps->trails.enabled);
    EXPECT_EQ(ps->trails.lifetime.constantMax, 0.4f);
    ASSERT_EQ(ps->subEmitters.emitters.size(), 1u);
    EXPECT_EQ(ps->subEmitters.emitters[0].type, eng::SubEmitterType::Death);
    EXPECT_EQ(ps->subEmitters.emitters[0].system.get(), o->find("Sparkle")->getComponent<eng::ParticleSystem>());
    driver->step();
    EXPECT_EQ(ps->particleCount(), 12);  // played on awake
    auto* sparkle = ps->subEmitters.emitters[0].system.get();
    int most = 0;
    for (int i = 0; i < 16; ++i) {
        driver->step();
        // Sparkles live two frames and the coins die at different times, so the count may be 0
        // again after the loop; the peak is kept instead.
        most = std::max(most, sparkle->particleCount());
    }
    EXPECT_GT(most, 0);  // two sparkles where each coin died
    EXPECT_FALSE(ps->isAlive());
    // The message operand is evaluated only on failure, when the list has an entry, so warnings[0]
    // never reads an empty vector.
    EXPECT_TRUE(warnings.empty()) << warnings[0];
}

// Five faults are planted: a text duration, an unknown space, a curve that is a number, an unknown
// shape type and a misspelt key. The object must still be created, with defaults in the bad
// fields.
TEST_F(ParticleFileTest, BadModuleValuesAreReportedAndKeepDefaults) {
    writeFile("Templates/Bad.json", R"({"name": "Bad", "components": [{"type": "ParticleSystem",
        "main": {"duration": "long", "simulationSpace": "galaxy", "startSpeed": {"curve": 3}},
        "shape": {"type": "star", "radiuss": 1}}]})");
    eng::SceneObject* o = world->instantiate("Templates/Bad");
    ASSERT_NE(o, nullptr);
    auto* ps = o->getComponent<eng::ParticleSystem>();
    EXPECT_EQ(ps->main.duration, 5.0f);
    EXPECT_EQ(ps->main.simulationSpace, eng::SimulationSpace::Local);
    EXPECT_EQ(ps->shape.type, eng::ShapeType::Cone);
    ASSERT_GE(warnings.size(), 5u);
    EXPECT_NE(warnings[0].find("ParticleSystem on 'Bad'"), std::string::npos);
    EXPECT_NE(warnings[0].find("main.duration"), std::string::npos);
}

TEST_F(ParticleTest, RendererDrawsTintedQuadsThroughTheCamera) {
    auto rs = eng::RenderSystem::offscreen(100, 100);
    ASSERT_NE(rs, nullptr);
    auto* render = world->addSystem(std::move(rs));
    world->addSystem(std::make_unique<eng::ParticleRenderSystem>());
    auto& camObj = world->createObject("Camera");
    camObj.setLocalPosition({0, 0, -10});
    auto* cam = camObj.addComponent<eng::Camera>();  // 10 px per unit, origin at (50, 50)
    cam->setBackgroundColor(eng::Color::black());

    auto& ps = system();
    ps.main.startSpeed = 0;
    ps.main.startSize = 2;
    ps.main.startColor = eng::Color{1, 0, 0, 1};
    auto* r = ps.object().addComponent<eng::ParticleRenderer>();
    // The two colours multiply: red (1, 0, 0) times yellow (1, 1, 0) stays red. If the renderer's
    // colour replaced the particle's, green would read 255.
    r->setColor({1, 1, 0, 1});
    ps.object().setPosition({2, 1, 0});
    ps.emit(1);
    eng::HeadlessDriver drawing(*world, 0.125f, true);
    drawing.step();
    EXPECT_EQ(eng::ParticleRenderer::lastDrawnQuads(), 1);
    // Pixel rows count downwards: x is 50 + 2 * 10 = 70 and y is 50 - 1 * 10 = 40.
    auto px = render->readPixel(70, 40);  // (2, 1) in view pixels
    EXPECT_EQ(px.r, 255);
    EXPECT_EQ(px.g, 0);
    // Size 2 reaches 1 unit, or 10 px, to each side of the centre, so 8 px is inside and 12 px is
    // not.
    EXPECT_EQ(render->readPixel(70 + 8, 40).r, 255);  // inside the 2-unit quad
    EXPECT_EQ(render->readPixel(70 + 12, 40).r, 0);   // outside it
    ps.clear();
    drawing.step();
    EXPECT_EQ(eng::ParticleRenderer::lastDrawnQuads(), 0);
    EXPECT_EQ(render->readPixel(70, 40).r, 0);
}
