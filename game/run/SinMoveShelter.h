#pragma once
// A shelter that sways on a sine of amplitude distance / 2 once the girl
// touches it.
#include <vector>

#include "engine/core/Ref.h"
#include "game/run/IStopMove.h"
#include "game/run/Shelter.h"

namespace eng {
class SceneObject;
}

class SinMoveShelter : public Shelter, public IStopMove {
public:
    float speed = 1;
    float distance = 1;
    std::vector<eng::Ref<eng::SceneObject>> tireArray;
    bool isUsed = false;
    bool isMove = false;
    float totalTime = 0;

    void Step(float dt);
    void StopMove() override;

    // Fields: speed, distance, tireArray (object paths), totalTime.
    void read(eng::FieldReader& fields) override;
    void onUpdate() override;
    void onTriggerStay(eng::Collider& other) override;
};
