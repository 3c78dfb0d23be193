#include "game/data/DataClock.h"

#include <chrono>

#include "game/data/PackedTime.h"

namespace {
std::optional<int64_t>& pinned() {
    static std::optional<int64_t> t;
    return t;
}
int64_t& offset() {
    static int64_t o = 0;
    return o;
}
}  // namespace

int64_t DataClock::UtcNowTicks() {
    if (pinned()) return *pinned();
    auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::system_clock::now().time_since_epoch())
                  .count();
    return PackedTime::UnixEpochTicks + ns / 100 + offset();
}

void DataClock::SetUtcNowTicksForTests(std::optional<int64_t> ticks) { pinned() = ticks; }

void DataClock::AddOffsetTicks(int64_t ticks) {
    if (pinned())
        *pinned() += ticks;
    else
        offset() += ticks;
}

int64_t DataClock::OffsetTicks() { return offset(); }

void DataClock::AdvanceForTests(int64_t ticks) { pinned() = UtcNowTicks() + ticks; }
