#pragma once
// A cart that rolls along at `speed` once started (by the girl's touch, or by
// its switch floor) and never gets closer than 2.2 units to the stage's goal.
#include <vector>

#include "engine/core/Ref.h"
#include "game/run/IStopMove.h"
#include "game/run/SwitchGimmickShelter.h"

namespace eng {
class SceneObject;
}

class MoveShelter : public SwitchGimmickShelter, public IStopMove {
public:
    float speed = 0;  // world units per second; set per placed cart
    std::vector<eng::Ref<eng::SceneObject>> tireArray;
    bool isUsed = false;
    bool isMove = false;
    eng::Ref<eng::SceneObject> goal;  // the Stage's goal among the parents, found when created

    static constexpr float kGoalMargin = 2.2f;

    void PushSwitch() override;
    void StopMove() override;
    void Step(float dt);

    // Fields: speed, tireArray (object paths), isSwitchGimmick.
    void read(eng::FieldReader& fields) override;
    void onCreate() override;
    void onUpdate() override;
    void onTriggerStay(eng::Collider& other) override;
};
