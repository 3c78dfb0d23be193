#pragma once
// Objects waiting above the stage that drop into a stack once the girl
// touches the sensor (a trigger collider on this object or below it).
#include <vector>

#include "engine/core/Ref.h"
#include "game/run/IContinueInitializer.h"
#include "game/run/Shelter.h"

namespace eng {
class Animator;
class Collider;
class SceneObject;
}  // namespace eng

class SensorFallShelter : public Shelter, public IContinueInitializer {
public:
    float fallTime = 1;
    float fallDelay = 0.1f;
    std::vector<eng::Ref<eng::SceneObject>> shelterArray;       // the falling objects
    std::vector<eng::Ref<eng::Animator>> shelterAnimatorArray;  // same order; trigger "Landing"
    bool isFall = false;

    // Once: the drop of every object in shelterArray.
    void FallObject();
    // Revival hook: falls when the sensor is already behind the girl.
    void Continue() override;
    // The last trigger collider below this object (depth first, own first).
    eng::Collider* Sensor() const;

    // Fields: fallTime, fallDelay, shelterArray, shelterAnimatorArray (object paths).
    void read(eng::FieldReader& fields) override;
    // A list too short to fall is reported here, once.
    void onStart() override;
    void onTriggerStay(eng::Collider& other) override;
};
