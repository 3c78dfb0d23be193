/*
 * Runs delayed and repeating calls off the world's frame clock. The system owns its entries
 * through shared pointers while handles hold weak ones, so a handle never keeps a call alive and
 * reads as inactive once its entry is gone. Cancelling only sets a flag; update() skips flagged
 * entries and erases them after its loop, so a callback can cancel a timer without disturbing the
 * iteration.
 */
#include "engine/timer/TimerSystem.h"

#include <algorithm>
#include <exception>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace eng {

void TimerHandle::cancel() {
    if (auto e = entry_.lock()) e->cancelled = true;
}

bool TimerHandle::isActive() const {
    auto e = entry_.lock();
    // An owner may have died since the last update(), before the entry was flagged, so it is
    // checked here too.
    return e && !e->done() && (!e->owner || e->owner->alive);
}

float TimerHandle::remaining() const {
    auto e = entry_.lock();
    if (!e || e->done()) return 0;
    double r = e->nextTime() - e->elapsed;
    return static_cast<float>(r > 0 ? r : 0);
}

int TimerHandle::calls() const {
    auto e = entry_.lock();
    return e ? e->calls : 0;
}

TimerSystem* TimerSystem::current() {
    World* w = World::current();
    return w ? w->system<TimerSystem>() : nullptr;
}

TimerSystem& TimerSystem::of(World& world) {
    if (auto* s = world.system<TimerSystem>()) return *s;
    return *world.addSystem(std::make_unique<TimerSystem>());
}

TimerHandle TimerSystem::schedule(float delay, std::function<void(int)> fn, TimerOptions options) {
    auto e = std::make_shared<TimerEntry>();
    e->fn = std::move(fn);
    e->delay = delay > 0 ? delay : 0;
    // Delay 0.5 with interval -1 and repeat 3 gives calls at 0.5, 1.0 and 1.5.
    e->interval = options.interval < 0 ? e->delay : options.interval;
    e->repeat = options.repeat < 0 ? -1 : options.repeat;
    // With interval 0, nextTime() would never move past elapsed and the loop in update() would not
    // end.
    if (e->repeat < 0 && e->interval <= 0) {
        Log::warn("timer: an endless repeat needs an interval above 0; it runs once");
        e->repeat = 1;
    }
    e->unscaled = options.unscaled;
    e->owner = std::move(options.owner);
    entries_.push_back(e);
    return TimerHandle(e);
}

TimerHandle TimerSystem::after(float seconds, std::function<void()> fn, TimerOptions options) {
    return schedule(
        seconds,
        [f = std::move(fn)](int) {
            if (f) f();
        },
        std::move(options));
}

void TimerSystem::update(World& world) {
    const double scaled = world.time().scaledDeltaTime;
    const double unscaled = world.time().unscaledDeltaTime;
    const size_t n = entries_.size();  // calls added by callbacks start next frame
    for (size_t i = 0; i < n; ++i) {
        // This copy stays valid when a callback schedules another call and entries_ reallocates.
        std::shared_ptr<TimerEntry> e = entries_[i];
        if (e->done()) continue;
        if (e->owner && !e->owner->alive) {
            e->cancelled = true;
            continue;
        }
        e->elapsed += e->unscaled ? unscaled : scaled;
        // elapsed is never reduced. With delay 1 and interval 0.5, reaching 2.1 in one frame fires
        // calls 0, 1 and 2 (due at 1, 1.5 and 2).
        while (!e->done() && e->elapsed >= e->nextTime()) {
            int index = e->calls++;
            try {
                if (e->fn) e->fn(index);
            } catch (const std::exception& ex) {
                Log::error(std::string("timer: a delayed call threw: ") + ex.what());
                e->cancelled = true;
            } catch (...) {
                Log::error("timer: a delayed call threw");
                e->cancelled = true;
            }
            // Stops the remaining catch-up repeats when the callback itself destroyed the owner.
            if (e->owner && !e->owner->alive) e->cancelled = true;
        }
    }
    entries_.erase(std::remove_if(entries_.begin(), entries_.end(),
                                  [](const std::shared_ptr<TimerEntry>& e) { return e->done(); }),
                   entries_.end());
}

int TimerSystem::cancelAll() {
    int n = 0;
    for (auto& e : entries_) {
        // Counted before flagging, because the flag makes done() true.
        if (!e->done()) ++n;
        e->cancelled = true;
    }
    return n;
}

size_t TimerSystem::activeCount() const {
    size_t n = 0;
    for (auto& e : entries_) n += e->done() ? 0 : 1;
    return n;
}

TimerHandle delayedCall(float seconds, std::function<void()> fn, bool unscaled) {
    World* w = World::current();
    if (!w) return {};
    TimerOptions o;
    o.unscaled = unscaled;
    return TimerSystem::of(*w).after(seconds, std::move(fn), std::move(o));
}

}  // namespace eng
