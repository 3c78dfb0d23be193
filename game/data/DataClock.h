#pragma once
// The wall clock as the data layer reads it, in .NET-style ticks (100 ns since
// 0001-01-01 00:00 UTC). Tests pin it to a fixed instant; the local time zone
// is the process's (TZ).
#include <cstdint>
#include <optional>

class DataClock {
public:
    static int64_t UtcNowTicks();
    // nullopt returns to the system clock.
    static void SetUtcNowTicksForTests(std::optional<int64_t> ticks);
    static void AdvanceForTests(int64_t ticks);
    // The developer screen's clock shift: added to the system clock (or to the
    // pinned instant), so the daily features can be walked through by hand.
    static void AddOffsetTicks(int64_t ticks);
    static int64_t OffsetTicks();
};
