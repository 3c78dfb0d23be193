/*
 * Holds the top-level tweens and steps them once per update, with scaled or unscaled time.
 * Callbacks may add, kill or complete tweens while a loop is running, so the loops go by index and
 * hold their own reference to the current tween. During an update, removal waits for the compact()
 * at its end.
 */
#include "engine/tween/TweenSystem.h"

#include <algorithm>
#include <exception>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace eng {

TweenSystem* TweenSystem::current() {
    World* w = World::current();
    return w ? w->system<TweenSystem>() : nullptr;
}

TweenSystem& TweenSystem::of(World& world) {
    if (auto* s = world.system<TweenSystem>()) return *s;
    return *world.addSystem(std::make_unique<TweenSystem>());
}

void TweenSystem::add(std::shared_ptr<TweenCore> tween) {
    if (tween) tweens_.push_back(std::move(tween));
}

void TweenSystem::update(World& world) {
    const double scaled = world.time().scaledDeltaTime;
    const double unscaled = world.time().unscaledDeltaTime;
    // While this is set, the kill and complete calls do not shrink the list, so n stays a valid
    // bound.
    updating_ = true;
    const size_t n = tweens_.size();  // later additions start next frame
    for (size_t i = 0; i < n; ++i) {
        std::shared_ptr<TweenCore> t = tweens_[i];  // the vector may grow from callbacks
        // A completed tween with autoKill off is skipped but stays in the list, ready for a
        // restart.
        if (t->killed || t->nested() || !t->playing || t->completed) continue;
        // Checked before stepping, so that the getter and setter do not run for a dead target.
        if (!t->targetsAlive()) {
            t->kill(false, true);
            continue;
        }
        // A frame of 0.02 at a time scale of 0.5 advances the tween by 0.01. Whatever step()
        // leaves in dt is dropped here.
        double dt = (t->unscaled ? unscaled : scaled) * t->timeScale;
        try {
            t->step(dt);
        } catch (const std::exception& e) {
            // A callback or setter failed: report it and drop the tween, never the frame.
            Log::error(std::string("tween: a callback threw: ") + e.what());
            // Silent, so a tween that has just failed does not go on to run onKill.
            t->kill(false, true);
        } catch (...) {
            Log::error("tween: a callback threw");
            t->kill(false, true);
        }
        // Catches a target found missing during the step itself, such as a failed startup().
        if (!t->killed && t->targetLost) t->kill(false, true);
    }
    updating_ = false;
    compact();
}

void TweenSystem::compact() {
    tweens_.erase(std::remove_if(tweens_.begin(), tweens_.end(),
                                 [](const std::shared_ptr<TweenCore>& t) { return t->killed || t->nested(); }),
                  tweens_.end());
}

int TweenSystem::killTweensOf(const void* target, bool complete) {
    // Tweens without a target store a null id, so a null argument would match all of them.
    if (!target) return 0;
    int n = 0;
    // The size is read on each pass, so tweens added by the callbacks of a kill are visited as
    // well.
    for (size_t i = 0; i < tweens_.size(); ++i) {
        std::shared_ptr<TweenCore> t = tweens_[i];
        if (t->killed || t->nested() || t->targetId != target) continue;
        t->kill(complete);
        ++n;
    }
    if (!updating_) compact();
    return n;
}

int TweenSystem::completeTweensOf(const void* target) {
    if (!target) return 0;
    int n = 0;
    for (size_t i = 0; i < tweens_.size(); ++i) {
        std::shared_ptr<TweenCore> t = tweens_[i];
        // Endless tweens are left out because complete() ignores them, and counting them would be
        // wrong.
        if (t->killed || t->nested() || t->targetId != target || t->loops < 0) continue;
        t->complete();
        ++n;
    }
    if (!updating_) compact();
    return n;
}

bool TweenSystem::isTweening(const void* target) const {
    for (auto& t : tweens_) {
        // A tween still waiting out its delay counts; a paused or completed one does not.
        if (!t->killed && !t->nested() && t->targetId == target && t->playing && !t->completed) return true;
    }
    return false;
}

int TweenSystem::killAll(bool complete) {
    int n = 0;
    for (size_t i = 0; i < tweens_.size(); ++i) {
        std::shared_ptr<TweenCore> t = tweens_[i];
        if (t->killed || t->nested()) continue;
        // Endless tweens cannot be completed, so even with complete set they are just killed where
        // they stand.
        t->kill(complete);
        ++n;
    }
    if (!updating_) compact();
    return n;
}

size_t TweenSystem::activeCount() const {
    size_t n = 0;
    // Paused tweens, and completed ones kept by autoKill off, are included.
    for (auto& t : tweens_) n += (!t->killed && !t->nested()) ? 1 : 0;
    return n;
}

}  // namespace eng
