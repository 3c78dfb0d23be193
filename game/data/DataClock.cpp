#include "game/data/DataClock.h"

#include <chrono>

#include "game/data/PackedTime.h"

namespace {
std::optional<int64_t>& pinned() {
    static std::optional<int64_t> t;
    return t;
}
} // namespace

int64_t DataClock::UtcNowTicks() {
    if (pinned()) return *pinned();
    auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(
                  std::chrono::system_clock::now().time_since_epoch()).count();
    return PackedTime::UnixEpochTicks + ns / 100;
}

void DataClock::SetUtcNowTicksForTests(std::optional<int64_t> ticks) { pinned() = ticks; }

void DataClock::AdvanceForTests(int64_t ticks) {
    pinned() = UtcNowTicks() + ticks;
}
