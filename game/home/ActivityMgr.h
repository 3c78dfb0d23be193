#pragma once
// Time-limited activities: which one is current on the player's activity
// clock, its counters in the record (reset when another activity begins, −1
// while none is current) and the badges of its skins.
#include <memory>

#include "game/data/ActivityData.h"
#include "game/data/SkinData.h"

struct GameData;

class ActivityMgr {
public:
    using ActivityPtr = std::shared_ptr<const ActivityData>;

    // The activity screen was opened in this run of the app while a video was still to watch.
    static inline bool isHaveOpenedActivity_WhileCanClickAd = false;

    // The first row of the sheet, in sheet order, that is current; null when
    // none is (or the sheet does not load). Overlapping and empty rows of the
    // sheet are reported once.
    static ActivityPtr GetCurrent();
    // Starts the activity clock at now the first time.
    static void CheckBeginTime();
    // True (and the counters restarted) when the activity differs from the last one seen.
    static bool IsNewActivity(const ActivityData& activity);
    static void ResetActivity();
    static bool IsHaveAdCanClick();
    static bool CheckSkinRedPoint(const SkinData& skin);
    // Some skin of the current activity asks for a visit.
    static bool IsBadgeDue();
};
