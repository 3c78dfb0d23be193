#include "game/app/GameStart.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "game/ads/PointConst.h"
#include "game/ads/PointMgr.h"
#include "game/base/DevConfig.h"
#include "game/base/GameConfig.h"
#include "game/data/RetentionMgr.h"
#include "game/home/PopupExit.h"
#include "game/timing/TimedCallbacks.h"
#include "game/ui/BtnBackMgr.h"

ENGINE_REGISTER_COMPONENT(GameStart);

namespace {
// The second, third and fourth day of play are attribution milestones.
void PostDayEvent(int dayCount) {
    if (dayCount == 2)
        PointMgr::PostOnlyFirst(PointConst::day2_first);
    else if (dayCount == 3)
        PointMgr::PostOnlyFirst(PointConst::day3_first);
    else if (dayCount == 4)
        PointMgr::PostOnlyFirst(PointConst::day4_first);
}
}  // namespace
ENGINE_REGISTER_COMPONENT(DontDestroyScript);
ENGINE_REGISTER_COMPONENT(CheckMissing);

void GameStart::Initialize() {
    if (DevConfig::Ins().notLoadInitialize) return;
    eng::World* w = eng::World::current();
    if (!w) return;
    const std::string& path = GameConfig::Ins().goGameStart;
    if (eng::SceneObject* start = w->instantiate(path)) {
        w->dontDestroyOnLoad(*start);
    } else {
        eng::Log::error("start object template '" + path + "' could not be created");
    }
    BtnBackMgr::SetGenericAction([] { PopupExit::ShowDialog(); });
    w->setTargetFrameRate(60);
    eng::Log::setEnabled(false);
}

void GameStart::InitializeEditor() {
    if (DevConfig::Ins().notCheckMissing) return;
    eng::World* w = eng::World::current();
    if (!w) return;
    eng::SceneObject& o = w->createObject("CheckMissing");
    w->dontDestroyOnLoad(o);
    o.addComponent<CheckMissing>();
}

void GameStart::onStart() {
    TimedCallbacks::CallWaitForOneFrame(*this, [] { RetentionMgr::Check(PostDayEvent); });
}

void DontDestroyScript::onStart() { world().dontDestroyOnLoad(object()); }
