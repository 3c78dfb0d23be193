/*
 * Replaces the shown figure with one built from the skin's template and slides it to the pivot,
 * with the run animation on until the slide ends. Show starts the timed move and sets running_,
 * onUpdate plays footsteps while that flag is set, and the move's end callback clears it. One skin
 * id is ignored and leaves the present figure as it was.
 */
#include "game/skins/DisplayGirl.h"

#include "engine/anim/Animator.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldReader.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Template.h"
#include "engine/core/World.h"
#include "game/data/SkinData.h"
#include "game/timing/TimedCallbacks.h"
#include "game/ui/IVibrationPlayer.h"
#include "game/ui/SoundMgr.h"
#include "game/ui/VibrationSwitch.h"

ENGINE_REGISTER_COMPONENT(DisplayGirl);

void DisplayGirl::read(eng::FieldReader& f) {
    f.readRef("pivot", pivot);
    f.read("girlMoveDistance", girlMoveDistance);
    f.read("girlMoveSpeed", girlMoveSpeed);
}

void DisplayGirl::Show(const SkinData& skin) {
    if (skin.id == kNoShowcaseSkinId) return;
    eng::SceneObject* at = pivot.get();
    if (!at) return;
    // The old move is stopped before its figure is destroyed, so its end callback cannot clear
    // running_ in the middle of the new run.
    TimedCallbacks::SafeStopSequence(*this, move_);
    if (eng::SceneObject* old = figure_.get()) world().destroy(old);
    auto tpl = skin.GetTemplate<eng::Template>();
    eng::SceneObject* figure = tpl ? world().instantiate(*tpl, at) : nullptr;
    if (!figure) return;
    figure_ = figure->ref();
    animator_ = eng::refTo(figure->getComponentInChildren<eng::Animator>(true));
    if (eng::Animator* a = animator_.get(); a && a->isActiveAndEnabled()) a->setBool("IsRunning", true);
    running_ = true;
    frame_ = 0;
    const float distance = girlMoveDistance;
    auto ref = figure_;
    figure->setLocalPosition({-distance, 0, 0});
    // A plain lerp over speed / distance seconds, as the showcase was tuned.
    const float seconds = girlMoveDistance > 0 ? girlMoveSpeed / girlMoveDistance : 0;
    move_ = TimedCallbacks::CallLerp(
        *this, seconds,
        [ref, distance](float t) {
            if (eng::SceneObject* o = ref.get()) o->setLocalPosition({-distance * (1 - t), 0, 0});
        },
        [this] {
            running_ = false;
            if (eng::Animator* a = animator_.get(); a && a->isActiveAndEnabled()) a->setBool("IsRunning", false);
        });
}

void DisplayGirl::onUpdate() {
    if (!running_ || world().time().timeScale == 0) return;
    ++frame_;
    // One footstep per 8 counted frames: step_a at 8 and 24, step_b at 16 and 32. Frames passed at
    // time scale 0 are not counted.
    if (frame_ % 8 != 0) return;
    ++steps_;
    if (SoundMgr* s = SoundMgr::Ins()) s->PlaySE(frame_ % 16 == 0 ? "step_b" : "step_a");
    if (!VibrationSwitch::IsEnable()) return;
    if (IVibrationPlayer* v = IVibrationPlayer::Get()) v->PlayVibrationOnceWeak();
}
