#pragma once
// Host of the tutorial focuses' delayed calls: they run on the timer service
// and die with the focus that asked for them, so a focus switched off in the
// middle of its countdown never fires late.
#include <functional>

#include "engine/core/Ref.h"
#include "engine/timer/TimerHandle.h"
#include "game/base/SceneSingleton.h"

class FocusMgr : public SceneSingleton<FocusMgr> {
public:
    // `fn` after `seconds` of game time, cancelled silently when `owner` dies.
    static eng::TimerHandle After(eng::Component& owner, float seconds, std::function<void()> fn);
};
