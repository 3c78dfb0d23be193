#pragma once
// Counts the distinct local days on which the game was started. The start-up
// code calls Check() one frame after start; `onDayCountReached` receives the
// new count when it becomes 2, 3 or 4 (the analytics side sends its
// once-only day events from there).
#include <functional>
#include <string>

class RetentionMgr {
public:
    static int DayCount();
    static void SetDayCount(int v);
    // Today's flag; its key is the year followed by the day of the year ("202651").
    static bool TodayLogined();
    static void SetTodayLogined(bool v);
    static std::string YearAndDate();

    static void Check(const std::function<void(int dayCount)>& onDayCountReached = {});
};
