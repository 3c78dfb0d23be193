/*
 * Flips an on/off flag on clicks and enables one of two graphics to match, notifying listeners
 * only when the value changes.
 */
#include "engine/ui/Toggle.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldReader.h"
#include "engine/ui/Graphic.h"

namespace eng {

ENGINE_REGISTER_COMPONENT(Toggle);

void Toggle::setIsOn(bool on) {
    if (on == isOn_) return;
    setIsOnWithoutNotify(on);
    onValueChanged.invoke(isOn_);
}

void Toggle::setIsOnWithoutNotify(bool on) {
    isOn_ = on;
    showState();
}

void Toggle::setGraphic(Graphic* g) {
    graphic_ = refTo(g);
    showState();
}

void Toggle::setOffGraphic(Graphic* g) {
    offGraphic_ = refTo(g);
    showState();
}

void Toggle::showState() {
    if (Graphic* g = graphic_.get()) g->setEnabled(isOn_);
    if (Graphic* g = offGraphic_.get()) g->setEnabled(!isOn_);
}

void Toggle::onPointerClick(const PointerEvent&) {
    // The check is needed because a widget that does not react still catches the pointer.
    if (isInteractable()) setIsOn(!isOn_);
}

// Fills the fields without notifying listeners or touching the graphics; onEnable shows the loaded
// state.
void Toggle::read(FieldReader& f) {
    Selectable::read(f);
    f.read("isOn", isOn_);
    f.readRef("graphic", graphic_);
    f.readRef("offGraphic", offGraphic_);
}

}  // namespace eng
