/*
 * Runs a floor switch's one-time press, whether the girl sits on it or a revival finds it behind
 * her.
 */
#include "game/run/SwitchFloor.h"

#include "engine/anim/Animator.h"
#include "engine/core/FieldReader.h"
#include "engine/core/SceneObject.h"
#include "game/ui/SoundMgr.h"

void SwitchFloor::read(eng::FieldReader& f) { f.readRef("switchAnimator", switchAnimator); }

void SwitchFloor::Push() {
    if (isPushed) return;
    // Set before PushSwitch, so a nested call cannot press it twice.
    isPushed = true;
    if (eng::Animator* a = switchAnimator.get()) {
        if (a->controller()) a->setTrigger("On");
    }
    if (SoundMgr* s = SoundMgr::Ins()) s->PlaySE("se_switch");
    PushSwitch();
}

void SwitchFloor::Continue() {
    if (object().position().x < 0) Push();
}
