/*
 * Plays particle systems built in code and compares counts, lifetimes and positions with values
 * worked out by hand. A test takes a system from the fixture, sets its modules, starts it with
 * play() or adds particles directly with emit(), then steps the driver. A step is 1/8 s, so 1 s is
 * 8 frames. Stepping advances the whole world, so systems made earlier in a test run on beside the
 * later ones.
 */
#include <algorithm>
#include <cmath>

#include "tests/engine/particles/ParticleFixture.h"

using eng::MinMaxCurve;
using eng::ParticleSystem;

TEST_F(ParticleTest, RateOverTimeFillsToASteadyCount) {
    auto& ps = system();
    ps.emission.rateOverTime = 8;  // one per 1/8 s frame
    ps.play();
    driver->step(4);
    EXPECT_EQ(ps.particleCount(), 4);
    driver->step(12);
    EXPECT_EQ(ps.particleCount(), 8);  // each lives 1 s
    EXPECT_TRUE(ps.isEmitting());
    EXPECT_TRUE(ps.isAlive());
}

TEST_F(ParticleTest, BurstsFireAtTheirTimesAndCycles) {
    auto& ps = system();
    ps.main.startLifetime = 10;
    // The fields are time, count, cycles, interval and probability: 30 particles at 0, 0.25 and
    // 0.5 s. With the 5 of the next burst that makes 3 * 30 + 5 = 95, and the 10 s lifetime keeps
    // them all countable.
    ps.emission.bursts.push_back({0, 30, 3, 0.25f, 1});
    ps.emission.bursts.push_back({0.5f, MinMaxCurve::between(5, 5), 1, 0.01f, 1});
    ps.emission.bursts.push_back({0, 100, 1, 0.01f, 0});  // probability 0: never
    ps.play();
    driver->step();
    EXPECT_EQ(ps.particleCount(), 30);
    driver->step(3);  // bursts at 0.25 and 0.5
    EXPECT_EQ(ps.particleCount(), 95);
    driver->step(8);
    EXPECT_EQ(ps.particleCount(), 95);
}

TEST_F(ParticleTest, StopEmittingLetsLivingParticlesFinish) {
    auto& ps = system();
    ps.emission.rateOverTime = 8;
    ps.play();
    driver->step(8);
    ASSERT_EQ(ps.particleCount(), 8);
    ps.stop();
    EXPECT_FALSE(ps.isEmitting());
    EXPECT_TRUE(ps.isAlive());
    driver->step(4);
    EXPECT_EQ(ps.particleCount(), 4);  // no new ones; the oldest died
    driver->step(4);
    EXPECT_EQ(ps.particleCount(), 0);
    EXPECT_FALSE(ps.isAlive());
    EXPECT_TRUE(ps.isStopped());

    ps.play();
    driver->step(8);
    ps.stop(true, ParticleSystem::StopBehavior::StopEmittingAndClear);
    EXPECT_EQ(ps.particleCount(), 0);
    EXPECT_FALSE(ps.isAlive());
}

// The run is 2 frames of delay, 8 of emission and 16 for the last particle's 2 s life.
// isEmitting() turns false after the first ten, but isPlaying() holds until the last particle is
// gone.
TEST_F(ParticleTest, OneShotSystemStopsEmittingAfterItsDuration) {
    auto& ps = system();
    ps.main.looping = false;
    ps.main.duration = 1;
    ps.main.startLifetime = 2;
    ps.main.startDelay = 0.25f;
    ps.emission.rateOverTime = 8;
    ps.play();
    driver->step(2);
    EXPECT_EQ(ps.particleCount(), 0);  // still in the start delay
    driver->step(8);
    EXPECT_FALSE(ps.isEmitting());
    EXPECT_EQ(ps.particleCount(), 8);
    EXPECT_TRUE(ps.isPlaying());
    driver->step(16);
    EXPECT_FALSE(ps.isAlive());
    EXPECT_FALSE(ps.isPlaying());
}

TEST_F(ParticleTest, StartLifetimeModes) {
    eng::AnimationCurve rising = eng::AnimationCurve::linear(0, 1, 1, 3);
    struct Case {
        const char* name;
        MinMaxCurve lifetime;
        float lo, hi;
        bool varies;
    };
    // The curve rises from 1 to 3 over the 1 s cycle. In the last case the multiplier 2 scales
    // both curves, so the limits 1 and 3 become 2 and 6.
    const Case cases[] = {
        {"constant", MinMaxCurve(1.5f), 1.5f, 1.5f, false},
        {"two constants", MinMaxCurve::between(1, 2), 1, 2, true},
        {"curve over the cycle", MinMaxCurve::curve(rising), 1, 3, true},
        {"two curves", MinMaxCurve::betweenCurves(eng::AnimationCurve::constant(0, 1, 1), rising, 2), 2, 6, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto& ps = system(c.name);
        ps.main.duration = 1;
        ps.main.startLifetime = c.lifetime;
        ps.main.startLifetime.multiplier = c.lifetime.multiplier;
        ps.emission.rateOverTime = 16;
        ps.play();
        driver->step(8);
        std::vector<float> lives;
        for (auto& p : ps.particles()) lives.push_back(p.lifetime);
        // No case gives a lifetime below 1 s, so all 16 particles emitted during that second are
        // still in the list.
        ASSERT_EQ(lives.size(), 16u);
        auto [mn, mx] = std::minmax_element(lives.begin(), lives.end());
        EXPECT_GE(*mn, c.lo - 1e-4f);
        EXPECT_LE(*mx, c.hi + 1e-4f);
        EXPECT_EQ(*mx > *mn + 0.05f, c.varies);
    }
    // A curve runs over the cycle: late particles live longer than early ones.
    auto& ps = system("order");
    ps.main.duration = 1;
    ps.main.startLifetime = MinMaxCurve::curve(rising);
    ps.emission.rateOverTime = 8;
    ps.play();
    driver->step();
    float first = ps.particles().front().lifetime;
    driver->step(6);
    // Seven frames have passed and the shortest life is 1 s, so nothing has died: front() is still
    // the oldest particle and back() the newest.
    float last = ps.particles().back().lifetime;
    EXPECT_LT(first, last);
}

TEST_F(ParticleTest, GravityDragSizeAndColourOverLife) {
    auto& ps = system();
    ps.main.startSpeed = 4;
    ps.main.gravityModifier = 1;
    ps.main.startLifetime = 2;
    ps.main.startColor = eng::Color{1, 0.5f, 0, 1};
    ps.sizeOverLifetime.enabled = true;
    ps.sizeOverLifetime.size = MinMaxCurve::curve(eng::AnimationCurve::linear(0, 1, 1, 0));
    ps.colorOverLifetime.enabled = true;
    ps.colorOverLifetime.color = eng::Gradient::twoColors({1, 1, 1, 1}, {1, 1, 1, 0});
    ps.emit(1);
    // The reference is read again after stepping, which relies on the pool not moving its
    // particles.
    const auto& p = ps.particles().front();
    EXPECT_EQ(p.velocity, (eng::Vec2{0, 4}));
    driver->step(4);  // 0.5 s
    EXPECT_NEAR(p.velocity.y, 4 - 9.81f * 0.5f, 1e-4);
    // This is the exact result for constant acceleration: 2 - 1.22625 = 0.77375. Adding up
    // velocity * dt with the velocity at the end of each frame would give about 0.467 and fail.
    EXPECT_NEAR(p.position.y, 4 * 0.5f - 0.5f * 9.81f * 0.25f, 1e-4);
    // At 0.5 s of a 2 s life a quarter has passed, so the falling curve and the fading alpha both
    // stand at 0.75. Green stays 0.5 because the gradient multiplies the start colour.
    EXPECT_FLOAT_EQ(p.size, 0.75f);
    EXPECT_FLOAT_EQ(p.color.a, 0.75f);
    EXPECT_FLOAT_EQ(p.color.g, 0.5f);

    auto& slow = system("drag");
    slow.main.startSpeed = 2;
    slow.limitVelocity.enabled = true;
    slow.limitVelocity.drag = 1;
    slow.emit(1);
    driver->step(4);
    // Four frames of drag leave 2 * 0.875^4, about 1.172; the exponent 3.9 puts the bound slightly
    // above that, at about 1.188.
    EXPECT_LT(slow.particles().front().velocity.y, 2 * std::pow(1 - 0.125f, 3.9f));
}

// Runs "a" and "b" start at different world times and under different names, so equal positions
// mean that only the seed matters.
TEST_F(ParticleTest, SameSeedSameParticlesAndReplayRepeats) {
    auto positions = [&](uint32_t seed, const char* name) {
        auto& ps = system(name, seed);
        ps.shape.type = eng::ShapeType::Circle;
        ps.main.startSpeed = MinMaxCurve::between(1, 3);
        ps.emission.rateOverTime = 20;
        ps.play();
        driver->step(6);
        std::vector<float> out;
        for (auto& p : ps.particles()) out.push_back(p.position.x + 10 * p.position.y);
        return out;
    };
    auto a = positions(5, "a"), b = positions(5, "b"), c = positions(6, "c");
    EXPECT_EQ(a, b);
    EXPECT_NE(a, c);

    auto& ps = system("again", 9);
    ps.emission.bursts.push_back({0, MinMaxCurve::between(3, 30), 1, 0.01f, 1});
    ps.play();
    driver->step();
    int first = ps.particleCount();
    // replay() must drop the old particles and restart the random sequence; otherwise the count
    // would add up or differ from the first draw.
    ps.replay();
    driver->step();
    EXPECT_EQ(ps.particleCount(), first);
}

TEST_F(ParticleTest, WorldSpaceParticlesStayBehindLocalOnesFollow) {
    for (auto space : {eng::SimulationSpace::World, eng::SimulationSpace::Local}) {
        auto& ps = system(space == eng::SimulationSpace::World ? "world" : "local");
        ps.main.simulationSpace = space;
        ps.main.startSpeed = 0;
        ps.emit(1);
        ps.object().setPosition({5, 0, 0});
        driver->step();
        eng::Vec2 at = ps.worldPosition(ps.particles().front());
        EXPECT_FLOAT_EQ(at.x, space == eng::SimulationSpace::World ? 0.0f : 5.0f);
    }
}

TEST_F(ParticleTest, PoolNeverGrowsAndNeverReallocates) {
    auto& ps = system();
    ps.main.maxParticles = 50;
    // This asks for 125 particles a frame, so the first step already fills the pool of 50. During
    // the 20 steps that follow, particles die after 1 s and their places are filled again in the
    // same storage.
    ps.emission.rateOverTime = 1000;
    ps.play();
    driver->step();
    const auto* data = ps.particles().data();
    driver->step(20);
    EXPECT_EQ(ps.particleCount(), 50);
    EXPECT_EQ(ps.particles().data(), data);
}

TEST_F(ParticleTest, DeathSubEmitterBurstsWhereParticlesDie) {
    auto& parent = system("rocket");
    parent.main.startSpeed = 8;
    parent.main.startLifetime = 0.5f;
    auto& sparks = system("sparks");
    sparks.main.simulationSpace = eng::SimulationSpace::World;
    sparks.main.startSpeed = 0;
    sparks.main.startLifetime = 5;
    sparks.emission.rateOverTime = 100;  // ignored: a sub-emitter only emits for its parent
    sparks.emission.bursts.push_back({0, 3, 1, 0.01f, 1});
    sparks.main.playOnAwake = true;
    parent.subEmitters.enabled = true;
    parent.subEmitters.emitters.push_back({sparks.ref<ParticleSystem>(), eng::SubEmitterType::Death});
    parent.play();
    sparks.play();
    parent.emit(2);
    driver->step(4);  // the rockets die at 0.5 s, 4 units up
    EXPECT_EQ(parent.particleCount(), 0);
    // Two rockets with a burst of 3 each make 6. If the rate of 100 counted, there would be far
    // more.
    ASSERT_EQ(sparks.particleCount(), 6);
    for (auto& p : sparks.particles()) EXPECT_FLOAT_EQ(p.position.y, 4.0f);
}
