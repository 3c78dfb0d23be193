/*
 * Shows one tip panel at a time by closing all three before opening the next. The start panel also
 * closes on a timer, and a panel that is not set is skipped.
 */
#include "game/run/GameStateTips.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldReader.h"
#include "engine/core/SceneObject.h"
#include "game/ads/PointConst.h"
#include "game/ads/PointMgr.h"
#include "game/data/DataMgr.h"
#include "game/timing/TimedCallbacks.h"

ENGINE_REGISTER_COMPONENT(GameStateTips);

namespace {
void setActive(const eng::Ref<eng::SceneObject>& o, bool on) {
    if (eng::SceneObject* obj = o.get()) obj->setActive(on);
}
}  // namespace

void GameStateTips::read(eng::FieldReader& f) {
    f.readRef("rectStart", rectStart);
    f.readRef("rectComplete", rectComplete);
    f.readRef("rectFailed", rectFailed);
    f.read("startShowTime", startShowTime);
}

void GameStateTips::CloseAll() {
    setActive(rectStart, false);
    setActive(rectComplete, false);
    setActive(rectFailed, false);
}

void GameStateTips::Play_Start() {
    CloseAll();
    setActive(rectStart, true);
    // Without this stop, a start tip shown again after 2 seconds would be closed by the first
    // 2.5-second timer after only half a second.
    TimedCallbacks::SafeStopSequence(*this, startTimer_);
    auto start = rectStart;
    startTimer_ = TimedCallbacks::CallWaitForSeconds(*this, startShowTime, [start] { setActive(start, false); });
}

void GameStateTips::Play_Failed() {
    CloseAll();
    setActive(rectFailed, true);
    // A high score of 9 posts nothing; 10 does.
    if (DataMgr::Data().highScore > 9) PointMgr::PostOnlyFirst(PointConst::score10_first);
}
