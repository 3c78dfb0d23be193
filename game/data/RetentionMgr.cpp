#include "game/data/RetentionMgr.h"

#include <chrono>

#include "game/data/CryptoPrefs.h"
#include "game/data/PackedTime.h"
#include "game/data/PrefsMgr.h"

int RetentionMgr::DayCount() { return CryptoPrefs::GetInt(PrefsMgr::Keys::LoginCount, 0); }
void RetentionMgr::SetDayCount(int v) { CryptoPrefs::SetInt(PrefsMgr::Keys::LoginCount, v); }

std::string RetentionMgr::YearAndDate() {
    using namespace std::chrono;
    year_month_day date = PackedTime::LocalDate(PackedTime::Now());
    int dayOfYear = int((sys_days{date} - sys_days{date.year() / January / 1}).count()) + 1;
    return std::to_string(int(date.year())) + std::to_string(dayOfYear);
}

bool RetentionMgr::TodayLogined() { return CryptoPrefs::GetBool(YearAndDate(), false); }
void RetentionMgr::SetTodayLogined(bool v) { CryptoPrefs::SetBool(YearAndDate(), v); }

void RetentionMgr::Check(const std::function<void(int)>& onDayCountReached) {
    if (TodayLogined()) return;
    SetTodayLogined(true);
    int count = DayCount() + 1;
    SetDayCount(count);
    CryptoPrefs::Save();  // one count per day, even when the app is killed today
    if (count >= 2 && count <= 4 && onDayCountReached) onDayCountReached(count);
}
