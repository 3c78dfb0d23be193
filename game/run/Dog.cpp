/*
 * Plays a dog's visit as a chain of timed steps that end in animator calls. Show copies the sleep
 * time out of the trigger, so the delayed steps read nothing from it.
 */
#include "game/run/Dog.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldReader.h"
#include "game/run/DogActionTrigger.h"
#include "game/timing/TimedCallbacks.h"

ENGINE_REGISTER_COMPONENT(Dog);

namespace {

// An animator takes parameters once it runs (enabled in an active object);
// before that it holds no values to set.
eng::Animator* running(const eng::Ref<eng::Animator>& a) {
    eng::Animator* p = a.get();
    return p && p->isActiveAndEnabled() ? p : nullptr;
}

}  // namespace

void Dog::Show(const DogActionTrigger& trigger) {
    Sleep(false);
    const float sleepTime = trigger.SleepTime();
    TimedCallbacks::CallWaitForSeconds(*this, trigger.WaitTime(), [this, sleepTime] {
        // With a wait of 3 and a sleep of 2, it dozes off at 3 seconds and hides at 5; with no
        // sleep it hides at 3.
        if (sleepTime > 0) {
            Sleep(true);
            TimedCallbacks::CallWaitForSeconds(*this, sleepTime, [this] { Hide(); });
        } else {
            Hide();
        }
    });
}

void Dog::Sleep(bool isSleep) {
    if (eng::Animator* a = running(animator)) a->setBool("IsSleep", isSleep);
}

void Dog::Hide() {
    if (eng::Animator* a = running(animator)) a->setTrigger("Hide");
}

void Dog::read(eng::FieldReader& fields) { fields.readRef("animator", animator); }

void Dog::onCreate() {
    // A reference that is already set wins over the lookup.
    if (!animator) animator = eng::refTo(getComponent<eng::Animator>());
}
