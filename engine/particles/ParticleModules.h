#pragma once
// The settings of a ParticleSystem, grouped as designers know them. Plain
// data with defaults; a system reads them from its scene or template entry
// (see ParticleSystem::read) or code sets them before play().
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/particles/Gradient.h"
#include "engine/particles/MinMaxCurve.h"
#include "engine/particles/MinMaxGradient.h"

namespace eng {

class ParticleSystem;

enum class SimulationSpace {
    Local,  // particles move with the system's object
    World,  // particles stay where they were emitted
};

struct MainModule {
    float duration = 5;  // seconds of one emission cycle
    bool looping = true;
    MinMaxCurve startDelay = 0;     // seconds before the first cycle (drawn once per play)
    MinMaxCurve startLifetime = 5;  // seconds; curves run over the cycle's normalised time
    MinMaxCurve startSpeed = 5;     // units per second along the emission direction
    MinMaxCurve startSize = 1;      // units
    MinMaxCurve startRotation = 0;  // degrees, counter-clockwise
    MinMaxGradient startColor;
    float gravityModifier = 0;  // times 9.81 units/s² downwards (world down)
    SimulationSpace simulationSpace = SimulationSpace::Local;
    float simulationSpeed = 1;
    bool useUnscaledTime = false;
    bool playOnAwake = true;  // plays each time the object is enabled
    int maxParticles = 1000;  // the pool's size
    bool autoRandomSeed = true;
    uint32_t randomSeed = 0;  // used when autoRandomSeed is off: every play repeats exactly
};

struct Burst {
    float time = 0;          // seconds into the cycle
    MinMaxCurve count = 30;  // a constant or two constants
    int cycles = 1;          // 0 = every interval for the rest of the cycle
    float interval = 0.01f;  // seconds between cycles
    float probability = 1;
};

struct EmissionModule {
    bool enabled = true;
    MinMaxCurve rateOverTime = 10;  // particles per second over the cycle's normalised time
    std::vector<Burst> bursts;
};

enum class ShapeType {
    Point,   // from the origin, straight along the axis
    Cone,    // from a disc of `radius` across the axis, spreading by up to `angle`
    Circle,  // from inside a circle of `radius`, outwards
};

struct ShapeModule {
    bool enabled = true;
    ShapeType type = ShapeType::Cone;
    float angle = 25;  // degrees either side of the axis (cone)
    float radius = 1;
    float radiusThickness = 1;  // 1 = anywhere inside, 0 = on the edge
    float arc = 360;            // degrees of the circle used, from its +x axis
    float rotation = 0;         // degrees; the axis is local +y turned by this
    Vec2 offset;                // local position of the shape's centre
};

struct SizeOverLifetimeModule {
    bool enabled = false;
    MinMaxCurve size = 1;  // multiplies the start size, over the particle's normalised age
};

struct ColorOverLifetimeModule {
    bool enabled = false;
    Gradient color;  // multiplies the start colour, over the particle's normalised age
};

struct RotationOverLifetimeModule {
    bool enabled = false;
    MinMaxCurve angularVelocity = 45;  // degrees per second
};

struct LimitVelocityModule {
    bool enabled = false;
    float drag = 0;  // fraction of the velocity lost per second
};

// Kept for the systems that ask how long an effect lasts; trails themselves
// are not drawn.
struct TrailModule {
    bool enabled = false;
    MinMaxCurve lifetime = 1;
};

enum class SubEmitterType { Birth, Collision, Death, Trigger, Manual };

struct SubEmitter {
    Ref<ParticleSystem> system;
    SubEmitterType type = SubEmitterType::Death;
};

// At a particle's birth or death the sub-emitter system emits, at that
// particle's position, the particles of its bursts (one cycle each), or one
// particle when it has no bursts. A sub-emitter system does not emit by itself.
struct SubEmittersModule {
    bool enabled = false;
    std::vector<SubEmitter> emitters;
};

}  // namespace eng
