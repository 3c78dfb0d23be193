#pragma once
// Emits and moves particles: a pool of at most main.maxParticles, filled by
// rate and bursts from a shape, moved by speed, gravity and drag, sized,
// tinted and turned over their lives. Simulated after the frame updates
// (onLateUpdate) so it follows objects moved by tweens and animations in the
// same frame. Drawing is a ParticleRenderer's job.
//
// States: play() starts a cycle (after the start delay); a looping system
// repeats its cycle, a one-shot system stops emitting after its duration.
// stop() stops emitting and lets living particles finish (or clears them);
// isAlive() is true while it emits or has particles. With autoRandomSeed off,
// every play repeats the same particles.
#include <cstdint>
#include <vector>

#include "engine/anim/Pcg32.h"
#include "engine/core/Component.h"
#include "engine/particles/ParticleModules.h"

namespace eng {

struct Particle {
    Vec2 position;  // in the simulation space
    Vec2 velocity;  // units per second, same space
    float age = 0;
    float lifetime = 1;
    float startSize = 1;
    float size = 1;
    float rotation = 0;  // degrees
    Color startColor = Color::white();
    Color color = Color::white();
    float random = 0;  // per particle, for curves between two values
};

class ParticleSystem : public Component {
public:
    enum class StopBehavior { StopEmitting, StopEmittingAndClear };

    ParticleSystem();

    MainModule main;
    EmissionModule emission;
    ShapeModule shape;
    SizeOverLifetimeModule sizeOverLifetime;
    ColorOverLifetimeModule colorOverLifetime;
    RotationOverLifetimeModule rotationOverLifetime;
    LimitVelocityModule limitVelocity;
    TrailModule trails;
    SubEmittersModule subEmitters;

    // withChildren: also the particle systems on objects below this one.
    void play(bool withChildren = true);
    void stop(bool withChildren = true, StopBehavior behavior = StopBehavior::StopEmitting);
    void pause(bool withChildren = true);
    void clear(bool withChildren = true);
    // Clears and plays from the start.
    void replay(bool withChildren = true);
    // Emits now from the shape / at a world position, outside the cycle.
    void emit(int count);
    void emitAt(Vec2 worldPosition, int count);
    // Moves the simulation on by `seconds` (what each frame does).
    void step(float seconds);

    bool isPlaying() const { return playing_ && !paused_; }
    bool isEmitting() const { return emitting_ && !paused_; }
    bool isPaused() const { return paused_; }
    bool isStopped() const { return !playing_ && !paused_; }
    bool isAlive(bool withChildren = true) const;
    int particleCount() const { return static_cast<int>(particles_.size()); }
    // Seconds into the current cycle.
    float time() const { return static_cast<float>(time_); }
    const std::vector<Particle>& particles() const { return particles_; }
    Vec2 worldPosition(const Particle& p) const;

    // Fields: main, emission, shape, sizeOverLifetime, colorOverLifetime,
    // rotationOverLifetime, limitVelocity, trails (objects, see ParticleModulesJson.h),
    // subEmitters (object paths to particle systems), subEmitterTypes
    // ("birth", "death", ...; default death).
    void read(FieldReader& fields) override;
    void onEnable() override;
    void onLateUpdate() override;

private:
    struct Emitter {
        Affine2 now;  // local to world at the end of this step
        Vec2 previousOrigin;
        double frameStart;  // cycle time when the step began
        double frameLength;
    };

    void start();
    void adoptReadSubEmitters();
    void advanceEmission(double dt, const Emitter& e);
    void emitRange(double from, double to, const Emitter& e);
    // One particle emitted at cycle time `at`, `preAge` seconds before the step ends.
    void spawn(double at, double preAge, const Emitter* e, const Vec2* worldOverride);
    void sampleShape(Vec2& pos, Vec2& dir);
    void simulate(double dt);
    void integrate(Particle& p, float dt, Vec2 gravity);
    void fireSubEmitters(SubEmitterType type, Vec2 worldPos);
    int subEmitterCount();
    Vec2 gravityInSpace() const;
    template <class F>
    void forTree(bool withChildren, F&& f);

    std::vector<Particle> particles_;  // the pool; capacity reserved on play
    std::vector<int> burstsFired_;     // cycles of each burst fired in this cycle
    Pcg32 rng_;
    double time_ = 0;
    double delayLeft_ = 0;
    double rateAccum_ = 0;
    bool playing_ = false;
    bool emitting_ = false;
    bool paused_ = false;
    bool subEmitterOnly_ = false;  // another system drives its emission
    bool hasPrevious_ = false;
    Vec2 previousOrigin_;
    int subDepth_ = 0;  // guards sub-emitter chains that loop back
    // Sub-emitters as read from a file; bound after the file's refs resolve.
    std::vector<Ref<ParticleSystem>> subRefs_;
    std::vector<SubEmitterType> subTypes_;
};

}  // namespace eng
