#pragma once
// A switch that drops objects into a stack (their landing spot marked by
// `shadow` once pressed).
#include <vector>

#include "engine/core/Ref.h"
#include "game/run/SwitchFloor.h"

namespace eng {
class Animator;
class SceneObject;
}  // namespace eng

class ObjectFallSwitchFloor : public SwitchFloor {
public:
    float fallTime = 1;
    float fallDelay = 0.1f;
    std::vector<eng::Ref<eng::SceneObject>> shelterArray;
    std::vector<eng::Ref<eng::Animator>> shelterAnimatorArray;  // trigger "Landing"
    eng::Ref<eng::SceneObject> shadow;

    void PushSwitch() override;

    // Fields: switchAnimator, fallTime, fallDelay, shelterArray,
    // shelterAnimatorArray, shadow.
    void read(eng::FieldReader& fields) override;
    // A list too short to fall is reported here, once.
    void onStart() override;
};
