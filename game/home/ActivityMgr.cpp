/*
 * Picks the activity current on the player's activity clock and keeps the saved counters that
 * belong to it. CheckBeginTime has to have run once before GetCurrent can return a row, because an
 * unstarted clock yields null. IsNewActivity restarts the counters at 0 for a new id,
 * ResetActivity parks them at -1, and the skin and badge checks compare the same counters with
 * each skin's value.
 */
#include "game/home/ActivityMgr.h"

#include <exception>
#include <string>

#include "engine/core/Log.h"
#include "game/base/DevConfig.h"
#include "game/data/ActivitySheetMgr.h"
#include "game/data/DataMgr.h"
#include "game/data/PackedTime.h"

namespace {
// Rows that can never be current, or that hide a later row, are authoring
// mistakes: said once, and the sheet is read as it stands (first current row wins).
void checkSheet(const ActivitySheetMgr::Rows& rows) {
    for (size_t i = 0; i < rows.size(); ++i) {
        const ActivityData& a = *rows[i];
        if (a.duration <= 0) {
            eng::Log::warnOnce("ActivityMgr.empty",
                               "activity sheet: activity " + std::to_string(a.id) + " lasts no day; it never shows");
        }
        // Only earlier rows are compared, so each pair is looked at once and b is the row that
        // wins.
        for (size_t j = 0; j < i; ++j) {
            const ActivityData& b = *rows[j];
            // Day ranges are half-open: start 0 with duration 3 covers days 0 to 2, so a row
            // starting on day 3 does not overlap it (3 < 0 + 3 is false).
            if (a.duration > 0 && b.duration > 0 && a.startDay < b.startDay + b.duration &&
                b.startDay < a.startDay + a.duration) {
                eng::Log::warnOnce("ActivityMgr.overlap", "activity sheet: activities " + std::to_string(b.id) +
                                                              " and " + std::to_string(a.id) +
                                                              " overlap; the earlier row wins");
            }
        }
    }
}
}  // namespace

ActivityMgr::ActivityPtr ActivityMgr::GetCurrent() {
    try {
        const auto& rows = ActivitySheetMgr::DataS();
        checkSheet(rows);
        const GameData& d = DataMgr::Data();
        // The clock not started yet: no day has passed on it.
        if (d.activityBeginTime == 1) return nullptr;
        for (const auto& row : rows) {
            if (row && row->GetActivityDateType(d) == 0) return row;
        }
    } catch (const std::exception& e) {
        eng::Log::errorOnce("ActivityMgr.sheet", std::string("activities: no activity sheet: ") + e.what());
    }
    return nullptr;
}

void ActivityMgr::CheckBeginTime() {
    GameData& d = DataMgr::Data();
    // 1 marks a clock that has not started; any other value is kept, so calling this repeatedly
    // neither moves the start nor saves again.
    if (d.activityBeginTime != 1) return;
    d.activityBeginTime = PackedTime::Now();
    DataMgr::SaveAll();
}

bool ActivityMgr::IsNewActivity(const ActivityData& activity) {
    // The developer switch answers before the record is read, so the counters and the last id stay
    // as they are.
    if (DevConfig::Ins().isForcePopupActivity) return true;
    GameData& d = DataMgr::Data();
    // Storing the id below makes a second call with the same activity return false, which keeps
    // its counters from restarting.
    if (d.lastPlayActivityId == activity.id) return false;
    d.activityAdCount = 0;
    d.activitLevelCount = 0;
    d.lastPlayActivityId = activity.id;
    DataMgr::SaveAll();
    return true;
}

void ActivityMgr::ResetActivity() {
    GameData& d = DataMgr::Data();
    // Skips the save when everything is already parked, since this is called whenever no activity
    // is found.
    if (d.activityAdCount == -1 && d.activitLevelCount == -1 && d.lastPlayActivityId == -1) return;
    d.activityAdCount = -1;
    d.activitLevelCount = -1;
    d.lastPlayActivityId = -1;
    DataMgr::SaveAll();
}

bool ActivityMgr::IsHaveAdCanClick() {
    ActivityPtr a = GetCurrent();
    if (!a) return false;
    for (const auto& skin : a->SkinDataS()) {
        if (skin->ConditionType() != ObtainType::ActivityRv) continue;
        // The first video skin decides alone. With value 3, a count of 2 gives true and a count of
        // 3 gives false.
        return DataMgr::Data().activityAdCount < skin->value;
    }
    return false;
}

bool ActivityMgr::CheckSkinRedPoint(const SkinData& skin) {
    const GameData& d = DataMgr::Data();
    if (d.HasAvatar(skin)) return false;
    switch (skin.ConditionType()) {
        case ObtainType::ActivityLevel:
            return d.activitLevelCount >= skin.value;
        case ObtainType::ActivityCoin:
            return d.coin >= skin.value;
        case ObtainType::ActivityRv:
            // A video skin also asks for a visit before its count is reached, until the activity
            // screen has been opened with a video left. With value 3 and count 1, setting that
            // flag turns this false until the count is 3.
            return d.activityAdCount >= skin.value || !isHaveOpenedActivity_WhileCanClickAd;
        default:
            return false;
    }
}

bool ActivityMgr::IsBadgeDue() {
    ActivityPtr a = GetCurrent();
    if (!a) return false;
    for (const auto& skin : a->SkinDataS()) {
        if (CheckSkinRedPoint(*skin)) return true;
    }
    return false;
}
