#pragma once
// The sleepy dog that dog triggers show: it comes awake, may doze off, and
// leaves. Its animation controller has the bool "IsSleep" and the trigger "Hide".
#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/timing/SequenceHandle.h"

class DogActionTrigger;

class Dog : public eng::Component {
public:
    eng::Ref<eng::Animator> animator;

    // Awake now; after the trigger's WaitTime it sleeps for SleepTime and then
    // hides, or hides at once when SleepTime is 0.
    void Show(const DogActionTrigger& trigger);
    void Sleep(bool isSleep);
    void Hide();

    // Fields: animator (object path; the Animator on this object when not set).
    void read(eng::FieldReader& fields) override;
    void onCreate() override;
};
