/*
 * Turns a row's start day and duration into a before, during or after state, calendar dates and
 * remaining seconds, and reads the row from its sheet. The state counts 24-hour periods since the
 * activity clock began, while the dates and the remaining time count calendar days. All of them
 * rely on the ranges that ReadFields enforces.
 */
#include "game/data/ActivityData.h"

#include <algorithm>

#include "game/data/DataMgr.h"
#include "game/data/DataTerms.h"
#include "game/data/PackedTime.h"
#include "game/data/SkinData.h"
#include "game/data/SkinSheetMgr.h"

// Walks the sheet rather than the id list, so an id listed twice gives its row once and an id
// without a row is skipped.
std::vector<std::shared_ptr<const SkinData>> ActivityData::SkinDataS() const {
    std::vector<std::shared_ptr<const SkinData>> out;
    for (const auto& s : SkinSheetMgr::DataS()) {
        if (std::find(skinIds.begin(), skinIds.end(), s->id) != skinIds.end()) out.push_back(s);
    }
    return out;
}

std::string ActivityData::LocalizedName() const { return DataTerms::Translate(LocalizationKey()); }

int ActivityData::GetActivityDateTypeForDays(int64_t days) const {
    if (days < startDay) return -1;
    // With startDay 3 and duration 2, day 2 gives -1, days 3 and 4 give 0, and day 5 gives 1. A
    // duration of 0 never gives 0.
    if (days >= int64_t(startDay) + duration) return 1;
    return 0;
}

int ActivityData::GetActivityDateType(const GameData& data) const {
    // Whole 24-hour periods between the two local times, truncated toward zero.
    int64_t elapsed = PackedTime::LocalTicks(PackedTime::Now()) - PackedTime::LocalTicks(data.activityBeginTime);
    return GetActivityDateTypeForDays(elapsed / PackedTime::TicksPerDay);
}

int ActivityData::GetActivityDateType() const { return GetActivityDateType(DataMgr::Data()); }

std::pair<std::chrono::year_month_day, std::chrono::year_month_day> ActivityData::GetBeginEndDate(
    int64_t beginPlayTime) const {
    int64_t begin = PackedTime::LocalDayNumber(beginPlayTime) + startDay;
    // The first day counts towards the duration: beginning on day 10 with duration 3, the last day
    // is 12.
    int64_t end = begin + (int64_t(duration) - 1);
    return {PackedTime::DateOfDayNumber(begin), PackedTime::DateOfDayNumber(end)};
}

float ActivityData::GetRemainingTime(int64_t beginPlayTime) const {
    int64_t endDay = PackedTime::LocalDayNumber(beginPlayTime) + startDay + (int64_t(duration) - 1);
    // The day after the last one starts at this midnight. Once it has passed, the result is
    // negative.
    double midnightAfter = double(endDay + 1) * double(PackedTime::TicksPerDay);
    double nowLocal = double(PackedTime::LocalTicks(PackedTime::Now()));
    return float((midnightAfter - nowLocal) / double(PackedTime::TicksPerSecond));
}

void ActivityData::ReadFields(const JsonHelper::Fields& f, ActivityData& row) {
    f.Int("id", row.id);
    f.Int("startDay", row.startDay);
    f.Int("duration", row.duration);
    // Day counts beyond a few centuries are authoring mistakes, and would overflow the date arithmetic.
    f.Require(row.startDay >= 0 && row.startDay <= 36500, "startDay", "a day from 0 to 36500");
    f.Require(row.duration >= 0 && row.duration <= 36500, "duration", "a day count from 0 to 36500");
    f.IdList("skinIdS", row.skinIdS, row.skinIds);
    f.Text("name", row.name);
}
