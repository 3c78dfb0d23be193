/*
 * Keeps the activity entrance in step with the current activity. Each enable runs
 * CheckActiveState, which starts the clock if needed, replaces the countdown timer and hides the
 * entrance when it has nothing to show. A click hands the activity over through LocalCacheMgr and
 * loads the activity scene.
 */
#include "game/home/BtnActivity.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldReader.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/ads/MixpanelMgr.h"
#include "game/base/GameScenes.h"
#include "game/base/SceneMgr.h"
#include "game/data/DataMgr.h"
#include "game/data/LocalCacheMgr.h"
#include "game/data/PrefsMgr.h"
#include "game/home/ActivityMgr.h"
#include "game/timing/TimedCallbacks.h"
#include "game/ui/LanguageMgr.h"
#include "game/util/FloatExtentions.h"

ENGINE_REGISTER_COMPONENT(BtnActivity);

void BtnActivity::read(eng::FieldReader& f) {
    BtnEntrance::read(f);
    f.readRef("textTime", textTime);
}

void BtnActivity::onEnable() { CheckActiveState(); }

void BtnActivity::CheckActiveState() {
    ActivityMgr::CheckBeginTime();
    // The old timer goes first; otherwise enabling again would leave two timers writing the same
    // text.
    TimedCallbacks::SafeStopSequence(*this, ieActivityTimer);
    ieActivityTimer = {};
    ActivityMgr::ActivityPtr activity = ActivityMgr::GetCurrent();
    if (!activity) {
        // Parking the last id at -1 makes the next activity count as new, even one with the same
        // id.
        ActivityMgr::ResetActivity();
        SetBadge(false);
        SetShown(false);
        return;
    }
    const float remaining = activity->GetRemainingTime(DataMgr::Data().beginPlayTime);
    // Too few started runs only hides the entrance; the activity's counters are left alone.
    const bool shown = remaining > 0 && PrefsMgr::CountClickGo() >= 3;
    if (!shown) {
        SetShown(false);
        return;
    }
    // Lifts the lock that OpenActivity set, so the entrance can be used again after a return to
    // the menu.
    flagSwitchActivity = false;
    if (btn) btn->setInteractable(true);
    UpdateTime(remaining);
    if (object().activeInHierarchy()) {
        ieActivityTimer = TimedCallbacks::CallTimer(
            *this, remaining, 1, [this, remaining](int tick) { UpdateTime(remaining - float(tick)); },
            [this] { SetShown(false); });
        // Called for its side effect of restarting the counters, and before UpdateBadge, which
        // reads them.
        ActivityMgr::IsNewActivity(*activity);
    }
    UpdateBadge();
}

std::string BtnActivity::TimeText(float t) {
    // 86400 seconds is one day: 90000 takes the form with the day word, 86399 the form with
    // colons.
    if (t >= 86400) return FloatExtentions::ToTimerString(t, "", "", "", LanguageMgr::GetWordUI("timeDay"), false);
    return FloatExtentions::ToTimerString(t, "", ":", ":", "", true);
}

void BtnActivity::UpdateTime(float seconds) {
    if (textTime) textTime->setText(TimeText(seconds));
}

void BtnActivity::UpdateBadge() { SetBadge(ActivityMgr::IsBadgeDue()); }

void BtnActivity::OnClick() {
    MixpanelMgr::Point_homeClick("activity");
    if (ActivityMgr::IsHaveAdCanClick()) ActivityMgr::isHaveOpenedActivity_WhileCanClickAd = true;
    OpenActivity();
}

void BtnActivity::OpenActivity() {
    // Further taps do nothing while the scene change is under way.
    if (flagSwitchActivity) return;
    ActivityMgr::ActivityPtr activity = ActivityMgr::GetCurrent();
    if (!activity) return;
    flagSwitchActivity = true;
    if (btn) btn->setInteractable(false);
    // Stored before the scene change, so that the data is in place when the next scene starts.
    LocalCacheMgr::Save(ActivityDataTag, *activity);
    if (SceneMgr* mgr = SceneMgr::Ins()) mgr->LoadScene(GameScenes::MenuActivity);
}

bool BtnActivity::IsAvailable() const {
    // Asked to show is the first check: the activity clock starts here.
    ActivityMgr::CheckBeginTime();
    ActivityMgr::ActivityPtr activity = ActivityMgr::GetCurrent();
    return activity && activity->GetRemainingTime(DataMgr::Data().beginPlayTime) > 0;
}
