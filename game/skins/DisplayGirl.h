#pragma once
// A showcase of a girl outfit: the outfit's figure runs in from the left to
// its pivot with footsteps and a light buzz per step, then stands.
//
// Fields: pivot, girlMoveDistance (units), girlMoveSpeed.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/timing/SequenceHandle.h"

namespace eng {
class Animator;
class SceneObject;
}  // namespace eng
struct SkinData;

class DisplayGirl : public eng::Component {
public:
    static constexpr int kNoShowcaseSkinId = 65;

    eng::Ref<eng::SceneObject> pivot;
    float girlMoveDistance = 3;
    float girlMoveSpeed = 5;

    void Show(const SkinData& skin);
    bool IsRunning() const { return running_; }
    // Footsteps played so far (for a caller that counts them).
    int Steps() const { return steps_; }

    void read(eng::FieldReader& fields) override;
    void onUpdate() override;

private:
    eng::Ref<eng::SceneObject> figure_;
    eng::Ref<eng::Animator> animator_;
    SequenceHandle move_;
    bool running_ = false;
    int frame_ = 0;
    int steps_ = 0;
};
