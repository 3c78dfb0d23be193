#pragma once
// The gleam that sweeps down the skin box now and then: 3 s after the box
// comes up, and then every few seconds, the light runs from fromValue down
// past the bottom of the screen and back.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/tween/Sequence.h"
#include "engine/ui/RectTransform.h"

class Wipes_PanelBox : public eng::Component {
public:
    eng::Ref<eng::RectTransform> lightRect;
    float fromValue = 300;
    eng::Sequence sequence;

    void read(eng::FieldReader& fields) override;
    void onStart() override;
    void onDestroy() override;

private:
    void StartSweep();
    float ScreenHeight() const;
};
