#pragma once
// The run's tip panels: start, complete and failed.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/timing/SequenceHandle.h"

namespace eng {
class SceneObject;
}

class GameStateTips : public eng::Component {
public:
    eng::Ref<eng::SceneObject> rectStart;
    eng::Ref<eng::SceneObject> rectComplete;
    eng::Ref<eng::SceneObject> rectFailed;
    float startShowTime = 2.5f;  // the start tip goes by itself after this long

    void CloseAll();
    void Play_Start();
    // Also posts "score10_first" once when the survival high score is above 9.
    void Play_Failed();

    // Fields: rectStart, rectComplete, rectFailed, startShowTime.
    void read(eng::FieldReader& fields) override;

private:
    SequenceHandle startTimer_;
};
