#pragma once
// A handle to a delayed call of the TimerSystem. Copyable; a default handle is
// "none" and cancel() on it does nothing.
#include <memory>

namespace eng {

struct TimerEntry;

class TimerHandle {
public:
    TimerHandle() = default;
    explicit TimerHandle(std::weak_ptr<TimerEntry> e) : entry_(std::move(e)) {}

    // Stops the call from happening (again). Safe from inside the call itself.
    void cancel();
    // Scheduled and not yet finished or cancelled.
    bool isActive() const;
    // Seconds until the next call (0 when inactive).
    float remaining() const;
    // Calls made so far.
    int calls() const;

    bool operator==(const TimerHandle& o) const {
        return !entry_.owner_before(o.entry_) && !o.entry_.owner_before(entry_);
    }

private:
    std::weak_ptr<TimerEntry> entry_;
};

}  // namespace eng
