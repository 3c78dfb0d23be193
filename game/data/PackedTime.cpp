#include "game/data/PackedTime.h"

#include <algorithm>
#include <ctime>
#include <optional>

#include "game/data/DataClock.h"

namespace {

constexpr uint64_t kTicksMask = (uint64_t(1) << 62) - 1;
constexpr int64_t kWrap = int64_t(1) << 62;  // the standard packing's "ticks ceiling"
constexpr uint64_t kLocalMask = uint64_t(1) << 63;
constexpr int64_t kDaysFrom0001To1970 = 719'162;

int64_t floorDiv(int64_t a, int64_t b) {
    int64_t q = a / b;
    return (a % b != 0 && ((a < 0) != (b < 0))) ? q - 1 : q;
}

// Offset of local time from UTC at the given UTC ticks, in ticks.
int64_t localOffsetTicks(int64_t utcTicks) {
    utcTicks = std::clamp<int64_t>(utcTicks, 0, PackedTime::MaxTicks);
    std::time_t t =
        static_cast<std::time_t>(floorDiv(utcTicks - PackedTime::UnixEpochTicks, PackedTime::TicksPerSecond));
    std::tm tm{};
    if (!localtime_r(&t, &tm)) return 0;
    return int64_t(tm.tm_gmtoff) * PackedTime::TicksPerSecond;
}

int64_t clampTicks(int64_t ticks) { return std::clamp<int64_t>(ticks, 0, PackedTime::MaxTicks); }

int64_t storedTicks(int64_t packed) { return static_cast<int64_t>(uint64_t(packed) & kTicksMask); }
bool isLocal(int64_t packed) { return (uint64_t(packed) & kLocalMask) != 0; }

// The UTC ticks a local value holds: wrapped values come back negative.
int64_t unwrappedLocal(int64_t packed) {
    int64_t ticks = storedTicks(packed);
    return ticks > kWrap - PackedTime::TicksPerDay ? ticks - kWrap : ticks;
}

// FromBinary of a local value: its local ticks, or nothing when out of range.
std::optional<int64_t> localOfLocal(int64_t packed) {
    int64_t utc = unwrappedLocal(packed);
    int64_t offset = utc < 0                      ? localOffsetTicks(0)
                     : utc > PackedTime::MaxTicks ? localOffsetTicks(PackedTime::MaxTicks)
                                                  : localOffsetTicks(utc);
    int64_t ticks = utc + offset;
    if (ticks < 0) ticks += PackedTime::TicksPerDay;
    if (ticks < 0 || ticks > PackedTime::MaxTicks) return std::nullopt;
    return ticks;
}

}  // namespace

int64_t PackedTime::Now() { return FromUtcTicks(DataClock::UtcNowTicks()); }

int64_t PackedTime::FromUtcTicks(int64_t ticks) {
    return static_cast<int64_t>(uint64_t(clampTicks(ticks)) | (uint64_t(1) << 62));
}

int64_t PackedTime::FromLocalTicks(int64_t localTicks) {
    localTicks = clampTicks(localTicks);
    // The offset that applies at that wall-clock time (two tries settle a change of offset).
    int64_t offset = localOffsetTicks(localTicks);
    offset = localOffsetTicks(localTicks - offset);
    int64_t ticks = localTicks - offset;
    if (ticks < 0) ticks += kWrap;
    return static_cast<int64_t>(uint64_t(ticks) | kLocalMask);
}

bool PackedTime::IsValid(int64_t packed) {
    if (isLocal(packed)) return localOfLocal(packed).has_value();
    return storedTicks(packed) <= MaxTicks;
}

PackedTime::Kind PackedTime::KindOf(int64_t packed) {
    uint64_t k = uint64_t(packed) >> 62;
    return k == 0 ? Kind::Unspecified : k == 1 ? Kind::Utc : Kind::Local;
}

int64_t PackedTime::UtcTicks(int64_t packed) { return isLocal(packed) ? unwrappedLocal(packed) : storedTicks(packed); }

int64_t PackedTime::LocalTicks(int64_t packed) {
    if (isLocal(packed)) {
        if (auto local = localOfLocal(packed)) return *local;
        return unwrappedLocal(packed) < 0 ? 0 : MaxTicks;
    }
    // ToLocalTime of a UTC (or unspecified) value: the offset added, held within the range.
    int64_t utc = clampTicks(storedTicks(packed));
    return clampTicks(utc + localOffsetTicks(utc));
}

int64_t PackedTime::LocalDayNumber(int64_t packed) { return floorDiv(LocalTicks(packed), TicksPerDay); }

std::chrono::year_month_day PackedTime::DateOfDayNumber(int64_t dayNumber) {
    return std::chrono::year_month_day{std::chrono::sys_days{std::chrono::days{dayNumber - kDaysFrom0001To1970}}};
}

std::chrono::year_month_day PackedTime::LocalDate(int64_t packed) { return DateOfDayNumber(LocalDayNumber(packed)); }

double PackedTime::SecondsBetween(int64_t a, int64_t b) {
    return double(UtcTicks(a) - UtcTicks(b)) / double(TicksPerSecond);
}
