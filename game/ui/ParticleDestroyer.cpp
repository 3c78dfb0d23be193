#include "game/ui/ParticleDestroyer.h"

#include <algorithm>
#include <vector>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/World.h"
#include "game/timing/AnimationCurveExtensions.h"
#include "game/timing/TimedCallbacks.h"

ENGINE_REGISTER_COMPONENT(ParticleDestroyer);

namespace {
float largest(const eng::MinMaxCurve& c) {
    using Mode = eng::MinMaxCurve::Mode;
    switch (c.mode) {
        case Mode::Constant:
            return c.constantMax;
        case Mode::Curve:
            return AnimationCurveExtensions::GetMax(c.curveMax) * c.multiplier;
        case Mode::TwoCurves:
            return std::max(AnimationCurveExtensions::GetMax(c.curveMin),
                            AnimationCurveExtensions::GetMax(c.curveMax)) *
                   c.multiplier;
        case Mode::TwoConstants:
            return c.constantMax;
    }
    return 0;
}

// Sub-emitter chains may loop back; such a chain counts once.
float lifeTime(const eng::ParticleSystem* ps, int depth) {
    if (!ps || depth > 8) return 0;
    float t = largest(ps->main.startLifetime);
    if (ps->trails.enabled) t += largest(ps->trails.lifetime);
    t += ps->main.duration;
    if (ps->subEmitters.enabled) {
        for (const auto& e : ps->subEmitters.emitters) {
            if (e.type == eng::SubEmitterType::Death)
                t += lifeTime(e.system.get(), depth + 1);
            else if (e.type == eng::SubEmitterType::Birth)
                t = std::max(t, lifeTime(e.system.get(), depth + 1));
        }
    }
    return t;
}
}  // namespace

float ParticleDestroyer::GetLifeTime(const eng::ParticleSystem* ps) { return lifeTime(ps, 0); }

float ParticleDestroyer::LifeTime() const {
    float t = GetLifeTime(getComponent<eng::ParticleSystem>());
    std::vector<eng::ParticleSystem*> below;
    object().getComponentsInChildren(below, true);
    for (auto* ps : below) t = std::max(t, GetLifeTime(ps));
    return t;
}

void ParticleDestroyer::onStart() {
    TimedCallbacks::CallWaitForSeconds(*this, LifeTime(), [this] {
        if (callback) callback();
        world().destroy(&object());
    });
}
