/*
 * Runs the onClick listeners for pointer and scripted clicks alike, if interactable.
 */
#include "engine/ui/Button.h"

#include "engine/core/ComponentRegistry.h"

namespace eng {

ENGINE_REGISTER_COMPONENT(Button);

void Button::click() {
    if (!isInteractable()) return;
    onClick.invoke();
}

}  // namespace eng
