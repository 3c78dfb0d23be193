/*
 * Forwards the calls on a handle to the core it shares with its copies. Settings pass through
 * settable(), which turns away empty, killed and nested cores; callbacks only need a core to
 * exist. Control calls leave nested tweens to their sequence, and queries read the core's state
 * directly.
 */
#include "engine/tween/Tween.h"

#include "engine/anim/AnimationCurve.h"
#include "engine/core/Log.h"
#include "engine/tween/SequenceCore.h"
#include "engine/tween/TweenSystem.h"

namespace eng {

Tween Tween::adopt(std::shared_ptr<TweenCore> core) {
    TweenSystem* sys = TweenSystem::current();
    if (!sys) {
        Log::errorOnce("tween.nosystem", "tween: no world with a tween system; the tween does nothing");
        // The handle still gets a core, marked killed, so the setters chained after a builder run
        // harmlessly and isActive() reports false.
        core->killed = true;
        return Tween(std::move(core));
    }
    // Passed as a copy because the next line moves this reference into the handle; system and
    // handle then share the core.
    sys->add(core);
    return Tween(std::move(core));
}

bool Tween::settable() const {
    if (!core_ || core_->killed) return false;
    if (core_->nested()) {
        Log::warnOnce("tween.nestedset", "tween: settings of a tween inside a sequence are locked");
        return false;
    }
    return true;
}

Tween& Tween::setEase(Ease ease) {
    if (settable()) {
        core_->ease = ease;
        // easedAt() prefers a curve over the ease, so one left from an earlier call would hide the
        // new setting.
        core_->easeCurve.reset();
    }
    return *this;
}

Tween& Tween::setEase(Ease ease, float overshootOrAmplitude) {
    if (settable()) {
        core_->ease = ease;
        // One field serves as overshoot or amplitude, depending on the ease. The period keeps its
        // previous value here.
        core_->overshoot = overshootOrAmplitude;
        core_->easeCurve.reset();
    }
    return *this;
}

Tween& Tween::setEase(Ease ease, float amplitude, float period) {
    if (settable()) {
        core_->ease = ease;
        core_->overshoot = amplitude;
        core_->period = period;
        core_->easeCurve.reset();
    }
    return *this;
}

Tween& Tween::setEase(const AnimationCurve& curve) {
    // The core gets its own copy, so the caller may change or destroy the curve afterwards.
    if (settable()) core_->easeCurve = std::make_shared<const AnimationCurve>(curve);
    return *this;
}

Tween& Tween::setDelay(float seconds) {
    // The test is written so that NaN, like a negative delay, ends up as 0.
    if (settable()) core_->delay = seconds > 0 ? seconds : 0;
    return *this;
}

Tween& Tween::setLoops(int loops, LoopType type) {
    if (settable()) {
        // Any negative count becomes -1 and 0 becomes 1, so -5 means endless and 3 stays 3. A
        // stored 0 would make the full duration 0.
        core_->loops = loops < 0 ? -1 : (loops == 0 ? 1 : loops);
        core_->loopType = type;
    }
    return *this;
}

Tween& Tween::setUpdate(bool ignoreTimeScale) {
    if (settable()) core_->unscaled = ignoreTimeScale;
    return *this;
}

Tween& Tween::setAutoKill(bool on) {
    if (settable()) core_->autoKill = on;
    return *this;
}

Tween& Tween::setRelative(bool on) {
    if (settable()) core_->relative = on;
    return *this;
}

Tween& Tween::setTimeScale(float scale) {
    // Clamped at 0 because the clock in step() counts time forwards; 0 freezes the tween without
    // pausing it.
    if (settable()) core_->timeScale = scale < 0 ? 0 : scale;
    return *this;
}

// Unlike the settings, this also works on a nested tween. The system only compares the id and
// never reads through it.
Tween& Tween::setTargetToken(std::shared_ptr<LifeToken> token, const void* id) {
    if (core_ && !core_->killed) {
        core_->targetToken = std::move(token);
        core_->targetId = id;
    }
    return *this;
}

// Callbacks may be set on nested tweens too. Each call replaces the function set before.
Tween& Tween::onStart(std::function<void()> fn) {
    if (core_) core_->onStart = std::move(fn);
    return *this;
}
Tween& Tween::onUpdate(std::function<void()> fn) {
    if (core_) core_->onUpdate = std::move(fn);
    return *this;
}
Tween& Tween::onStepComplete(std::function<void()> fn) {
    if (core_) core_->onStepComplete = std::move(fn);
    return *this;
}
Tween& Tween::onComplete(std::function<void()> fn) {
    if (core_) core_->onComplete = std::move(fn);
    return *this;
}
Tween& Tween::onKill(std::function<void()> fn) {
    if (core_) core_->onKill = std::move(fn);
    return *this;
}

void Tween::kill(bool complete) {
    if (!core_ || core_->nested()) return;
    core_->kill(complete);
}

void Tween::complete(bool withCallbacks) {
    if (!core_ || core_->nested()) return;
    core_->complete(withCallbacks);
}

void Tween::pause() {
    if (core_ && !core_->nested()) core_->playing = false;
}

void Tween::play() {
    if (core_ && !core_->nested() && !core_->killed) core_->playing = true;
}

void Tween::togglePause() {
    if (core_ && !core_->nested() && !core_->killed) core_->playing = !core_->playing;
}

void Tween::rewind() {
    if (!core_ || core_->nested() || core_->killed) return;
    // The core's rewind leaves the playing flag alone, so rewind() and restart() set it
    // themselves.
    core_->rewind();
    core_->playing = false;
}

void Tween::restart() {
    if (!core_ || core_->nested() || core_->killed) return;
    // Rewinding also clears completed, which lets a finished tween with autoKill off run again.
    core_->rewind();
    core_->playing = true;
}

bool Tween::isActive() const {
    if (!core_ || core_->killed) return false;
    // A child counts as dead once any sequence above it is killed, even if its own flag is not
    // set.
    for (TweenCore* p = core_->parent; p; p = p->parent) {
        if (p->killed) return false;
    }
    return true;
}

// Looks at this tween's own playing flag, so a child of a paused sequence can still report true.
bool Tween::isPlaying() const { return isActive() && core_->playing && !core_->completed; }
bool Tween::isComplete() const { return core_ && core_->completed; }
float Tween::elapsed() const { return core_ ? static_cast<float>(core_->fullPosition) : 0.0f; }
float Tween::duration(bool includeLoops) const {
    if (!core_) return 0;
    return static_cast<float>(includeLoops ? core_->fullDuration() : core_->duration);
}
int Tween::completedLoops() const {
    if (!core_) return 0;
    // A finished tween stands at the end of its last loop, where completedLoops is one short:
    // after 3 loops it holds 2, and 3 is returned.
    return core_->completed ? (core_->loops < 0 ? core_->completedLoops : core_->loops) : core_->completedLoops;
}

}  // namespace eng
