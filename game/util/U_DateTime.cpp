/*
 * Reads the system clock as Unix seconds and turns second counts into clock or duration text. The
 * GetChinaTime overload without arguments passes the current time to the other, whose result
 * depends only on its argument.
 */
#include "game/util/U_DateTime.h"

#include <chrono>

#include "game/util/TextFormat.h"

std::int64_t U_DateTime::CurrentTime() {
    using namespace std::chrono;
    // Since C++20 system_clock measures Unix time.
    return duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
}

std::string U_DateTime::GetChinaTime() { return GetChinaTime(CurrentTime()); }

std::string U_DateTime::GetChinaTime(std::int64_t unixSeconds) {
    using namespace std::chrono;
    constexpr std::int64_t kChinaOffset = 8 * 3600;
    // Shifting the instant first lets the UTC calendar types below yield China's wall-clock
    // fields.
    const sys_seconds local{seconds{unixSeconds + kChinaOffset}};
    // floor rounds down for times before 1970 too, so local - day stays within 0 to 24 hours.
    const sys_days day = floor<days>(local);
    const year_month_day ymd{day};
    const hh_mm_ss<seconds> time{local - day};
    return TextFormat::D(static_cast<unsigned>(ymd.month()), 2) + "/" +
           TextFormat::D(static_cast<unsigned>(ymd.day()), 2) + "/" + TextFormat::D(static_cast<int>(ymd.year()), 4) +
           " " + TextFormat::D(time.hours().count(), 2) + ":" + TextFormat::D(time.minutes().count(), 2) + ":" +
           TextFormat::D(time.seconds().count(), 2);
}

std::string U_DateTime::Convert_Sec_To_hms(std::int64_t sec) {
    if (sec < 60) return std::to_string(sec) + "s";
    if (sec < 3600) return std::to_string(sec / 60) + "m:" + std::to_string(sec % 60) + "s";
    // 7325 gives 2 h, 125 / 60 = 2 m and 5 s.
    return std::to_string(sec / 3600) + "h:" + std::to_string(sec % 3600 / 60) + "m:" + std::to_string(sec % 60) + "s";
}
