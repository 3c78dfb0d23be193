// U_DateTime.
#include <gtest/gtest.h>

#include <chrono>
#include <regex>
#include <string>

#include "game/util/U_DateTime.h"

namespace {

TEST(U_DateTimeTest, CurrentTimeIsUnixSeconds) {
    // time() reads a coarser clock that can lag a second boundary behind
    // system_clock, so both bounds come from system_clock itself.
    auto unixNow = [] {
        using namespace std::chrono;
        return static_cast<std::int64_t>(duration_cast<seconds>(system_clock::now().time_since_epoch()).count());
    };
    const std::int64_t before = unixNow();
    const std::int64_t now = U_DateTime::CurrentTime();
    const std::int64_t after = unixNow();
    EXPECT_GE(now, before);
    EXPECT_LE(now, after);
    EXPECT_GT(now, 1'700'000'000);  // after November 2023
}

TEST(U_DateTimeTest, GetChinaTimeIsUtcPlusEight) {
    struct Case {
        std::int64_t unix;
        const char* text;
    };
    const Case cases[] = {
        {0, "01/01/1970 08:00:00"},          {-1, "01/01/1970 07:59:59"},         {1710504309, "03/15/2024 20:05:09"},
        {1709222400, "03/01/2024 00:00:00"},  // 16:00 UTC starts the next day: after the leap day
        {1709222399, "02/29/2024 23:59:59"}, {1704038399, "12/31/2023 23:59:59"}, {1704038400, "01/01/2024 00:00:00"},
        {4102444800, "01/01/2100 08:00:00"},
    };
    for (const Case& c : cases) EXPECT_EQ(U_DateTime::GetChinaTime(c.unix), c.text) << c.unix;
}

TEST(U_DateTimeTest, GetChinaTimeNowHasTheInvariantForm) {
    const std::int64_t before = U_DateTime::CurrentTime();
    const std::string text = U_DateTime::GetChinaTime();
    const std::int64_t after = U_DateTime::CurrentTime();
    EXPECT_TRUE(std::regex_match(text, std::regex(R"(\d\d/\d\d/\d{4} \d\d:\d\d:\d\d)"))) << text;
    EXPECT_TRUE(text == U_DateTime::GetChinaTime(before) || text == U_DateTime::GetChinaTime(after)) << text;
}

TEST(U_DateTimeTest, ConvertSecToHms) {
    struct Case {
        std::int64_t sec;
        const char* text;
    };
    const Case cases[] = {
        {0, "0s"},         {5, "5s"},          {59, "59s"},        {60, "1m:0s"},        {61, "1m:1s"},
        {3599, "59m:59s"}, {3600, "1h:0m:0s"}, {3661, "1h:1m:1s"}, {90061, "25h:1m:1s"}, {-5, "-5s"},
    };
    for (const Case& c : cases) EXPECT_EQ(U_DateTime::Convert_Sec_To_hms(c.sec), c.text) << c.sec;
}

}  // namespace
