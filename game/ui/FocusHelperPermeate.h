#pragma once
// On the focus's cover: catches every press on the darkened screen and hands
// it on only when the focused control lies under the pointer, so a tap in the
// hole presses the control and a tap anywhere else reaches nothing.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/PointerHandler.h"

class FocusHelperPermeate : public eng::Component, public eng::PointerHandler {
public:
    eng::Ref<eng::SceneObject> target;  // the object that may receive the press

    bool handlesPress() const override { return true; }
    void onPointerDown(const eng::PointerEvent& e) override;
    void onPointerUp(const eng::PointerEvent& e) override;
    void onPointerClick(const eng::PointerEvent& e) override;

private:
    // The target's press handler when the target is under `viewPoint`.
    eng::PointerHandler* TargetUnder(eng::Vec2 viewPoint) const;
    eng::Ref<eng::Component> pressed_;  // the handler that got the forwarded press
};
