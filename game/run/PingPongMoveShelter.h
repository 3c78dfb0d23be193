#pragma once
// A shelter that rocks back and forth by `distance` once the girl touches it.
#include <vector>

#include "engine/core/Ref.h"
#include "game/run/IStopMove.h"
#include "game/run/Shelter.h"

namespace eng {
class SceneObject;
}

class PingPongMoveShelter : public Shelter, public IStopMove {
public:
    float speed = 1;
    float distance = 1;
    std::vector<eng::Ref<eng::SceneObject>> tireArray;
    bool isUsed = false;
    bool isMove = false;
    float totalTime = 0.5f;

    // A value running from 0 up to length and back: length − |(t mod 2·length) − length|.
    static float PingPong(float t, float length);

    // One frame of the motion by dt seconds (what onUpdate does while moving).
    void Step(float dt);
    void StopMove() override;

    // Fields: speed, distance, tireArray (object paths), totalTime.
    void read(eng::FieldReader& fields) override;
    void onUpdate() override;
    void onTriggerStay(eng::Collider& other) override;
};
