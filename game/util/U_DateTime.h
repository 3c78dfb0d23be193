#pragma once
// Date and time helpers.
#include <cstdint>
#include <string>

class U_DateTime {
public:
    // Unix time in whole seconds (UTC) from the system clock.
    static std::int64_t CurrentTime();

    // The current time in the "China Standard Time" zone as text. China has
    // kept UTC+8 without daylight saving since 1991, so the zone is a fixed
    // +8 h offset from UTC; no time-zone database is needed. The text is the
    // invariant culture's general date/time form "MM/dd/yyyy HH:mm:ss", e.g.
    // "03/15/2024 20:05:09".
    static std::string GetChinaTime();
    // The same for a given Unix time (seconds, UTC).
    static std::string GetChinaTime(std::int64_t unixSeconds);

    // "{0}s" below a minute, "{0}m:{1}s" below an hour, else "{0}h:{1}m:{2}s"
    // (no padding): 59 → "59s", 61 → "1m:1s", 3661 → "1h:1m:1s". Negative
    // values give "-5s".
    static std::string Convert_Sec_To_hms(std::int64_t sec);
};
