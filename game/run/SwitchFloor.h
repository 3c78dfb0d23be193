#pragma once
// A button in the floor that the girl presses by sitting down on it; it
// works once.
#include "engine/core/Ref.h"
#include "game/run/FloorGimmick.h"
#include "game/run/IContinueInitializer.h"

namespace eng {
class Animator;
}

class SwitchFloor : public FloorGimmick, public IContinueInitializer {
public:
    eng::Ref<eng::Animator> switchAnimator;  // trigger "On"
    bool isPushed = false;
    bool IsPushed() const { return isPushed; }

    // Called by the girl when she sits on it: "On", "se_switch", PushSwitch, once.
    void Push();
    // Revival hook: pushes the switch when the girl has passed it.
    void Continue() override;
    virtual void PushSwitch() = 0;

    // Fields: switchAnimator (object path).
    void read(eng::FieldReader& fields) override;
};
