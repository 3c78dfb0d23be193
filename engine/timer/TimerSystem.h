#pragma once
// Delayed and repeating calls on game time, run once per frame after the frame
// updates and routines. A call fires on the frame where its clock reaches its
// time; repeats are measured from the first schedule, so they do not drift,
// and a long frame fires every repeat it passed. Calls scheduled during a frame
// (before this system runs) count that frame's time; calls scheduled by a
// timer callback start counting on the next frame.
//
// An owner (any Ref) cancels the call silently when it dies.
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/System.h"
#include "engine/timer/TimerHandle.h"

namespace eng {

struct TimerOptions {
    bool unscaled = false;  // real time: keeps running at time scale 0
    int repeat = 1;         // number of calls; -1 = until cancelled
    float interval = -1;    // between repeats; < 0 means the same as the delay
    std::shared_ptr<LifeToken> owner;
    template <class U>
    TimerOptions& ownedBy(const Ref<U>& r) {
        owner = r.token();
        return *this;
    }
};

struct TimerEntry {
    std::function<void(int)> fn;  // argument: index of this call, from 0
    double delay = 0;
    double interval = 0;
    int repeat = 1;
    bool unscaled = false;
    std::shared_ptr<LifeToken> owner;
    double elapsed = 0;
    int calls = 0;
    bool cancelled = false;
    bool done() const { return cancelled || (repeat >= 0 && calls >= repeat); }
    double nextTime() const { return delay + interval * calls; }
};

class TimerSystem : public System {
public:
    static TimerSystem* current();
    static TimerSystem& of(World& world);

    TimerHandle schedule(float delay, std::function<void(int)> fn, TimerOptions options = {});
    TimerHandle after(float seconds, std::function<void()> fn, TimerOptions options = {});

    void update(World& world) override;

    int cancelAll();
    size_t activeCount() const;

private:
    std::vector<std::shared_ptr<TimerEntry>> entries_;
};

// On the current world's timer system (added when missing).
TimerHandle delayedCall(float seconds, std::function<void()> fn, bool unscaled = false);
// Cancels and clears the handle (none is fine).
inline void cancelTimer(TimerHandle& h) {
    h.cancel();
    h = TimerHandle();
}

}  // namespace eng
