#include "game/run/Dog.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldReader.h"
#include "game/run/DogActionTrigger.h"
#include "game/timing/TimedCallbacks.h"

ENGINE_REGISTER_COMPONENT(Dog);

void Dog::Show(const DogActionTrigger& trigger) {
    Sleep(false);
    const float sleepTime = trigger.SleepTime();
    TimedCallbacks::CallWaitForSeconds(*this, trigger.WaitTime(), [this, sleepTime] {
        if (sleepTime > 0) {
            Sleep(true);
            TimedCallbacks::CallWaitForSeconds(*this, sleepTime, [this] { Hide(); });
        } else {
            Hide();
        }
    });
}

void Dog::Sleep(bool isSleep) {
    if (eng::Animator* a = animator.get()) a->setBool("IsSleep", isSleep);
}

void Dog::Hide() {
    if (eng::Animator* a = animator.get()) a->setTrigger("Hide");
}

void Dog::read(eng::FieldReader& fields) { fields.readRef("animator", animator); }

void Dog::onCreate() {
    if (!animator) animator = eng::refTo(getComponent<eng::Animator>());
}
