#pragma once
// A widget that clicks: the pointer goes down on it and comes up over it,
// while it is interactable. Listeners of onClick run then, in order.
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace eng {

class Button : public Selectable {
public:
    UiEvent<> onClick;

    // Clicks as the pointer would (tests, the bot, keyboard shortcuts).
    void click();

    void onPointerClick(const PointerEvent&) override { click(); }
};

}  // namespace eng
