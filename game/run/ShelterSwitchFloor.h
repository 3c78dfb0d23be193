#pragma once
// A switch that drives a shelter (a cart starts rolling). The linked shelter
// is marked as switch-driven when the layout is built, so the girl's touch
// does not start it.
#include "engine/core/Ref.h"
#include "game/run/SwitchFloor.h"

class SwitchGimmickShelter;

class ShelterSwitchFloor : public SwitchFloor {
public:
    eng::Ref<SwitchGimmickShelter> shelter;

    void PushSwitch() override;

    // Fields: switchAnimator, shelter (object path).
    void read(eng::FieldReader& fields) override;
    void onCreate() override;
};
