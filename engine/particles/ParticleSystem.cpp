/*
 * Emits particles, moves them and removes them at the end of their life. onEnable may start a
 * play, and onLateUpdate then calls step, which first simulates the living particles and
 * afterwards emits new ones for the same stretch of time. Time, burst counters and the random
 * generator are set up in start, so emission depends on it having run. Births and deaths can make
 * other systems emit through fireSubEmitters and emitAt, and those can trigger further systems up
 * to a depth limit.
 */
#include "engine/particles/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/CurveJson.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldReader.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/particles/ParticleModulesJson.h"

namespace eng {

ENGINE_REGISTER_COMPONENT(ParticleSystem);

namespace {
constexpr float kGravity = 9.81f;
constexpr int kMaxSubDepth = 4;

// A counter shared by all systems, so successive starts get different seeds. It begins at a fixed
// value, so the same order of starts gives the same seeds in each run.
uint32_t nextAutoSeed() {
    static uint32_t counter = 0x9e3779b9u;
    counter = counter * 1664525u + 1013904223u;
    return counter;
}

Color multiply(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }
}  // namespace

ParticleSystem::ParticleSystem() = default;

// Applies f to this system alone, or to the systems found in the object's tree, which are
// collected before the first call.
template <class F>
void ParticleSystem::forTree(bool withChildren, F&& f) {
    if (!withChildren) {
        f(*this);
        return;
    }
    std::vector<ParticleSystem*> all;
    object().getComponentsInChildren(all, true);
    for (ParticleSystem* ps : all) f(*ps);
}

// ---------------------------------------------------------------- control

void ParticleSystem::start() {
    // Must come first: the loop at the end of start marks the systems in subEmitters, and links
    // from the data are not there until adopted.
    adoptReadSubEmitters();
    // Reserving the whole pool keeps push_back from reallocating during play, as spawn stops at
    // maxParticles. The max keeps a negative value from turning into a huge size_t.
    particles_.reserve(static_cast<size_t>(std::max(0, main.maxParticles)));
    // One counter per burst, indexed in step with emission.bursts by emitRange, so the list should
    // keep its length until the next start.
    burstsFired_.assign(emission.bursts.size(), 0);
    // Reseeding precedes the first draw, the delay below, so with a fixed seed the delay repeats
    // too.
    rng_.reseed(main.autoRandomSeed ? nextAutoSeed() : main.randomSeed);
    time_ = 0;
    rateAccum_ = 0;
    delayLeft_ = std::max(0.0f, main.startDelay.evaluate(0, rng_.value()));
    playing_ = true;
    paused_ = false;
    emitting_ = !subEmitterOnly_;
    // Forgets the old origin, or the first particles would be spread from where the emitter stood
    // in an earlier play.
    hasPrevious_ = false;
    // Systems this one drives do not emit by themselves.
    if (subEmitters.enabled) {
        for (auto& s : subEmitters.emitters) {
            if (ParticleSystem* sub = s.system.get(); sub && sub != this) {
                // Both lines are needed: the flag covers a sub-emitter that starts later, and
                // clearing emitting_ covers one that has already started.
                sub->subEmitterOnly_ = true;
                sub->emitting_ = false;
            }
        }
    }
}

void ParticleSystem::play(bool withChildren) {
    forTree(withChildren, [](ParticleSystem& ps) {
        // A paused system goes on from where it was, with its time and particles kept.
        if (ps.paused_) {
            ps.paused_ = false;
            return;
        }
        if (ps.emitting_) return;  // already playing
        ps.start();
    });
}

void ParticleSystem::stop(bool withChildren, StopBehavior behavior) {
    forTree(withChildren, [behavior](ParticleSystem& ps) {
        // Living particles stay unless clearing was asked for; step does not look at playing_, so
        // they move on until they die.
        ps.emitting_ = false;
        ps.paused_ = false;
        ps.playing_ = false;
        if (behavior == StopBehavior::StopEmittingAndClear) ps.particles_.clear();
    });
}

void ParticleSystem::pause(bool withChildren) {
    forTree(withChildren, [](ParticleSystem& ps) {
        // An idle system is not marked paused, because the next play would then only lift the
        // pause and not start it.
        if (ps.playing_ || !ps.particles_.empty()) ps.paused_ = true;
    });
}

void ParticleSystem::clear(bool withChildren) {
    forTree(withChildren, [](ParticleSystem& ps) { ps.particles_.clear(); });
}

void ParticleSystem::replay(bool withChildren) {
    // Unlike play, this restarts a system that is paused or already emitting, and drops its
    // particles.
    forTree(withChildren, [](ParticleSystem& ps) {
        ps.particles_.clear();
        ps.emitting_ = false;
        ps.start();
    });
}

bool ParticleSystem::isAlive(bool withChildren) const {
    // Goes by emission and living particles, not by playing_, so a stopped system counts as alive
    // until its last particle is gone.
    if (!withChildren) return emitting_ || !particles_.empty();
    std::vector<ParticleSystem*> all;
    object().getComponentsInChildren(all, true);
    for (ParticleSystem* ps : all) {
        if (ps->emitting_ || !ps->particles_.empty()) return true;
    }
    return false;
}

void ParticleSystem::adoptReadSubEmitters() {
    // The lists from read are used once and then cleared, so later calls leave subEmitters alone
    // and changes made by code survive a restart.
    if (subRefs_.empty()) return;
    subEmitters.enabled = true;
    subEmitters.emitters.clear();
    for (size_t i = 0; i < subRefs_.size(); ++i) subEmitters.emitters.push_back({subRefs_[i], subTypes_[i]});
    subRefs_.clear();
    subTypes_.clear();
}

void ParticleSystem::onEnable() {
    adoptReadSubEmitters();
    if (main.playOnAwake) replay(false);
}

void ParticleSystem::onLateUpdate() {
    const FrameTime& t = world().time();
    step((main.useUnscaledTime ? t.unscaledDeltaTime : t.scaledDeltaTime));
}

// ---------------------------------------------------------------- stepping

void ParticleSystem::step(float seconds) {
    if (paused_) return;
    double dt = static_cast<double>(seconds) * main.simulationSpeed;
    if (dt < 0) dt = 0;
    const Affine2& now = object().localToWorld();
    Vec2 origin{now.tx, now.ty};
    // Runs before emission because spawn already ages new particles up to the end of the step; the
    // other order would move them twice.
    simulate(dt);
    if (emitting_ && dt > 0) {
        // The first step has no previous origin and uses the current one, which gives no spread.
        Emitter e{now, hasPrevious_ ? previousOrigin_ : origin, time_, dt};
        advanceEmission(dt, e);
    }
    previousOrigin_ = origin;
    hasPrevious_ = true;
    // After emission ends by itself, playing_ stays true until the last particle dies.
    if (!emitting_ && particles_.empty()) playing_ = false;
}

// Uses up the start delay, then splits the step at cycle ends. With duration 5, time_ 4.9 and a
// step of 0.3, it emits for 4.9 to 5, wraps, and emits for 0 to 0.2 with frameStart at -0.1, so
// ages are still measured to the end of the step.
void ParticleSystem::advanceEmission(double dt, const Emitter& e) {
    double left = dt;
    if (delayLeft_ > 0) {
        if (left <= delayLeft_) {
            delayLeft_ -= left;
            return;
        }
        left -= delayLeft_;
        delayLeft_ = 0;
    }
    const double duration = main.duration;
    Emitter cur = e;
    // The guard bounds the work when a tiny duration meets a long step: at most 64 pieces are
    // emitted and the rest of the time is dropped.
    for (int guard = 0; left > 0 && emitting_ && guard < 64; ++guard) {
        double end = std::min(time_ + left, duration);
        // Without a duration the range is empty and emission ends after this one pass.
        if (duration <= 0) end = time_;
        double used = end - time_;
        cur.frameStart = time_ - (dt - left);  // this cycle's time when the step began
        emitRange(time_, end, cur);
        left -= used;
        time_ = end;
        if (time_ >= duration) {
            if (main.looping && duration > 0) {
                time_ = 0;
                // Lets the bursts fire again in the new cycle.
                std::fill(burstsFired_.begin(), burstsFired_.end(), 0);
            } else {
                emitting_ = false;
            }
        }
    }
}

void ParticleSystem::emitRange(double from, double to, const Emitter& e) {
    const double duration = main.duration;
    const double stepEnd = e.frameStart + e.frameLength;  // cycle time at the end of the step
    if (emission.enabled && to > from) {
        float tn = duration > 0 ? static_cast<float>(from / duration) : 0.0f;
        double rate = std::max(0.0f, emission.rateOverTime.evaluate(tn, rng_.value()));
        // The fraction is carried between steps. At rate 10, steps of 0.016 s add 0.16 each, so
        // the seventh reaches 1.12, emits one particle and keeps 0.12.
        rateAccum_ += rate * (to - from);
        int n = static_cast<int>(rateAccum_);
        rateAccum_ -= n;
        for (int i = 0; i < n; ++i) {
            // Spreads births evenly, the last at the end of the range: two over 0 to 0.1 are born
            // at 0.05 and 0.1.
            double at = from + (to - from) * (i + 1) / n;
            spawn(at, stepEnd - at, &e, nullptr);
        }
    }
    if (!emission.enabled) return;
    for (size_t b = 0; b < emission.bursts.size(); ++b) {
        const Burst& burst = emission.bursts[b];
        // The floor keeps time advancing; with cycles at 0 and an interval of 0 the loop below
        // would not end.
        double interval = std::max(0.0001f, burst.interval);
        while (burst.cycles <= 0 || burstsFired_[b] < burst.cycles) {
            // The time follows from the count fired so far, so steps of any length neither skip
            // nor repeat a burst. With time 1 and interval 0.5 the third comes at 2.
            double at = burst.time + interval * burstsFired_[b];
            if (at > to || at > duration) break;
            // Counted before the probability roll, so a burst that loses the roll is used up and
            // not tried again.
            ++burstsFired_[b];
            if (burst.probability < 1 && rng_.value() >= burst.probability) continue;
            int count = static_cast<int>(std::lround(burst.count.evaluate(0, rng_.value())));
            for (int i = 0; i < count; ++i) spawn(at, stepEnd - at, &e, nullptr);
        }
    }
}

void ParticleSystem::sampleShape(Vec2& pos, Vec2& dir) {
    const Vec2 axis = Vec2{0, 1}.rotated(shape.rotation);
    // The axis turned a quarter clockwise: (0, 1) gives (1, 0).
    const Vec2 across{axis.y, -axis.x};
    pos = shape.offset;
    dir = axis;
    if (!shape.enabled) return;
    switch (shape.type) {
        case ShapeType::Point:
            break;
        case ShapeType::Cone: {
            float inner = 1 - clamp01(shape.radiusThickness);
            // A thickness of 0.25 makes inner 0.75, so u lies between 0.75 and 1, near the edge.
            float u = inner + (1 - inner) * rng_.value();
            float side = rng_.value() < 0.5f ? -1.0f : 1.0f;
            // Direction follows the starting place: with angle 25, a particle halfway out leans
            // 12.5 degrees to its side. A zero radius has no sides, so the lean is drawn at
            // random.
            float spread = shape.radius > 0 ? u * side : rng_.range(-1, 1);
            pos += across * (shape.radius * u * side);
            dir = axis.rotated(-spread * shape.angle);
            break;
        }
        case ShapeType::Circle: {
            float theta = rng_.range(0, shape.arc) + shape.rotation;
            float inner = 1 - clamp01(shape.radiusThickness);
            // The square root spreads particles evenly over the area; a plain random radius would
            // crowd the centre. With a full disc, a draw of 0.25 gives half the radius.
            float r = shape.radius * std::sqrt(inner * inner + (1 - inner * inner) * rng_.value());
            Vec2 out = Vec2{1, 0}.rotated(theta);
            pos += out * r;
            dir = out;
            break;
        }
    }
}

Vec2 ParticleSystem::gravityInSpace() const {
    Vec2 g{0, -kGravity * main.gravityModifier};
    // Local particles are stored in the object's space, so world down is turned into it; otherwise
    // gravity would rotate with the object.
    if (main.simulationSpace == SimulationSpace::Local && main.gravityModifier != 0)
        g = object().inverseTransformDirection(g);
    return g;
}

// Adds one particle, or none when the pool is full. The time at, within the cycle, picks the point
// on the start curves, and preAge is how long before the step's end it was born. e may be null
// only when worldOverride is given.
void ParticleSystem::spawn(double at, double preAge, const Emitter* e, const Vec2* worldOverride) {
    if (static_cast<int>(particles_.size()) >= main.maxParticles) return;
    const double duration = main.duration;
    const float tn = duration > 0 ? static_cast<float>(std::clamp(at / duration, 0.0, 1.0)) : 0.0f;
    Particle p;
    // The order of the draws is part of what a fixed seed reproduces; adding or moving one changes
    // the particles that follow.
    p.random = rng_.value();
    // The floor keeps integrate from dividing by zero.
    p.lifetime = std::max(0.0001f, main.startLifetime.evaluate(tn, rng_.value()));
    float speed = main.startSpeed.evaluate(tn, rng_.value());
    p.startSize = p.size = main.startSize.evaluate(tn, rng_.value());
    p.rotation = main.startRotation.evaluate(tn, rng_.value());
    p.startColor = p.color = main.startColor.evaluate(tn, rng_.value());
    Vec2 pos, dir;
    sampleShape(pos, dir);
    const SceneObject& obj = object();
    if (worldOverride) {
        if (main.simulationSpace == SimulationSpace::World) {
            p.position = *worldOverride + obj.transformDirection(pos);
            p.velocity = obj.transformDirection(dir).normalized() * speed;
        } else {
            p.position = obj.inverseTransformPoint(*worldOverride) + pos;
            p.velocity = dir * speed;
        }
    } else if (main.simulationSpace == SimulationSpace::World) {
        // Spread along the emitter's path during the step, so moving emitters leave no gaps.
        Vec2 now = e->now.apply(pos);
        Vec2 origin{e->now.tx, e->now.ty};
        // 0 is the end of the step and 1 its start: in a step of 0.1, a preAge of 0.075 places the
        // particle three quarters of the way back to the previous origin.
        float back =
            e->frameLength > 0 ? static_cast<float>(clampf(static_cast<float>(preAge / e->frameLength), 0, 1)) : 0;
        p.position = now + (e->previousOrigin - origin) * back;
        p.velocity = e->now.applyDir(dir).normalized() * speed;
    } else {
        p.position = pos;
        p.velocity = dir * speed;
    }
    if (preAge > 0 && preAge < p.lifetime) integrate(p, static_cast<float>(preAge), gravityInSpace());
    particles_.push_back(p);
    if (subEmitters.enabled) fireSubEmitters(SubEmitterType::Birth, worldPosition(particles_.back()));
}

void ParticleSystem::integrate(Particle& p, float dt, Vec2 gravity) {
    p.age += dt;
    // Averaging the old and new velocity keeps constant gravity exact at any frame length.
    Vec2 before = p.velocity;
    p.velocity += gravity * dt;
    // Clamped at 0 so strong drag stops a particle and does not reverse it: drag 2 over 0.6 s
    // would give -0.2.
    if (limitVelocity.enabled && limitVelocity.drag > 0) p.velocity *= std::max(0.0f, 1 - limitVelocity.drag * dt);
    // From rest with gravity -10, one step of 1 s moves -5, and two of 0.5 s move -1.25 and -3.75,
    // the same total.
    p.position += (before + p.velocity) * (0.5f * dt);
    float life = clamp01(p.age / p.lifetime);
    if (rotationOverLifetime.enabled) p.rotation += rotationOverLifetime.angularVelocity.evaluate(life, p.random) * dt;
    // Size and colour are worked out from the start values each time, so the factors do not
    // compound; rotation above adds up instead.
    p.size = p.startSize * (sizeOverLifetime.enabled ? sizeOverLifetime.size.evaluate(life, p.random) : 1.0f);
    p.color = colorOverLifetime.enabled ? multiply(p.startColor, colorOverLifetime.color.evaluate(life)) : p.startColor;
}

void ParticleSystem::simulate(double dt) {
    if (particles_.empty() || dt <= 0) return;
    const Vec2 g = gravityInSpace();
    const float fdt = static_cast<float>(dt);
    for (size_t i = 0; i < particles_.size();) {
        Particle& p = particles_[i];
        if (p.age + fdt >= p.lifetime) {
            // Moves the particle through its remaining life, so death sub-emitters fire where it
            // ends and not where the last step left it.
            if (subEmitters.enabled) integrate(p, p.lifetime - p.age, g);  // where it is when it dies
            Vec2 at = worldPosition(p);
            // The last particle fills the gap, so order is not kept, and i stays put to give the
            // moved one its turn. Removal comes before firing because a chain of sub-emitters can
            // lead back here and add to particles_.
            particles_[i] = particles_.back();
            particles_.pop_back();
            if (subEmitters.enabled) fireSubEmitters(SubEmitterType::Death, at);
            continue;
        }
        integrate(p, fdt, g);
        ++i;
    }
}

Vec2 ParticleSystem::worldPosition(const Particle& p) const {
    return main.simulationSpace == SimulationSpace::World ? p.position : object().transformPoint(p.position);
}

void ParticleSystem::fireSubEmitters(SubEmitterType type, Vec2 worldPos) {
    // Stops systems that trigger each other at birth from recursing without end.
    if (subDepth_ >= kMaxSubDepth) return;
    ++subDepth_;
    for (auto& s : subEmitters.emitters) {
        ParticleSystem* sub = s.system.get();
        if (!sub || sub == this || s.type != type || !sub->isActiveAndEnabled()) continue;
        sub->emitAt(worldPos, sub->subEmitterCount());
    }
    --subDepth_;
}

// Adds up the burst counts, ignoring their times, cycles and probabilities: bursts of 5 and 10
// give 15.
int ParticleSystem::subEmitterCount() {
    if (emission.bursts.empty()) return 1;
    int n = 0;
    for (auto& b : emission.bursts) n += static_cast<int>(std::lround(b.count.evaluate(0, rng_.value())));
    return n;
}

void ParticleSystem::emit(int count) {
    // Needed because emit can be called before start has reserved the pool.
    if (particles_.capacity() < static_cast<size_t>(std::max(0, main.maxParticles)))
        particles_.reserve(static_cast<size_t>(std::max(0, main.maxParticles)));
    const Affine2& now = object().localToWorld();
    // A frame length of 0 means no spread along the path; the particles appear at the current
    // position with no age.
    Emitter e{now, Vec2{now.tx, now.ty}, time_, 0};
    for (int i = 0; i < count; ++i) spawn(time_, 0, &e, nullptr);
    if (!particles_.empty()) playing_ = true;
}

void ParticleSystem::emitAt(Vec2 worldPosition, int count) {
    if (particles_.capacity() < static_cast<size_t>(std::max(0, main.maxParticles)))
        particles_.reserve(static_cast<size_t>(std::max(0, main.maxParticles)));
    // Raised around the spawns so that birth sub-emitters fired from them count as nested.
    ++subDepth_;
    for (int i = 0; i < count; ++i) spawn(time_, 0, nullptr, &worldPosition);
    --subDepth_;
    if (!particles_.empty()) playing_ = true;
}

// ---------------------------------------------------------------- data

void ParticleSystem::read(FieldReader& f) {
    // Collects the problems of all sections, to be reported together at the end.
    DataErrors errors{"ParticleSystem on '" + f.object().name() + "'", {}};
    nlohmann::json v;
    if (f.readJson("main", v)) readMainModule(v, main, "main", errors);
    if (f.readJson("emission", v)) readEmissionModule(v, emission, "emission", errors);
    if (f.readJson("shape", v)) readShapeModule(v, shape, "shape", errors);
    if (f.readJson("sizeOverLifetime", v)) readSizeModule(v, sizeOverLifetime, "sizeOverLifetime", errors);
    if (f.readJson("colorOverLifetime", v)) readColorModule(v, colorOverLifetime, "colorOverLifetime", errors);
    if (f.readJson("rotationOverLifetime", v))
        readRotationModule(v, rotationOverLifetime, "rotationOverLifetime", errors);
    if (f.readJson("limitVelocity", v)) readLimitVelocityModule(v, limitVelocity, "limitVelocity", errors);
    if (f.readJson("trails", v)) readTrailModule(v, trails, "trails", errors);
    std::vector<std::string> types;
    if (f.readRefs("subEmitters", subRefs_)) {
        f.read("subEmitterTypes", types);
        // Keeps both lists the same length, as adoptReadSubEmitters relies on. Missing or unknown
        // types stay Death, and surplus ones are ignored.
        subTypes_.assign(subRefs_.size(), SubEmitterType::Death);
        for (size_t i = 0; i < types.size() && i < subTypes_.size(); ++i) {
            if (!parseSubEmitterType(types[i], subTypes_[i]))
                errors.add("subEmitterTypes[" + std::to_string(i) + "]", "unknown type '" + types[i] + "'");
        }
    }
    errors.report();
}

}  // namespace eng
