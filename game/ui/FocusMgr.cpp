#include "game/ui/FocusMgr.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/timer/TimerSystem.h"

ENGINE_REGISTER_COMPONENT(FocusMgr);

eng::TimerHandle FocusMgr::After(eng::Component& owner, float seconds, std::function<void()> fn) {
    eng::TimerOptions options;
    options.ownedBy(owner.ref<eng::Component>());
    return eng::TimerSystem::of(owner.world()).after(seconds, std::move(fn), options);
}
