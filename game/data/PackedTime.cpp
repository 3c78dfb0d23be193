#include "game/data/PackedTime.h"

#include <ctime>

#include "game/data/DataClock.h"

namespace {

constexpr uint64_t kTicksMask = (uint64_t(1) << 62) - 1;
constexpr int64_t kWrap = int64_t(1) << 62;
constexpr int64_t kDaysFrom0001To1970 = 719'162;

int64_t floorDiv(int64_t a, int64_t b) {
    int64_t q = a / b;
    return (a % b != 0 && ((a < 0) != (b < 0))) ? q - 1 : q;
}

// Offset of local time from UTC at the given UTC ticks, in ticks.
int64_t localOffsetTicks(int64_t utcTicks) {
    std::time_t t = static_cast<std::time_t>(floorDiv(utcTicks - PackedTime::UnixEpochTicks, PackedTime::TicksPerSecond));
    std::tm tm{};
    if (!localtime_r(&t, &tm)) return 0;
    return int64_t(tm.tm_gmtoff) * PackedTime::TicksPerSecond;
}

} // namespace

int64_t PackedTime::Now() { return FromUtcTicks(DataClock::UtcNowTicks()); }

int64_t PackedTime::FromUtcTicks(int64_t ticks) {
    return static_cast<int64_t>((uint64_t(ticks) & kTicksMask) | (uint64_t(1) << 62));
}

PackedTime::Kind PackedTime::KindOf(int64_t packed) {
    uint64_t k = uint64_t(packed) >> 62;
    return k == 0 ? Kind::Unspecified : k == 1 ? Kind::Utc : Kind::Local;
}

int64_t PackedTime::UtcTicks(int64_t packed) {
    int64_t ticks = static_cast<int64_t>(uint64_t(packed) & kTicksMask);
    if (KindOf(packed) == Kind::Local && ticks > MaxTicks) ticks -= kWrap;
    return ticks;
}

int64_t PackedTime::LocalTicks(int64_t packed) {
    int64_t utc = UtcTicks(packed);
    return utc + localOffsetTicks(utc);
}

int64_t PackedTime::LocalDayNumber(int64_t packed) { return floorDiv(LocalTicks(packed), TicksPerDay); }

std::chrono::year_month_day PackedTime::DateOfDayNumber(int64_t dayNumber) {
    return std::chrono::year_month_day{std::chrono::sys_days{std::chrono::days{dayNumber - kDaysFrom0001To1970}}};
}

std::chrono::year_month_day PackedTime::LocalDate(int64_t packed) { return DateOfDayNumber(LocalDayNumber(packed)); }

double PackedTime::SecondsBetween(int64_t a, int64_t b) {
    return double(UtcTicks(a) - UtcTicks(b)) / double(TicksPerSecond);
}
