#pragma once
// The stored form of a date-time: a signed 64-bit value whose low 62 bits are
// ticks (100 ns since 0001-01-01 00:00) and whose top two bits are the kind:
// 0 unspecified, 1 UTC (bit 62), 2 or 3 local. Local values hold UTC ticks
// (wrapped by 2^62 when negative), so every kind reads back as one instant.
// Unspecified times are taken as UTC, as is the minimum time 0.
//
// At the ends of the date range the rules are those of the standard packing
// (DateTime.ToBinary / FromBinary): a local value's stored ticks are unwrapped
// when above 2^62 minus one day; a local reading uses the offset at the range's
// end for an instant beyond it, and adds a day to a negative result; a value
// whose ticks leave 0001-01-01 ... 9999-12-31 is rejected (IsValid false).
// A conversion to local time clamps to the range, as ToLocalTime does.
#include <chrono>
#include <cstdint>
#include <utility>

class PackedTime {
public:
    static constexpr int64_t TicksPerSecond = 10'000'000;
    static constexpr int64_t TicksPerDay = 86'400 * TicksPerSecond;
    static constexpr int64_t UnixEpochTicks = 621'355'968'000'000'000;
    static constexpr int64_t MaxTicks = 3'155'378'975'999'999'999;  // 9999-12-31 23:59:59.9999999
    static constexpr int64_t MinValue = 0;

    enum class Kind { Unspecified = 0, Utc = 1, Local = 2 };

    // The current UTC time, packed with kind UTC.
    static int64_t Now();
    // Ticks are held within the range first.
    static int64_t FromUtcTicks(int64_t ticks);
    // A local wall-clock time packed as the standard packing packs kind Local.
    static int64_t FromLocalTicks(int64_t localTicks);
    // What the standard unpacking accepts.
    static bool IsValid(int64_t packed);
    // The UTC ticks of the instant a packed value stands for.
    static int64_t UtcTicks(int64_t packed);
    static Kind KindOf(int64_t packed);

    // The device's wall-clock ticks at that instant, within the range (a
    // value that IsValid rejects gives the nearest end of the range).
    static int64_t LocalTicks(int64_t packed);
    // The local calendar date as a day number (0 = 0001-01-01).
    static int64_t LocalDayNumber(int64_t packed);
    static std::chrono::year_month_day DateOfDayNumber(int64_t dayNumber);
    static std::chrono::year_month_day LocalDate(int64_t packed);

    // Seconds between two packed instants (a − b), as a float.
    static double SecondsBetween(int64_t a, int64_t b);
};
